#include "platform/com/variant.h"

#include "platform/com/safe_array.h"

Variant::Variant(Bytes value) : Variant(VT_ARRAY_UI1, std::make_shared<const Bytes>(std::move(value))) {}

Variant::Variant(SafeArray value)
    : Variant(VT_ARRAY_VARIANT, std::make_shared<SafeArray>(std::move(value))) {}

Variant Variant::Nothing() { return {VT_DISPATCH, com::Ptr<IUnknown>()}; }

Variant Variant::Error(HRESULT code) { return {VT_ERROR, std::int64_t{code}}; }

Variant Variant::Reference(Variant& target) { return {VT_BYREF_VARIANT, &target.Target()}; }

bool Variant::IsMissing() const { return Target().vt() == VT_ERROR && error() == DISP_E_PARAMNOTFOUND; }

const Variant& Variant::Target() const {
  return type_ == VT_BYREF_VARIANT ? *std::get<Variant*>(value_) : *this;
}

Variant& Variant::Target() { return type_ == VT_BYREF_VARIANT ? *std::get<Variant*>(value_) : *this; }

template <class T>
const T& Variant::Held(VARTYPE type) const {
  com::Require(Target().type_ == type, DISP_E_TYPEMISMATCH);
  return std::get<T>(Target().value_);
}

const CString& Variant::text() const { return Held<CString>(VT_BSTR); }

const Bytes& Variant::bytes() const { return *Held<std::shared_ptr<const Bytes>>(VT_ARRAY_UI1); }

const SafeArray& Variant::array() const { return *Held<std::shared_ptr<SafeArray>>(VT_ARRAY_VARIANT); }

SafeArray& Variant::array() {
  const auto& held = Held<std::shared_ptr<SafeArray>>(VT_ARRAY_VARIANT);
  if (held.use_count() > 1) Target() = Variant(*held);
  return *Held<std::shared_ptr<SafeArray>>(VT_ARRAY_VARIANT);
}

HRESULT Variant::error() const { return static_cast<HRESULT>(Held<std::int64_t>(VT_ERROR)); }

IUnknown* Variant::object() const {
  const auto* held = std::get_if<com::Ptr<IUnknown>>(&Target().value_);
  return held ? held->get() : nullptr;
}

bool Variant::operator==(const Variant& other) const {
  const Variant& a = Target();
  const Variant& b = other.Target();
  if (a.type_ != b.type_) return false;
  if (a.IsObject()) return com::SameObject(a.object(), b.object());
  if (a.type_ == VT_ARRAY_UI1) return a.bytes() == b.bytes();
  if (a.type_ == VT_ARRAY_VARIANT) return a.array() == b.array();
  return a.value_ == b.value_;
}
