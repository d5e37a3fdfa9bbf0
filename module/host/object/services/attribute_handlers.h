#pragma once

#include <functional>

#include "module/host/object/object_class.h"
#include "platform/tessaran/interfaces/data_factory.h"

// An outside class that keeps something of an object elsewhere. It is created anew for each call, inside the
// object's transaction, which its failure undoes. `number` is that of its AttributeDefinition.
struct IFlgAttributeHandler : com::Interface<"{5C134BED-4E32-42A8-986D-C277AE8AA1C3}"> {
  virtual HRESULT OnAdded(IFlgDataFactory* factory, LONG id, LONG number) = 0;
  virtual HRESULT OnCopied(IFlgDataFactory* factory, LONG source_id, LONG id, LONG number) = 0;
  virtual HRESULT OnUpdated(IFlgDataFactory* factory, LONG id, LONG number) = 0;
  virtual HRESULT OnDeleted(IFlgDataFactory* factory, LONG id, LONG number) = 0;
};

// Some hosts run the handlers only while their switch is on, or for an object whose second state is free.
bool HostRunsAttributeHandlers(IFlgDataFactory* factory, bool second_state_free);

// Calls the handlers in order, passing over a class that is none. Raises the first failure.
void ForEachAttributeHandler(std::span<const AttributeDefinition> definitions,
                             const std::function<HRESULT(IFlgAttributeHandler&, LONG number)>& call);
