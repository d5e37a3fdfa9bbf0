#include "module/chartdata/registries/pseudo_elements.h"

#include "module/chartdata/source_kinds.h"
#include "platform/base/text.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/sql.h"

std::optional<PseudoElement> FixedPseudoElement(LONG source_kind) {
  switch (source_kind) {
    case kSourceOrders:
      return PseudoElement{L"Nieprzyporządkowane zlecenia", L"99999"};
    case kSourceCostCentres:
      return PseudoElement{L"Nieprzyporządkowane MPK", L"99999"};
    case kSourceGoodsGroups:
      return PseudoElement{L"Towary bez grupy", L"999"};
    default:
      return std::nullopt;
  }
}

TextView OtherContractorsName(LONG source_kind) {
  return source_kind == kSourceSuppliers ? L"Pozostali dostawcy" : L"Pozostali odbiorcy";
}

std::optional<CString> KP_NumerPozostalychKontrahentow(IFlgDataFactory* factory, LONG year_id,
                                                       LONG source_kind) {
  const _RecordsetPtr parameters =
      Select(ActiveConnection(factory),
             L"SELECT ksp_RozrachDostDet, ksp_RozrachOdbDet FROM pk_Parametry WHERE ksp_IdRoku=%ld", year_id);
  const TextView column = source_kind == kSourceSuppliers ? L"ksp_RozrachDostDet" : L"ksp_RozrachOdbDet";
  const CString number = base::Trim(parameters->GetValue(column).TextOr(L""));
  return number.empty() ? std::nullopt : std::optional(number);
}

std::optional<CString> KP_PseudoWiersz(IFlgDataFactory* factory, LONG year_id, LONG source_kind) {
  std::optional<PseudoElement> element = FixedPseudoElement(source_kind);
  if (IsContractorSource(source_kind)) {
    if (const auto number = KP_NumerPozostalychKontrahentow(factory, year_id, source_kind)) {
      element = {OtherContractorsName(source_kind), *number};
    }
  }
  if (!element) return std::nullopt;
  return SqlText(L"SELECT CONVERT(int,NULL), CONVERT(Varchar(50),'%ls'), CONVERT(Varchar(%ld),'%ls')",
                 element->name, KP_PodajRodzajZrodla(source_kind).default_length,
                 SqlOkStringW(element->number));
}
