#include "platform/com/variant.h"

#include "platform/com/dispatch.h"
#include "platform/com/safe_array.h"

Variant::Variant(Bytes value) : type_(VT_ARRAY_UI1), array_(std::make_shared<Bytes>(std::move(value))) {}

Variant::Variant(SafeArray value)
    : type_(VT_ARRAY_VARIANT), array_(std::make_shared<SafeArray>(std::move(value))) {}

void Variant::CopyOwned(const Variant& other) {
  if (other.IsObject()) {
    std::construct_at(&object_, other.object_);
  } else if (other.IsArray()) {
    std::construct_at(&array_, other.array_);
  } else {
    std::construct_at(&text_, other.text_);
  }
}

void Variant::MoveOwned(Variant& other) noexcept {
  if (IsObject()) {
    std::construct_at(&object_, std::move(other.object_));
  } else if (IsArray()) {
    std::construct_at(&array_, std::move(other.array_));
  } else {
    std::construct_at(&text_, std::move(other.text_));
  }
  other.DestroyOwned();
}

// Texts first, as they are the most of what variants own.
void Variant::DestroyOwned() noexcept {
  if (type_ == VT_BSTR) {
    std::destroy_at(&text_);
  } else if (IsObject()) {
    std::destroy_at(&object_);
  } else {
    std::destroy_at(&array_);
  }
}

Variant Variant::Nothing() { return static_cast<IDispatch*>(nullptr); }

Variant Variant::Error(HRESULT code) { return {VT_ERROR, {.integer = code}}; }

Variant Variant::Reference(Variant& target) { return {VT_BYREF_VARIANT, {.target = &target.Target()}}; }

bool Variant::IsMissing() const { return Target().vt() == VT_ERROR && error() == DISP_E_PARAMNOTFOUND; }

const Variant& Variant::Holding(VARTYPE type) const {
  com::Require(Target().type_ == type, DISP_E_TYPEMISMATCH);
  return Target();
}

const CString& Variant::text() const& {
  const Variant& held = Holding(VT_BSTR);
  if (held.IsShortText()) held.Lengthen();
  return held.text_;
}

CString Variant::text() && {
  if (type_ == VT_BSTR && !IsShortText()) return std::move(text_);
  // A short text, or the text of a reference's target, which is no temporary.
  const Variant& held = Holding(VT_BSTR);
  return held.IsShortText() ? held.ToText() : held.text_;
}

const Bytes& Variant::bytes() const { return *static_cast<const Bytes*>(Holding(VT_ARRAY_UI1).array_.get()); }

const SafeArray& Variant::array() const {
  return *static_cast<const SafeArray*>(Holding(VT_ARRAY_VARIANT).array_.get());
}

SafeArray& Variant::array() {
  if (Holding(VT_ARRAY_VARIANT).array_.use_count() > 1) Target() = std::as_const(*this).array();
  return *static_cast<SafeArray*>(Target().array_.get());
}

HRESULT Variant::error() const { return static_cast<HRESULT>(Holding(VT_ERROR).plain_.integer); }

IUnknown* Variant::object() const { return Target().IsObject() ? Target().object_.get() : nullptr; }

bool Variant::operator==(const Variant& other) const {
  const Variant& a = Target();
  const Variant& b = other.Target();
  if (a.type_ != b.type_) return false;
  if (a.IsObject()) return com::SameObject(a.object(), b.object());
  if (a.type_ == VT_BSTR) {
    return a.WithText(
        [&](TextView left) { return b.WithText([&](TextView right) { return left == right; }); });
  }
  if (a.type_ == VT_ARRAY_UI1) return a.bytes() == b.bytes();
  if (a.type_ == VT_ARRAY_VARIANT) return a.array() == b.array();
  if (a.type_ == VT_R4 || a.type_ == VT_R8) return a.plain_.real == b.plain_.real;
  return a.plain_.integer == b.plain_.integer;
}
