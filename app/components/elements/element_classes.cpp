#include "app/components/elements/element_classes.h"

#include "module/api/class_ids.h"
#include "module/api/source_kinds.h"
#include "platform/base/format.h"

namespace app {
namespace {

using enum FieldKind;

constexpr FieldChoice kContractorKinds[] = {{kContractorBoth, L"dostawca i odbiorca"},
                                            {kContractorSupplier, L"dostawca"},
                                            {kContractorCustomer, L"odbiorca"}};

constexpr LONG kTaxOffice = 1;
constexpr LONG kInsuranceOffice = 2;
constexpr LONG kOtherInstitution = 3;
constexpr FieldChoice kInstitutionKinds[] = {{kOtherInstitution, L"inna instytucja"},
                                             {kTaxOffice, L"urząd skarbowy"},
                                             {kInsuranceOffice, L"oddział ZUS"}};

constexpr LONG kFixedAsset = 0;
constexpr LONG kIntangible = 1;
constexpr FieldChoice kAssetKinds[] = {{kFixedAsset, L"środek trwały"},
                                       {kIntangible, L"wartość niematerialna i prawna"}};
constexpr FieldChoice kIntangibleKinds[] = {{0, L"koszty zakończonych prac rozwojowych"},
                                            {1, L"wartość firmy"},
                                            {2, L"inne wartości niematerialne i prawne"},
                                            {3, L"zaliczki"}};

constexpr FieldChoice kEngines[] = {{1, L"powyżej 900 cm³"}, {0, L"do 900 cm³"}};
constexpr FieldChoice kVehicleUses[] = {{0, L"firmowy"}, {1, L"pracownika"}, {2, L"wspólnika"}};

constexpr ElementField kAddressName{L"adr_Nazwa", L"Nazwa", kText, true, kAddressPart};
constexpr ElementField kAddressSymbol{L"adr_Symbol", L"Symbol", kText, false, kAddressPart};
constexpr ElementField kNip{L"adr_NIP", L"NIP", kTaxNumber, false, kAddressPart};

ElementField Name(TextView column, TextView label = L"Nazwa") { return {column, label, kText, true}; }
ElementField Analytic(TextView column, TextView label = L"Numer analityki") {
  return {column, label, kAnalytic};
}

ElementField Choice(TextView column, TextView label, std::span<const FieldChoice> choices) {
  return {.column = column, .label = label, .kind = kChoice, .required = true, .choices = choices};
}

ElementField Lookup(TextView column, TextView label, TextView query) {
  return {.column = column, .label = label, .kind = kLookup, .query = query};
}

ElementField Currency(TextView column) {
  return {.column = column,
          .label = L"Waluta",
          .kind = kLookup,
          .required = true,
          .query = L"SELECT wl_Symbol, wl_Symbol + ' ' + wl_Nazwa FROM sl_Waluta ORDER BY wl_Id",
          .initial = L"PLN"};
}

LONG ValueOf(_Recordset& row, TextView column) { return row.GetValue(column).LongOr(0); }

template <ContractorKind kKind>
bool IsContractorOfKind(_Recordset& row) {
  const LONG kind = ValueOf(row, L"kh_Rodzaj");
  return (kind == kKind || kind == kContractorBoth) && !row.GetValue(L"kh_Jednorazowy").BoolOr(false);
}

template <LONG kKind>
bool IsInstitutionOfKind(_Recordset& row) {
  return ValueOf(row, L"is_Rodzaj") == kKind;
}

template <LONG kKind>
bool IsAssetOfKind(_Recordset& row) {
  return ValueOf(row, L"st_Typ") == kKind;
}

bool IsOpenCost(_Recordset& row) { return ValueOf(row, L"mk_Status") == 0; }

bool IsOwnBankAccountInUse(_Recordset& row) {
  return ValueOf(row, L"rb_TypObiektu") == 0 && row.GetValue(L"rb_Status").TextOr(L"N") == L"N";
}

ElementClass Contractors() {
  return {.clsid = CLSID_Kontrahent,
          .title = L"Kontrahent",
          .lock_type = kObjectKontrahent,
          .data_sets = {ElementRow(L"kh__Kontrahent", L"kh_Id"), ElementAddress<kContractorAddress>()},
          .address_type = kContractorAddress,
          .fields = {kAddressName,
                     kAddressSymbol,
                     kNip,
                     {.column = kCountryColumn,
                      .label = L"Państwo",
                      .kind = kLookup,
                      .part = kAddressPart,
                      .query = L"SELECT pa_Id, pa_Nazwa FROM sl_Panstwo ORDER BY pa_Nazwa",
                      .initial = L"1"},
                     Choice(L"kh_Rodzaj", L"Rodzaj", kContractorKinds),
                     Lookup(L"kh_IdGrupa", L"Grupa",
                            L"SELECT grk_Id, grk_Nazwa FROM sl_GrupaKh ORDER BY grk_Nazwa"),
                     {L"kh_Jednorazowy", L"Kontrahent jednorazowy", kFlag},
                     Analytic(L"kh_NrAnalitykaD", L"Analityka dostawcy"),
                     Analytic(L"kh_NrAnalitykaO", L"Analityka odbiorcy")},
          .roles = {{kSourceSuppliers, L"kh_NrAnalitykaD", IsContractorOfKind<kContractorSupplier>},
                    {kSourceCustomers, L"kh_NrAnalitykaO", IsContractorOfKind<kContractorCustomer>}},
          .number_requests = {{kpdptKhForceNrAnalitykiD, L"kh_NrAnalitykaD"},
                              {kpdptKhForceNrAnalitykiO, L"kh_NrAnalitykaO"}},
          // A filter may name a group of countries, and then the user has to choose one.
          .presets = {{kpdptKhTyp, L"kh_Rodzaj"},
                      {kpdptKhGrupa, L"kh_IdGrupa"},
                      {kpdptKhPanstwo, L"adr_IdPanstwo", kAddressPart,
                       L"SELECT pa_Id FROM sl_Panstwo WHERE pa_Id=%ld"},
                      {kpdptKhNrAnalitykiD, L"kh_NrAnalitykaD"},
                      {kpdptKhNrAnalitykiO, L"kh_NrAnalitykaO"}}};
}

ElementClass Employees(const CLSID& clsid) {
  return {.clsid = clsid,
          .title = L"Pracownik",
          .lock_type = kObjectPracownik,
          .data_sets = {ElementRow(L"pr_Pracownik", L"pr_Id"), ElementAddress<kEmployeeAddress>()},
          .address_type = kEmployeeAddress,
          .fields = {Name(L"pr_Nazwisko", L"Nazwisko"),
                     Name(L"pr_Imie", L"Imię"),
                     {L"pr_Pesel", L"PESEL"},
                     kNip,
                     {L"pr_DataUrodzenia", L"Data urodzenia", kDate},
                     Lookup(L"pr_IdGrupy", L"Grupa",
                            L"SELECT grp_Id, grp_Nazwa FROM sl_GrupaPrac ORDER BY grp_Nazwa"),
                     Analytic(L"pr_NrAnalityki")},
          .name_columns = {L"pr_Nazwisko", L"pr_Imie"},
          .roles = {{kSourceEmployees, L"pr_NrAnalityki"}},
          .number_requests = {{kpdptPrForceNrAnalityki, L"pr_NrAnalityki"}},
          .presets = {{kpdptPrGrupa, L"pr_IdGrupy"}, {kpdptPrNrAnalityki, L"pr_NrAnalityki"}}};
}

ElementClass Partners() {
  return {.clsid = CLSID_Wspolnik,
          .title = L"Wspólnik",
          .lock_type = kObjectWspolnik,
          .data_sets = {ElementRow(L"pd_Wspolnik", L"pw_Id"), ElementAddress<kPartnerAddress>()},
          .address_type = kPartnerAddress,
          .fields = {Name(L"pw_Nazwisko", L"Nazwisko"),
                     Name(L"pw_Imie", L"Imię"),
                     {L"pw_PESEL", L"PESEL"},
                     kNip,
                     {L"pw_DataUrodzenia", L"Data urodzenia", kDate},
                     Analytic(L"pw_NrAnalityka")},
          .name_columns = {L"pw_Nazwisko", L"pw_Imie"},
          .roles = {{kSourcePartners, L"pw_NrAnalityka"}},
          .number_requests = {{kpdptWspForceNrAnalityki, L"pw_NrAnalityka"}},
          .presets = {{kpdptWspNrAnalityki, L"pw_NrAnalityka"}}};
}

ElementClass Institutions() {
  return {.clsid = CLSID_Instytucja,
          .title = L"Instytucja",
          .lock_type = kObjectInstytucja,
          .data_sets = {ElementRow(L"is__Instytucja", L"is_Id"), ElementAddress<kInstitutionAddress>()},
          .address_type = kInstitutionAddress,
          .fields = {kAddressName, kAddressSymbol, kNip, Choice(L"is_Rodzaj", L"Rodzaj", kInstitutionKinds),
                     Analytic(L"is_NrAnalityka")},
          .roles = {{kSourceTaxOffices, L"is_NrAnalityka", IsInstitutionOfKind<kTaxOffice>},
                    {kSourceInsuranceOffices, L"is_NrAnalityka", IsInstitutionOfKind<kInsuranceOffice>},
                    {kSourceInstitutions, L"is_NrAnalityka", IsInstitutionOfKind<kOtherInstitution>}},
          .number_requests = {{kpdptInForceNrAnalityki, L"is_NrAnalityka"}},
          .presets = {{kpdptInTyp, L"is_Rodzaj"}, {kpdptInNrAnalityki, L"is_NrAnalityka"}}};
}

ElementClass Assets() {
  return {
      .clsid = CLSID_SrodekTrwaly,
      .title = L"Środek trwały",
      .lock_type = kObjectSrodekTrwaly,
      .data_sets = {ElementRow(L"st_SrodekTrwaly", L"st_Id")},
      .fields =
          {Name(L"st_Nazwa"),
           {L"st_NrInw", L"Numer inwentarzowy"},
           Choice(L"st_Typ", L"Typ", kAssetKinds),
           Lookup(L"st_IdKST2016", L"KŚT",
                  L"SELECT stk_Id, stk_Nr + ' ' + stk_Nazwa FROM st_KST2016 ORDER BY stk_Nr"),
           {.column = L"st_TypWNiP", .label = L"Rodzaj WNiP", .kind = kChoice, .choices = kIntangibleKinds},
           Analytic(L"st_NrAnalityka")},
      .name_columns = {L"st_Nazwa"},
      .roles = {{kSourceFixedAssets, L"st_NrAnalityka", IsAssetOfKind<kFixedAsset>},
                {kSourceIntangibles, L"st_NrAnalityka", IsAssetOfKind<kIntangible>}},
      .number_requests = {{kpdptStForceNrAnalityki, L"st_NrAnalityka"}},
      .presets = {{kpdptStTyp, L"st_Typ"},
                  {.parameter = kpdptStKST,
                   .column = L"st_IdKST2016",
                   .query = L"SELECT TOP 1 stk_Id FROM st_KST2016 WHERE stk_Nr LIKE '%ld%%' ORDER BY stk_Nr"},
                  {kpdptStWNiP, L"st_TypWNiP"},
                  {kpdptStNrAnalityki, L"st_NrAnalityka"}}};
}

// A class of one table and one role, whose first field is its name.
ElementClass Plain(const CLSID& clsid, TextView title, LONG lock_type, const tagDataInfo& row,
                   const ElementRole& role, tagKPDodajParamType number, tagKPDodajParamType force_number,
                   std::vector<ElementField> fields) {
  fields.push_back(Analytic(role.number_column));
  return {.clsid = clsid,
          .title = title,
          .lock_type = lock_type,
          .data_sets = {row},
          .fields = fields,
          .name_columns = {fields.front().column},
          .roles = {role},
          .number_requests = {{force_number, role.number_column}},
          .presets = {{number, role.number_column}}};
}

}  // namespace

tagDataInfo ElementRow(TextView table, TextView key) {
  return {.bstrName = table, .bstrTable = table, .bstrKey = key};
}

std::span<const ElementClass> ElementClasses() {
  static const std::vector<ElementClass> classes = [] {
    std::vector<ElementClass> all{
        Contractors(),
        Employees(CLSID_Pracownik),
        Employees(CLSID_PracownikKadr),
        Partners(),
        Institutions(),
        Assets(),
        Plain(CLSID_Zlecenie, L"Zlecenie", kObjectZlecenie, ElementRow(L"zlp__Zlecenie", L"zlpz_Id"),
              {kSourceOrders, L"zlpz_Analityka"}, kpdptWspNrAnalityki, kpdptWspForceNrAnalityki,
              {Name(L"zlpz_Nazwa")}),
        Plain(CLSID_Pojazd, L"Pojazd", kObjectPojazd, ElementRow(L"poj_Pojazd", L"poj_Id"),
              {kSourceVehicles, L"poj_NrAnalityka"}, kpdptWspNrAnalityki, kpdptWspForceNrAnalityki,
              {Name(L"poj_Marka", L"Marka"),
               {L"poj_NrRej", L"Numer rejestracyjny"},
               Choice(L"poj_Typ", L"Pojemność silnika", kEngines),
               Choice(L"poj_UzywanyJako", L"Pojazd", kVehicleUses),
               {L"poj_Wlasciciel", L"Właściciel"}}),
        Plain(CLSID_KosztMiedzyokresowy, L"Koszt międzyokresowy", kObjectKosztMiedzyokresowy,
              ElementRow(L"mk_Koszt", L"mk_Id"), {kSourcePrepaidCosts, L"mk_NrAnalityka", IsOpenCost},
              kpdptWspNrAnalityki, kpdptWspForceNrAnalityki, {Name(L"mk_Nazwa"), {L"mk_Numer", L"Numer"}}),
        Plain(CLSID_RachunekBankowy, L"Rachunek bankowy", kObjectRachunekBankowy,
              ElementRow(L"rb__RachBankowy", L"rb_Id"),
              {kSourceBankAccounts, L"rb_Analityka", IsOwnBankAccountInUse}, kpdptRbNrAnalityki,
              kpdptRbForceNrAnalityki,
              {Name(L"rb_Nazwa"), {L"rb_Numer", L"Numer rachunku", kBankAccount}, Currency(L"rb_IdWaluty")}),
        Plain(CLSID_Kasa, L"Kasa", kObjectKasa, ElementRow(L"dks_Kasa", L"ks_Id"),
              {kSourceCashDesks, L"ks_Analityka"}, kpdptKasNrAnalityki, kpdptKasForceNrAnalityki,
              {Name(L"ks_Nazwa"),
               {L"ks_Symbol", L"Symbol"},
               Currency(L"ks_Waluta"),
               {L"ks_Wielowalutowa", L"Kasa wielowalutowa", kFlag}}),
        Plain(CLSID_Magazyn, L"Magazyn", kObjectMagazyn, ElementRow(L"sl_Magazyn", L"mag_Id"),
              {kSourceWarehouses, L"mag_Analityka"}, kpdptMagNrAnalityki, kpdptMagForceNrAnalityki,
              {Name(L"mag_Nazwa"), {L"mag_Symbol", L"Symbol"}}),
        Plain(CLSID_Mpk, L"Miejsce powstawania kosztów", kObjectMpk, ElementRow(L"st_MPK", L"stm_Id"),
              {kSourceCostCentres, L"stm_NrAnalityka"}, kpdptMpkNrAnalityki, kpdptMpkForceNrAnalityki,
              {Name(L"stm_Nazwa")}),
        Plain(CLSID_GrupaTowarowa, L"Grupa towarowa", kObjectGrupaTowarowa,
              ElementRow(L"sl_GrupaTw", L"grt_Id"), {kSourceGoodsGroups, L"grt_NrAnalityka"},
              kpdptGrTwNrAnalityki, kpdptGrTwForceNrAnalityki, {Name(L"grt_Nazwa")}),
    };
    // The first start saves the company's main account inside the transaction of its set-up.
    std::ranges::find(all, CLSID_RachunekBankowy, &ElementClass::clsid)->joins_open_transaction = true;
    return all;
  }();
  return classes;
}

}  // namespace app
