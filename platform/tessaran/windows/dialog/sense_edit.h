#pragma once

#include "platform/com/unknown.h"
#include "platform/ui/controls/lookup_edit.h"

// Feeds a ui::LookupEdit from the classes of interfaces/lookup.h:
//
//   CDrvSenseSub(factory, kTypeAheadClass, 15).SetLookup(kLookupClass).Subclass(*this, kControl);
//
// The edit keeps what it needs, so this object may go. The classes are created on first use.
class CDrvSenseSub {
 public:
  // `host` is any interface of the instance. At most `most` items are offered while the user types, from
  // the type-ahead list initialised with `context`.
  CDrvSenseSub(IUnknown* host, const CLSID& type_ahead, LONG most, const Variant& context = {});

  // The class that the edit's button shows, and the context that it is initialised with.
  CDrvSenseSub& SetLookup(const CLSID& look_up, const Variant& context = {});

  CLookupEdit& Subclass(CWnd& dialog, UINT control_id) const;

 private:
  com::Ptr<IUnknown> host_;
  CLSID type_ahead_;
  LONG most_;
  Variant type_ahead_context_;
  std::optional<CLSID> look_up_;
  Variant look_up_context_;
};
