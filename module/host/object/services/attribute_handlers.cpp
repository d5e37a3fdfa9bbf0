#include "module/host/object/services/attribute_handlers.h"

#include "platform/com/activation/classes.h"
#include "platform/tessaran/interfaces/markers.h"

bool HostRunsAttributeHandlers(IFlgDataFactory* factory, bool second_state_free) {
  if (com::Query<IFlgAttributeHost>(factory)) return true;
  const auto host = com::Query<IFlgSwitchedAttributeHost>(factory);
  if (!host) return false;
  LONG value = 0;
  return second_state_free || (SUCCEEDED(host->GetAttributeSwitch(&value)) && value == 1);
}

void ForEachAttributeHandler(std::span<const AttributeDefinition> definitions,
                             const std::function<HRESULT(IFlgAttributeHandler&, LONG number)>& call) {
  for (const AttributeDefinition& definition : definitions) {
    const auto handler = com::Query<IFlgAttributeHandler>(com::Create<IUnknown>(definition.handler));
    if (handler) com::Check(call(*handler, definition.number));
  }
}
