#pragma once

#include "module/api/accounts/konto_lookup.h"
#include "module/host/lists/flg_instynkt.h"
#include "platform/tessaran/interfaces/item.h"

// The accounts of the current year that match what has been typed. An account's text is its number.
class CCoKontoInstynkt : public com::Extends<CComFlgInstynkt, IKontoInstynkt, IFlgText> {
 public:
  // E_NOTIMPL: the list stands on no account.
  HRESULT GetText(LONG kind, CString* text) override;
  // Reads over the running instance's connection. E_FAIL when there is no such account.
  HRESULT GetTextDirect(const Variant& id, IFlgDataFactory* factory, CString* text) override;
  HRESULT GetTextDirectSql(const Variant& id, CString* sql) override;

 protected:
  CString BuildQuery(TextView typed, LONG most) override;
};
