#pragma once

#include "platform/com/unknown.h"

// The sales network of the sibling product Sylvek follows changes of some types of object.

enum class SyncOperation : LONG { kSaved = 0, kDeleted = 1 };

inline constexpr CLSID CLSID_Synchronisation = "{BE8BE9FF-A1E3-4DD7-BE48-CE693CCDFD28}";

struct IFlgSynchronisation : com::Interface<"{74147D0B-5A53-43FE-AEF2-EEE3615C06E8}"> {
  // kErrObjectLocked while the object is being synchronised.
  virtual HRESULT Notify(LONG type, LONG subtype, LONG id, SyncOperation operation, bool flag) = 0;
};

// The followed types come in four kinds, 0 to 3.
bool IsSynchronisedType(LONG type, int kind);
bool IsSynchronisedType(LONG type);

// The company's place in the network (syp_PdmType); 0 outside it and outside the ERP edition.
HRESULT CzytajParametrPdm(LONG* value);

// Null unless the company is in the network and the type is followed. Raises when the sibling's component
// cannot be created.
com::Ptr<IFlgSynchronisation> CreateSynchronisation(LONG type);
