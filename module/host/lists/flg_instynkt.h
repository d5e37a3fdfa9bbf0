#pragma once

#include "platform/com/object.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/interfaces/lookup.h"

// The base of type-ahead lists. A derived class only builds the query.
class CComFlgInstynkt : public com::Implements<IFlgInstynkt, ISupportErrorInfo> {
 public:
  HRESULT Init(IUnknown* instance, const Variant& context) override;
  // The rows are disconnected, and the next Open replaces them.
  HRESULT GetList(_RecordsetPtr* rows) override;
  HRESULT get_TextColumn(LONG* column) override;
  HRESULT Open(TextView typed, LONG most) override;
  HRESULT InterfaceSupportsErrorInfo(const IID& iid) override;

 protected:
  // `typed` is as the user typed it: quote it.
  virtual CString BuildQuery(TextView typed, LONG most) = 0;
  virtual LONG TextColumn() const { return 1; }

  // What Init was given.
  IUnknown* host() const { return host_; }
  const Variant& context() const { return context_; }

 private:
  com::Ptr<IUnknown> host_;
  Variant context_;
  _ConnectionPtr connection_;
  _RecordsetPtr list_;
};
