#include "module/chartdata/registries/element_query.h"

#include "module/chartdata/registries/pseudo_elements.h"
#include "module/chartdata/registries/registry_reads.h"
#include "module/chartdata/source_kinds.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/sql.h"

namespace {

// The condition of each filter, which takes the filter's value. Empty where the source kind has no such
// filter.
std::array<TextView, 3> FilterTemplates(LONG source_kind) {
  switch (source_kind) {
    case kSourceSuppliers:
    case kSourceCustomers:
      return {L" AND adr_IdPanstwo=%ld", L" AND kh_IdGrupa=%ld",
              L" AND %ld IN (SELECT ck_IdCecha FROM kh_CechaKh WHERE ck_IdKhnt=kh_Id)"};
    case kSourceEmployees:
      return {L" AND pr_IdGrupy=%ld",
              L" AND %ld IN (SELECT cp_IdCecha FROM pr_CechaPr WHERE cp_IdPrac=pr_Id)"};
    case kSourceFixedAssets:
      return {
          L" AND (CASE WHEN st_IdKST2016 IS NOT NULL THEN st_KST2016.stk_Nr ELSE st_KST.stk_Nr END) like "
          L"'%ld%%'"};
    case kSourceIntangibles:
      return {L" AND st_TypWNiP=%ld"};
    default:
      return {};
  }
}

TextView CountryGroupCondition(LONG countries) {
  switch (countries) {
    case kCountriesAbroad:
      return L" AND adr_IdPanstwo<>1";
    case kCountriesEuAbroad:
      return L" AND adr_IdPanstwo<>1 AND pa_CzlonekUE=1";
    case kCountriesOutsideEu:
      return L" AND adr_IdPanstwo Is Not Null AND pa_CzlonekUE=0";
    default:
      return {};
  }
}

CString FilterConditions(const RegistryDefinition& registry) {
  if (registry.sql_filter && HostHasSqlFilters()) return L" AND (" + *registry.sql_filter + L")";
  const RegistryFilters& filters = registry.filters;
  std::array<TextView, 3> templates = FilterTemplates(registry.source_kind);
  if (IsContractorSource(registry.source_kind) && filters[0] && *filters[0] <= 0)
    templates[0] = CountryGroupCondition(*filters[0]);
  CString conditions;
  for (std::size_t i = 0; i < filters.size(); ++i) {
    if (filters[i]) conditions += base::Format(templates[i], *filters[i]);
  }
  return conditions;
}

CString Columns(IFlgDataFactory* factory, const KartotekaSourceKind& kind, const ElementsRequest& request) {
  CString name(kind.name_column);
  if (kind.id != kSourceOwnElements) {
    name = request.placeholder_names ? L"'a'" : KP_KolumnaNazwyZrodla(factory, request.year_id, kind.id);
  }
  return SqlText(L"%ls AS Id, %ls AS Nazwa, %ls AS Analityka ", kind.id_column, name, kind.number_column);
}

// All elements of a source kind or of an own registry, as far as the request's numbers go.
CString SourceQuery(IFlgDataFactory* factory, LONG registry_key, const ElementsRequest& request) {
  const KartotekaSourceKind& kind = KP_PodajRodzajZrodla(registry_key);
  CString text = SqlText(L"SELECT %ls FROM %ls WHERE %ls",
                         request.count_only ? L" COUNT( * ) " : Columns(factory, kind, request),
                         SourceTables(kind, request.strip_schema), SourceCondition(registry_key));
  if (request.numbers == NumberCondition::kWithoutNumber) {
    text += SqlText(L" AND ((%1$ls IS NULL) OR (LTrim(%1$ls)=''))", kind.number_column);
  } else if (request.numbers == NumberCondition::kWithNumber) {
    text += SqlText(L" AND Len(LTrim(%ls))>0", kind.number_column);
  }
  return text;
}

}  // namespace

bool HostHasSqlFilters() {
  const IFlgInstancePtr instance = CRtInstance::GetInstance();
  return com::Query<IFlgErpProduct>(instance) || com::Query<IFlgEmbeddingProduct>(instance);
}

ElementsQuery BuildRegistryElementsQuery(_Connection* connection, IFlgDataFactory* factory,
                                         const ElementsRequest& request) {
  const RegistryDefinition registry = ReadRegistry(connection, request.registry_id);
  const LONG source = registry.IsFiltered() ? registry.source_kind : request.registry_id;
  ElementsQuery query{SourceQuery(factory, source, request)};
  if (registry.IsFiltered()) query.text += FilterConditions(registry);
  if (request.element_id > 0) {
    query.text += SqlText(L" AND (%ls=%ld)", KP_PodajRodzajZrodla(source).id_column, request.element_id);
  } else if (const auto pseudo_row =
                 request.pseudo_rows ? KP_PseudoWiersz(factory, request.year_id, source) : std::nullopt) {
    if (request.count_only) {
      query.extra_rows = 1;
    } else {
      query.text += L" UNION ALL " + *pseudo_row;
    }
  }
  if (request.ordered && !request.count_only) query.text += L" ORDER BY Analityka, Id";
  return query;
}

CString KP_ZapytanieListyElementow(IFlgDataFactory* factory, const ElementsRequest& request) {
  return BuildRegistryElementsQuery(ActiveConnection(factory), factory, request).text;
}

ElementsQuery KP_IleElementowKartoteki(IFlgDataFactory* factory, LONG year_id, LONG registry_id,
                                       bool strip_schema) {
  return BuildRegistryElementsQuery(ActiveConnection(factory), factory,
                                    {.year_id = year_id,
                                     .registry_id = registry_id,
                                     .numbers = NumberCondition::kWithNumber,
                                     .pseudo_rows = true,
                                     .strip_schema = strip_schema,
                                     .count_only = true});
}

CString KP_ZapytanieCzlonkostwaElementu(IFlgDataFactory* factory, LONG registry_id, LONG element_id) {
  return KP_ZapytanieListyElementow(
      factory, {.registry_id = registry_id, .element_id = element_id, .placeholder_names = true});
}

CString KP_ZapytanieElementowZrodla(_Recordset* registry) {
  com::Require(registry, E_POINTER);
  return SourceQuery(CRtInstance::GetDataFactory(), registry->GetValue(L"kw_IdZrodla").LongOr(0),
                     {.numbers = NumberCondition::kWithoutNumber, .strip_schema = true}) +
         L" AND (" + registry->GetValue(L"kw_FiltrSql").TextOr(L"") + L")";
}
