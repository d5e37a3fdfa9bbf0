#pragma once

#include "module/api/accounts/borvalin.h"
#include "platform/com/object.h"

// Keeps nothing between its calls.
class CCoBorvalin : public com::Implements<IBorvalin> {
 public:
  HRESULT GenerujWzorcowy(IUnknown* host, LONG year_id, PKGrupa groups, CString* report) override;
  HRESULT GenerujWzorcowyEx(IUnknown* host, LONG year_id, PKGrupa groups,
                            IBledyGenerowaniaRokuObrotowego* errors) override;
  HRESULT GenerujNaPodstawie(IUnknown* host, _Connection* source, LONG source_year_id, LONG target_year_id,
                             bool link_registries, bool keep_settlements, CString* report) override;
  HRESULT GenerujNaPodstawieEx(IUnknown* host, _Connection* source, LONG source_year_id, LONG target_year_id,
                               bool link_registries, bool keep_settlements,
                               IBledyGenerowaniaRokuObrotowego* errors) override;
};
