#include "module/chartdata/source_kinds.h"

#include <algorithm>

#include "module/api/accounts/konta_specjalne.h"
#include "module/api/class_ids.h"
#include "platform/base/text.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/sql.h"

namespace {

constexpr LONG kLoadSilently = -1;
constexpr LONG kFullPersonnelModule = 2;

constexpr std::pair<LONG, CLSID> kElementClasses[] = {
    {kSourceOwnElements, CLSID_CoKartotekaZwyklaElement},
    {kSourceSuppliers, CLSID_Kontrahent},
    {kSourceCustomers, CLSID_Kontrahent},
    {kSourceEmployees, CLSID_Pracownik},
    {kSourcePartners, CLSID_Wspolnik},
    {kSourceTaxOffices, CLSID_Instytucja},
    {kSourceInsuranceOffices, CLSID_Instytucja},
    {kSourceInstitutions, CLSID_Instytucja},
    {kSourceFixedAssets, CLSID_SrodekTrwaly},
    {kSourceIntangibles, CLSID_SrodekTrwaly},
    {kSourceOrders, CLSID_Zlecenie},
    {kSourceVehicles, CLSID_Pojazd},
    {kSourcePrepaidCosts, CLSID_KosztMiedzyokresowy},
    {kSourceBankAccounts, CLSID_RachunekBankowy},
    {kSourceCashDesks, CLSID_Kasa},
    {kSourceWarehouses, CLSID_Magazyn},
    {kSourceCostCentres, CLSID_Mpk},
    {kSourceGoodsGroups, CLSID_GrupaTowarowa},
};

const KartotekaSourceKind* FindKind(LONG registry_key) {
  const auto table = KP_TabelaRodzajowZrodel();
  const LONG id = IsUserRegistry(registry_key) ? kSourceOwnElements : registry_key;
  const auto found = std::ranges::find(table, id, &KartotekaSourceKind::id);
  return found == table.end() ? nullptr : &*found;
}

[[noreturn]] void UnknownKind(LONG id) {
  throw _com_error(E_FAIL, base::Format(L"Nieznany rodzaj źródła kartoteki: %ld.", id));
}

}  // namespace

const KartotekaSourceKind& KP_PodajRodzajZrodla(LONG registry_key) {
  const KartotekaSourceKind* kind = FindKind(registry_key);
  if (!kind) UnknownKind(registry_key);
  return *kind;
}

bool KP_IstniejeRodzajZrodla(LONG registry_key) { return FindKind(registry_key) != nullptr; }

void KP_DolaczZlaczenie(CString& query, TextView join) {
  if (!join.empty()) query.append(join.starts_with(L"LEFT") ? L" " : L" INNER JOIN ").append(join);
}

CString SourceTables(const KartotekaSourceKind& kind, bool strip_schema) {
  CString tables = strip_schema ? base::Replace(kind.table, L"[dbo].", L"") : CString(kind.table);
  KP_DolaczZlaczenie(tables, base::Format(kind.join, kind.format_values[0]));
  return tables;
}

CString SourceCondition(LONG registry_key) {
  const KartotekaSourceKind& kind = KP_PodajRodzajZrodla(registry_key);
  if (kind.id == kSourceOwnElements) return base::Format(kind.filter, registry_key);
  // A join has at most one marker, which takes the first value.
  const std::size_t first = kind.join.find(L'%') == TextView::npos ? 0 : 1;
  return base::Format(kind.filter, kind.format_values[first], kind.format_values[first + 1]);
}

CString KP_KolumnaNazwyZrodla(IFlgDataFactory* factory, LONG year_id, LONG source_kind) {
  // A company without a fiscal year has chosen no naming method yet.
  if (year_id <= 0 && com::Query<IKalvero>(factory) && CurrentFiscalYear(factory) == kNoId) {
    return CString(KP_PodajRodzajZrodla(source_kind).name_column);
  }
  const auto item = com::Create<IFlgItem>(CLSID_CoKontaSpecjalne);
  const auto parameters = com::Demand<IKontaSpecjalne>(item);
  com::Check(item->SetHostValue(kLoadSilently));
  // Fetch alone would take the host's current year, whatever its argument.
  if (year_id > 0) com::Check(parameters->put_IdRokuObrotowego(year_id));
  com::Check(item->Fetch(factory, year_id));
  CString expression;
  com::Check(parameters->get_SposobPole(source_kind, &expression));
  return expression;
}

bool KP_TypKadrPodmiotu(IFlgDataFactory* factory) {
  return SelectValue(ActiveConnection(factory), L"SELECT pd_TypKadr FROM pd__Podmiot").LongOr(0) ==
         kFullPersonnelModule;
}

com::Ptr<IFlgItem> KP_UtworzObiektElementu(IFlgDataFactory* factory, LONG source_kind) {
  if (source_kind == kSourceEmployees && KP_TypKadrPodmiotu(factory))
    return com::Create<IFlgItem>(CLSID_PracownikKadr);
  for (const auto& [kind, clsid] : kElementClasses) {
    if (kind == source_kind) return com::Create<IFlgItem>(clsid);
  }
  UnknownKind(source_kind);
}
