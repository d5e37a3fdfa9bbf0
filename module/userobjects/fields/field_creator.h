#pragma once

#include "module/host/userfields/fo_definition.h"
#include "platform/com/object.h"

// A new, empty field of the type, as the definitions' loader fills it; null for a type outside 0 to 20.
FoFieldPtr CreateFactoryObjectField(LONG type);

// CLSID_FoFieldCreator.
class CFoFieldCreator : public com::Implements<IFoFieldCreator> {
 public:
  HRESULT CreateField(LONG type, FoFieldPtr* field) override;
};
