#include "module/api/registries/operation_parameters.h"

HRESULT CParametryOperacjiImpl::InicjujParametry(AktualizacjaPlanuKont mode, LONG source_registry_id,
                                                 LONG target_registry_id, LONG element_id, TextView added,
                                                 TextView removed) {
  using enum AktualizacjaPlanuKont;
  operation_.target_id = target_registry_id;
  operation_.element_id = element_id;
  operation_.source_id = source_registry_id;
  if (mode != kAdd && mode != kRemove && mode != kChange) return E_INVALIDARG;
  added_.analytic = mode == kRemove ? TextView() : added;
  removed_.analytic = mode == kAdd ? TextView() : removed;
  return S_OK;
}
