#pragma once

#include <span>

#include "platform/com/object.h"
#include "platform/tessaran/interfaces/lookup.h"

namespace app {

// What the type-ahead list and the look-up window of a kind of record search: the records whose `searched`
// column begins with what was typed, as their id, their `text` and their `description`.
struct TypeAheadKind {
  CLSID clsid;
  CLSID lookup;
  TextView from;
  TextView id;
  TextView searched;
  TextView text;
  TextView description;
  // The look-up window's caption.
  TextView title;
};

// The type-ahead lists of the records that look-up fields name: contractors, goods, employees and documents.
std::span<const TypeAheadKind> TypeAheadKinds();

// IFlgInstynkt over one of those kinds. A context that is a text narrows the list by that condition.
class RecordTypeAhead : public com::Implements<IFlgInstynkt> {
 public:
  explicit RecordTypeAhead(const TypeAheadKind& kind) : kind_(kind) {}

  HRESULT Init(IUnknown* instance, const Variant& context) override;
  HRESULT GetList(_RecordsetPtr* rows) override;
  HRESULT get_TextColumn(LONG* column) override { return com::Store(column, LONG{1}, E_INVALIDARG); }
  HRESULT Open(TextView typed, LONG most) override;

 private:
  const TypeAheadKind& kind_;
  _ConnectionPtr connection_;
  CString condition_;
  _RecordsetPtr list_;
};

}  // namespace app
