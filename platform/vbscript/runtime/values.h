#pragma once

#include "platform/com/dispatch.h"
#include "platform/com/safe_array.h"

// The language's conversions, where they differ from those of a Variant. Each takes an object for its
// default member and refuses Null.
namespace vbscript {

// Between the blanks of a formatted number.
inline constexpr std::size_t kDigitsInGroup = 3;

inline constexpr unsigned kGetOrCall = DISPATCH_METHOD | DISPATCH_PROPERTYGET;

inline bool IsText(const Variant& value) { return value.vt() == VT_BSTR; }
inline bool IsArray(const Variant& value) {
  return value.vt() == VT_ARRAY_VARIANT || value.vt() == VT_ARRAY_UI1;
}

// The value itself, Null included, or what an object's default member gives.
Variant ValueOf(Variant value);
CString TextOf(const Variant& value);
// One of the number types: Empty and a boolean are an Integer, a text and a date a Double.
Variant NumberOf(const Variant& value);
LONG LongOf(const Variant& value);
bool BoolOf(const Variant& value);
base::DateTime DateOf(const Variant& value);
// A date as the language shows it and takes its parts: rounded to the nearest second.
base::DateTime ShownDate(base::DateTime date);
// An array of variants; an array of bytes is converted.
Variant ArrayOf(const Variant& value);
// Never null. `name` goes into the error's text.
com::Ptr<IDispatch> ObjectOf(const Variant& value, TextView name = {});
// The same for a value followed by arguments, where anything but an object is a type mismatch.
com::Ptr<IDispatch> IndexedObject(const Variant& value, TextView name);

// The number in the first of Byte, Integer, Long and Double that holds it and is not narrower than `type`.
Variant WholeNumber(std::int64_t number, VARTYPE type = VT_I2);
// Infinity is an overflow, not-a-number an invalid argument.
double Finite(double number);

// Limits that turn a runaway script into an error, before it exhausts memory with a text or the stack with
// the destruction of nested arrays.
void CheckTextLength(std::size_t length);
void CheckNesting(const Variant& element);

// A number's text as Variant reads it: "1 234,50" loses its blank and "&HFF" becomes "255".
Variant NumberText(TextView text);

}  // namespace vbscript
