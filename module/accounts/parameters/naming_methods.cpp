#include "module/accounts/parameters/naming_methods.h"

#include <algorithm>

#include "module/api/source_kinds.h"
#include "platform/com/error.h"

namespace {

constexpr std::pair<LONG, TextView> kColumns[] = {
    {kSourceSuppliers, L"ksp_NKK_Dost"},     {kSourceCustomers, L"ksp_NKK_Odb"},
    {kSourceEmployees, L"ksp_NKK_Prac"},     {kSourcePartners, L"ksp_NKK_Wsp"},
    {kSourceTaxOffices, L"ksp_NKK_US"},      {kSourceInsuranceOffices, L"ksp_NKK_ZUS"},
    {kSourceFixedAssets, L"ksp_NKK_ST"},     {kSourceIntangibles, L"ksp_NKK_WNiP"},
    {kSourceInstitutions, L"ksp_NKK_InIst"}, {kSourceOrders, L"ksp_NKK_Zlecenia"},
    {kSourceVehicles, L"ksp_NKK_Pojazdy"},   {kSourcePrepaidCosts, L"ksp_NKK_MK"},
    {kSourceBankAccounts, L"ksp_NKK_RB"},    {kSourceCashDesks, L"ksp_NKK_Kasa"},
    {kSourceWarehouses, L"ksp_NKK_Mag"},     {kSourceCostCentres, L"ksp_NKK_MPK"},
    {kSourceGoodsGroups, L"ksp_NKK_GrTow"},
};

// Ordered by source kind.
constexpr NamingMethod kMethods[] = {
    {kSourceSuppliers, kByName, L"wg nazwy dostawcy", L"adr_Nazwa"},
    {kSourceSuppliers, kBySymbol, L"wg symbolu dostawcy", L"adr_Symbol"},
    {kSourceSuppliers, kByNumber, L"wg NIPu dostawcy", L"adr_NIP"},
    {kSourceSuppliers, kByNumberAndName, L"wg NIPu i nazwy dostawcy", L"(adr_NIP + ' ' + adr_Nazwa)"},
    {kSourceSuppliers, kByNameAndSymbol, L"wg nazwy i symbolu dostawcy",
     L"adr_Nazwa + ' (' + adr_Symbol + ')'"},
    {kSourceSuppliers, kBySymbolAndName, L"wg symbolu  i nazwy dostawcy", L"adr_Symbol + ' ' + adr_Nazwa"},
    {kSourceCustomers, kByName, L"wg nazwy odbiorcy", L"adr_Nazwa"},
    {kSourceCustomers, kBySymbol, L"wg symbolu odbiorcy", L"adr_Symbol"},
    {kSourceCustomers, kByNumber, L"wg NIPu odbiorcy", L"adr_NIP"},
    {kSourceCustomers, kByNumberAndName, L"wg NIPu i nazwy odbiorcy", L"(adr_NIP + ' ' + adr_Nazwa)"},
    {kSourceCustomers, kByNameAndSymbol, L"wg nazwy i symbolu odbiorcy",
     L"adr_Nazwa + ' (' + adr_Symbol + ')'"},
    {kSourceCustomers, kBySymbolAndName, L"wg symbolu  i nazwy odbiorcy", L"adr_Symbol + ' ' + adr_Nazwa"},
    {kSourceEmployees, kByName, L"wg nazwiska i imienia pracownika", L"adr_Nazwa"},
    {kSourceEmployees, kByFirstAndLastName, L"wg imienia i nazwiska pracownika",
     L"(pr_Imie + ' ' + pr_Nazwisko)"},
    {kSourceEmployees, kByNumberAndFullName, L"wg NIPu, imienia i nazwiska pracownika",
     L"(adr_NIP + ' ' + pr_Imie + ' ' + pr_Nazwisko)"},
    {kSourcePartners, kByName, L"wg nazwiska i imienia wspólnika", L"adr_Nazwa"},
    {kSourcePartners, kByFirstAndLastName, L"wg imienia i nazwiska wspólnika",
     L"(pw_Imie + ' ' + pw_Nazwisko)"},
    {kSourcePartners, kByNumberAndFullName, L"wg NIPu, imienia i nazwiska wspólnika",
     L"(adr_NIP + ' ' + pw_Imie + ' ' + pw_Nazwisko)"},
    {kSourceTaxOffices, kByName, L"wg nazwy US", L"adr_Nazwa"},
    {kSourceInsuranceOffices, kByName, L"wg nazwy ZUS", L"adr_Nazwa"},
    {kSourceFixedAssets, kByName, L"wg nazwy środka trwałego", L"st_Nazwa"},
    {kSourceFixedAssets, kByNameAndNumber, L"wg nazwy i numeru inwentarzowego środka trwałego",
     L"(st_Nazwa + ' ' + st_NrInw)"},
    {kSourceFixedAssets, kByNumber, L"wg numeru inwentarzowego środka trwałego", L"st_NrInw"},
    {kSourceIntangibles, kByName, L"wg nazwy WNiP", L"st_Nazwa"},
    {kSourceIntangibles, kByNameAndNumber, L"wg nazwy i numeru inwentarzowego WNiP",
     L"(st_Nazwa + ' ' + st_NrInw)"},
    {kSourceIntangibles, kByNumber, L"wg numeru inwentarzowego WNiP", L"st_NrInw"},
    {kSourceInstitutions, kByName, L"wg nazwy instytucji", L"adr_Nazwa"},
    {kSourceOrders, kByName, L"wg nazwy zlecenia", L"zlpz_Nazwa"},
    {kSourceVehicles, kByName, L"wg nazwy pojazdów", L"poj_Marka + ' ' + poj_NrRej"},
    {kSourcePrepaidCosts, kByName, L"wg nazwy międzyokresowego kosztu", L"mk_Nazwa"},
    {kSourcePrepaidCosts, kByNumber, L"wg numeru międzyokresowego kosztu", L"mk_Numer"},
    {kSourcePrepaidCosts, kByNameAndNumber, L"wg nazwy i numeru międzyokresowego kosztu",
     L"mk_Nazwa + ' ' + mk_Numer"},
    {kSourceBankAccounts, kByName, L"wg nazwy rachunku", L"rb_Nazwa"},
    {kSourceBankAccounts, kByNumber, L"wg numeru rachunku", L"rb_Numer"},
    {kSourceBankAccounts, kByNameAndNumber, L"wg nazwy i numeru rachunku", L"(rb_Nazwa + ' ' + rb_Numer)"},
    {kSourceCashDesks, kByName, L"wg nazwy kasy", L"ks_Nazwa"},
    {kSourceCashDesks, kBySymbol, L"wg symbolu kasy", L"ks_Symbol"},
    {kSourceWarehouses, kByName, L"wg nazwy magazynu", L"mag_Nazwa"},
    {kSourceWarehouses, kBySymbol, L"wg symbolu magazynu", L"mag_Symbol"},
    {kSourceCostCentres, kByName, L"wg nazwy MPK", L"stm_Nazwa"},
    {kSourceGoodsGroups, kByName, L"wg nazwy grupy towarów", L"grt_Nazwa"},
};
static_assert(std::ranges::is_sorted(kMethods, {}, &NamingMethod::source_kind));

}  // namespace

TextView SpecialAccountColumn(LONG source_kind) {
  for (const auto& [kind, column] : kColumns) {
    if (kind == source_kind) return column;
  }
  throw _com_error(E_INVALIDARG);
}

std::span<const NamingMethod> SpecialAccountNamingMethods(LONG source_kind) {
  return std::ranges::equal_range(kMethods, source_kind, {}, &NamingMethod::source_kind);
}

TextView NamingExpression(LONG source_kind, LONG method) {
  for (const NamingMethod& row : SpecialAccountNamingMethods(source_kind)) {
    if (row.method == method) return row.expression;
  }
  throw _com_error(E_INVALIDARG);
}
