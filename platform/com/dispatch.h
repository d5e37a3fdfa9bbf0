#pragma once

#include <span>
#include <vector>

#include "platform/com/variant.h"

using DISPID = LONG;
inline constexpr DISPID DISPID_VALUE = 0;
inline constexpr DISPID DISPID_NEWENUM = -4;

// What a call asks for. A script that cannot tell a method from a property passes both.
inline constexpr unsigned DISPATCH_METHOD = 1;
inline constexpr unsigned DISPATCH_PROPERTYGET = 2;
inline constexpr unsigned DISPATCH_PROPERTYPUT = 4;
inline constexpr unsigned DISPATCH_PROPERTYPUTREF = 8;

// Calls by name. platform/com/member_table.h implements it from a table.
struct IDispatch : com::Interface<"{00020400-0000-0000-C000-000000000046}"> {
  // Names ignore case. DISP_E_UNKNOWNNAME when there is no such member.
  virtual HRESULT GetIDsOfNames(TextView name, DISPID* id) = 0;
  // Arguments come in their written order; the value of a put is the last one. `result` may be null.
  virtual HRESULT Invoke(DISPID id, unsigned flags, std::span<Variant> args, Variant* result) = 0;
};

// What the member DISPID_NEWENUM of a collection answers.
struct IEnumVARIANT : com::Interface<"{00020404-0000-0000-C000-000000000046}"> {
  // S_FALSE after the last item.
  virtual HRESULT Next(Variant* item) = 0;
  virtual HRESULT Skip(ULONG count) = 0;
  virtual HRESULT Reset() = 0;
  virtual HRESULT Clone(com::Ptr<IEnumVARIANT>* copy) = 0;
};

namespace com {

// Calls a method or reads a property by name. Failures are raised.
Variant Call(IDispatch* object, TextView name, std::vector<Variant> args = {});
void PutProperty(IDispatch* object, TextView name, Variant value);

// Enumerates a fixed list.
Ptr<IEnumVARIANT> MakeEnumerator(std::vector<Variant> items);

}  // namespace com
