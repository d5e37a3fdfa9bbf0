#include "module/chartdata/registries/new_element.h"

#include <algorithm>

#include "module/api/class_ids.h"
#include "module/chartdata/source_kinds.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/instance.h"

namespace {

using Parameter = std::optional<tagKPDodajParamType>;

struct SourceParameters {
  LONG source_kind;
  tagKPDodajParamType force_number;
  Parameter type;
  LONG type_value = 0;
  // Where the values of the first two filters go.
  std::array<Parameter, 2> filters;
};

constexpr SourceParameters kSourceParameters[] = {
    {kSourceSuppliers, kpdptKhForceNrAnalitykiD, kpdptKhTyp, 1, {kpdptKhPanstwo, kpdptKhGrupa}},
    {kSourceCustomers, kpdptKhForceNrAnalitykiO, kpdptKhTyp, 2, {kpdptKhPanstwo, kpdptKhGrupa}},
    {kSourceEmployees, kpdptPrForceNrAnalityki, {}, 0, {kpdptPrGrupa}},
    {kSourcePartners, kpdptWspForceNrAnalityki},
    {kSourceTaxOffices, kpdptInForceNrAnalityki, kpdptInTyp, 1},
    {kSourceInsuranceOffices, kpdptInForceNrAnalityki, kpdptInTyp, 2},
    {kSourceInstitutions, kpdptInForceNrAnalityki, kpdptInTyp, 3},
    {kSourceFixedAssets, kpdptStForceNrAnalityki, kpdptStTyp, 0, {kpdptStKST}},
    {kSourceIntangibles, kpdptStForceNrAnalityki, kpdptStTyp, 1, {kpdptStWNiP}},
    {kSourceOrders, kpdptWspForceNrAnalityki},
    {kSourceVehicles, kpdptWspForceNrAnalityki},
    {kSourcePrepaidCosts, kpdptWspForceNrAnalityki},
    {kSourceBankAccounts, kpdptRbForceNrAnalityki},
    {kSourceCashDesks, kpdptKasForceNrAnalityki},
    {kSourceWarehouses, kpdptMagForceNrAnalityki},
    {kSourceCostCentres, kpdptMpkForceNrAnalityki},
    {kSourceGoodsGroups, kpdptGrTwForceNrAnalityki},
};

}  // namespace

void KP_UstawParametryDodawania(IKPDodajParam* parameters, LONG source_kind, const RegistryFilters& filters) {
  const auto source = std::ranges::find(kSourceParameters, source_kind, &SourceParameters::source_kind);
  com::Require(source != std::end(kSourceParameters), E_FAIL);
  com::Check(parameters->put_Param(source->force_number, SHORT{-1}));
  if (source->type) com::Check(parameters->put_Param(*source->type, source->type_value));
  for (std::size_t i = 0; i < source->filters.size(); ++i) {
    if (source->filters[i] && filters[i]) com::Check(parameters->put_Param(*source->filters[i], *filters[i]));
  }
}

std::optional<LONG> KP_TypZrodloIFiltryKartoteki(IFlgInstance* instance, LONG registry_id) {
  const IFlgDataFactoryPtr factory = DataFactoryOf(instance);
  const RegistryDefinition registry = ReadRegistry(ActiveConnection(factory), registry_id);
  LONG source_kind = kSourceOwnElements;
  Variant argument = registry_id;
  if (registry.type != kRegistryOwn) {
    com::Require(registry.type == kRegistryFixed || registry.type == kRegistryFiltered, E_FAIL);
    source_kind = registry.type == kRegistryFixed ? registry_id : registry.source_kind;
    const auto parameters = com::Create<IKPDodajParam>(CLSID_CoKPDodajParam);
    KP_UstawParametryDodawania(parameters, source_kind, registry.filters);
    argument = parameters;
  }
  const com::Ptr<IFlgItem> element = KP_UtworzObiektElementu(factory, source_kind);
  if (!com::Check(element->New(factory, argument))) return std::nullopt;
  if (!com::Check(com::Demand<IFlgItemView>(element)->Edit(nullptr, instance))) return std::nullopt;
  Variant id;
  com::Check(com::Demand<IFlgData>(element)->GetCtx(&id));
  return id.ToLong();
}
