#include "module/chartdata/registries/element_consistency.h"

#include "module/chartdata/registries/registry_reads.h"
#include "module/chartdata/source_kinds.h"
#include "platform/base/text.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"

namespace {

// One way of not fitting, worded as a finding and as its remedy.
struct Mismatch {
  TextView finding;
  TextView remedy;
};

constexpr Mismatch kContractorKind{L"niezgodność rodzaju", L"ustawiono typ"};
constexpr Mismatch kCountry{L"niezgodność kraju", L"ustawiono kraj"};
constexpr Mismatch kGroup{L"niezgodność grupy", L"ustawiono grupę"};
constexpr Mismatch kFeature{L"niezgodność cechy", L"ustawiono cechę"};
constexpr Mismatch kAssetGroup{L"niezgodność grupy", L"ustawiono grupę KŚT"};
constexpr Mismatch kIntangibleKind{L"niezgodność rodzaju WNiP", L"ustawiono rodzaj NIP"};

constexpr LONG kSupplierAndCustomer = 0;

bool IsInCountries(_Recordset* contractor, LONG countries) {
  const Variant country = contractor->GetValue(L"pa_id");
  const Variant in_union = contractor->GetValue(L"pa_CzlonekUE");
  const bool abroad = !country.IsNull() && country.ToLong() != kCountryPoland;
  switch (countries) {
    case kCountriesAbroad:
      return abroad;
    case kCountriesEuAbroad:
      return abroad && in_union.BoolOr(false);
    case kCountriesOutsideEu:
      return !in_union.BoolOr(true);
    default:
      return countries <= 0 || country == Variant(countries);
  }
}

bool HasFeature(_Connection* connection, LONG contractor_id, LONG feature_id) {
  for (_Recordset& feature : CRsRange(ContractorFeatures(connection, L"ck_IdCecha", contractor_id))) {
    if (feature.GetValue(0).ToLong() == feature_id) return true;
  }
  return false;
}

std::vector<Mismatch> FindMismatches(_Connection* connection, LONG registry_id, LONG source_kind,
                                     LONG element_id) {
  const RegistryFilters filters = ReadRegistry(connection, registry_id).filters;
  const _RecordsetPtr element = ReadElement(connection, source_kind, element_id);
  std::vector<Mismatch> found;
  const auto expect = [&](bool fits, const Mismatch& mismatch) {
    if (!fits) found.push_back(mismatch);
  };
  const auto holds = [&](TextView column, std::optional<LONG> value) {
    return !value || element->GetValue(column) == Variant(*value);
  };

  if (IsContractorSource(source_kind)) {
    expect(holds(L"kh_Rodzaj", kSupplierAndCustomer) || holds(L"kh_Rodzaj", source_kind), kContractorKind);
    expect(!filters[0] || IsInCountries(element, *filters[0]), kCountry);
    expect(holds(L"grk_Id", filters[1]), kGroup);
    expect(!filters[2] || HasFeature(connection, element_id, *filters[2]), kFeature);
  } else if (source_kind == kSourceEmployees) {
    expect(holds(L"grp_Id", filters[0]), kGroup);
  } else if (source_kind == kSourceFixedAssets && filters[0]) {
    expect(base::Left(element->GetValue(L"stk_Nr").TextOr(L""), 1) == std::to_wstring(*filters[0]),
           kAssetGroup);
  } else if (source_kind == kSourceIntangibles) {
    expect(holds(L"st_TypWNiP", filters[0]), kIntangibleKind);
  }
  return found;
}

CString Worded(const std::vector<Mismatch>& mismatches, TextView Mismatch::*wording, TextView separator) {
  std::vector<CString> texts;
  for (const Mismatch& mismatch : mismatches) texts.emplace_back(mismatch.*wording);
  return base::Join(texts, separator);
}

}  // namespace

_RecordsetPtr ReadElement(_Connection* connection, LONG source_kind, LONG element_id) {
  const KartotekaSourceKind& kind = KP_PodajRodzajZrodla(source_kind);
  return Select(connection, L"SELECT %ls AS Id, %ls AS Nazwa%ls%ls FROM %ls WHERE %ls=%ld", kind.id_column,
                kind.name_column, kind.extra_columns.empty() ? L"" : L", ", kind.extra_columns,
                SourceTables(kind), kind.id_column, element_id);
}

_RecordsetPtr ContractorFeatures(_Connection* connection, TextView column, LONG contractor_id) {
  return Select(connection,
                L"SELECT %ls FROM kh_CechaKh INNER JOIN sl_CechaKh ON ck_IdCecha=ckh_Id WHERE ck_IdKhnt=%ld",
                column, contractor_id);
}

ElementVerdict CheckElementAgainstFilter(_Connection* connection, LONG registry_id, LONG registry_type,
                                         LONG source_kind, LONG element_id, TextView separator) {
  const LONG tested_kind = registry_type == kRegistryOwn ? kSourceOwnElements : source_kind;
  const std::vector<Mismatch> mismatches = FindMismatches(connection, registry_id, tested_kind, element_id);
  if (mismatches.empty()) return {true, L"pozycja zgodna"};
  return {false, Worded(mismatches, &Mismatch::finding, separator)};
}

CString KP_RaportFiltrowElementu(IFlgInstance* instance, _Connection* connection, LONG registry_id,
                                 LONG source_kind, LONG element_id) {
  const IFlgDataFactoryPtr factory = DataFactoryOf(instance);
  const com::Ptr<IFlgItem> element = KP_UtworzObiektElementu(factory, source_kind);
  com::Check(element->Fetch(factory, element_id));
  com::Check(element->LockItem());
  const std::vector<Mismatch> mismatches = FindMismatches(connection, registry_id, source_kind, element_id);
  com::Check(element->UnlockItem());
  return Worded(mismatches, &Mismatch::remedy, L",'") + L"\nWyżej powinno być ustawiono(by) ... !!!";
}
