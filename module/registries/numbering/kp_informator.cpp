#include "module/registries/numbering/kp_informator.h"

#include "module/chartdata/registries/element_query.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/sql.h"

HRESULT CCoKPInformator::ElementyKartotekiPowiazanej(IFlgDataFactory* factory, _Connection* connection,
                                                     LONG registry_id, _RecordsetPtr* elements) {
  if (!elements || !factory || !connection) return E_INVALIDARG;
  return com::Guarded([&] {
    const ElementsQuery query = BuildRegistryElementsQuery(connection, factory,
                                                           {.year_id = CurrentFiscalYear(factory),
                                                            .registry_id = registry_id,
                                                            .pseudo_rows = true,
                                                            .ordered = true});
    const _RecordsetPtr rows = OpenRSForScan(connection, query.text);
    rows->PutRefActiveConnection(nullptr);
    *elements = rows;
  });
}
