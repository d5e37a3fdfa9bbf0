#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <tuple>
#include <type_traits>

#include "platform/base/text.h"
#include "platform/com/dispatch.h"
#include "platform/com/object.h"

// IDispatch from a table:
//
//   class Shapes : public com::Dispatched<com::Implements<IShapes>> {
//     const com::MemberTable& Members() const override {
//       static const com::MemberTable table{
//           com::Get(L"Liczba", &Shapes::get_Count),
//           com::Get(L"Element", &Shapes::Item).AsDefault(),
//           com::Put(L"Nazwa", &Shapes::put_Name),
//           com::Method(L"Wyczysc", [](Shapes& self) { self.items_.clear(); }),
//           com::Enumerator(&Shapes::get_NewEnum),
//       };
//       return table;
//     }
//   };
//
// A member is a member function, or a lambda that takes the object first. It either returns its result
// and raises its failures, or returns an HRESULT and takes a last out-pointer for the result, if it has
// one. Arguments are converted to the parameter types: bool, SHORT, LONG, enumerations, double, Money,
// DateTime, CString, TextView, interface pointers and Variant. A std::optional or a Variant may be left
// out (the Variant is then Missing), and a `Variant&` assigns to the caller's variable.
namespace com {

struct Member {
  // Also answers to DISPID_VALUE.
  Member AsDefault() && {
    fixed_id = DISPID_VALUE;
    return std::move(*this);
  }

  CString name;
  unsigned flags = 0;
  std::size_t parameter_count = 0;
  std::function<Variant(IDispatch&, std::span<Variant>)> call;
  std::optional<DISPID> fixed_id;
};

class MemberTable {
 public:
  MemberTable(std::initializer_list<Member> members);
  // The members of a base class and more; a member of the same name and kind replaces the inherited one.
  MemberTable(const MemberTable& inherited, std::initializer_list<Member> members);

  HRESULT Find(TextView name, DISPID* id) const;
  // Arguments given to a property that takes none go to the default member of its value, so that
  // `rs.Fields("a")` reads as expected; so does a value assigned to an indexed property without a Put.
  HRESULT Invoke(IDispatch& object, DISPID id, unsigned flags, std::span<Variant> args,
                 Variant* result) const;
  // The names, for documentation checks.
  std::vector<CString> Names() const;

 private:
  struct Accessors {
    std::optional<Member> get;
    std::optional<Member> put;
  };

  void Add(const Member& member);

  std::map<CString, DISPID, base::LessNoCase> ids_;
  std::map<DISPID, Accessors> members_;
  // The ids that DISPID_VALUE and DISPID_NEWENUM stand for.
  std::map<DISPID, DISPID> fixed_ids_;
};

// Adds IDispatch to `Base`, an object class.
template <class Base = Object>
class Dispatched : public Extends<Base, IDispatch> {
 public:
  using Extends<Base, IDispatch>::Extends;

  HRESULT GetIDsOfNames(TextView name, DISPID* id) override { return Members().Find(name, id); }
  HRESULT Invoke(DISPID id, unsigned flags, std::span<Variant> args, Variant* result) override {
    // The member may drop the caller's last reference.
    const Ptr<IDispatch> alive(this);
    return Members().Invoke(*this, id, flags, args, result);
  }

  virtual const MemberTable& Members() const = 0;
};

namespace detail {

template <class T>
inline constexpr bool kIsOptional = false;
template <class T>
inline constexpr bool kIsOptional<std::optional<T>> = true;

template <class T>
inline constexpr bool kIsOutPointer = std::is_pointer_v<T> && !std::is_const_v<std::remove_pointer_t<T>> &&
                                      !std::is_base_of_v<IUnknown, std::remove_pointer_t<T>>;

template <class T>
inline constexpr bool kIsPtr = false;
template <class T>
inline constexpr bool kIsPtr<Ptr<T>> = true;

template <class I>
Ptr<I> ObjectArgument(const Variant& value) {
  Require(value.IsObject(), DISP_E_TYPEMISMATCH);
  Ptr<I> object = value.Query<I>();
  Require(object || !value.object(), DISP_E_TYPEMISMATCH);
  return object;
}

// An owning value from which a parameter of type T is initialised.
template <class T>
auto ConvertArgument(const Variant& value) {
  if constexpr (std::is_same_v<T, Variant>) {
    return value;
  } else if constexpr (kIsOptional<T>) {
    return value.IsMissing() ? T() : T(ConvertArgument<typename T::value_type>(value));
  } else {
    Require(!value.IsMissing(), DISP_E_PARAMNOTOPTIONAL);
    if constexpr (std::is_same_v<T, bool>) {
      return value.ToBool();
    } else if constexpr (std::is_same_v<T, SHORT>) {
      return value.ToShort();
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
      return static_cast<T>(value.ToLong());
    } else if constexpr (std::is_same_v<T, double>) {
      return value.ToDouble();
    } else if constexpr (std::is_same_v<T, base::Money>) {
      return value.ToMoney();
    } else if constexpr (std::is_same_v<T, base::DateTime>) {
      return value.ToDate();
    } else if constexpr (std::is_same_v<T, CString> || std::is_same_v<T, TextView>) {
      return value.ToText();
    } else if constexpr (kIsPtr<T>) {
      return ObjectArgument<std::remove_pointer_t<decltype(T().get())>>(value);
    } else {
      return ObjectArgument<std::remove_pointer_t<T>>(value);
    }
  }
}

template <class Parameter>
decltype(auto) Argument(Variant& value) {
  if constexpr (std::is_same_v<Parameter, Variant&>) {
    return value.Target();
  } else {
    return ConvertArgument<std::remove_cvref_t<Parameter>>(value.Target());
  }
}

template <class Self, class Result, class... Parameters>
struct Signature {
  template <std::size_t I>
  using Parameter = std::tuple_element_t<I, std::tuple<Parameters...>>;
  using Last = std::tuple_element_t<sizeof...(Parameters), std::tuple<void, Parameters...>>;

  static constexpr bool kHasOut = std::is_same_v<Result, HRESULT> && kIsOutPointer<Last>;
  static constexpr std::size_t kArity = sizeof...(Parameters) - (kHasOut ? 1 : 0);

  // `args` has exactly kArity values.
  template <class Function, std::size_t... I>
  static Variant Call(const Function& function, IDispatch& object, [[maybe_unused]] std::span<Variant> args,
                      std::index_sequence<I...>) {
    auto& self = dynamic_cast<Self&>(object);
    if constexpr (kHasOut) {
      std::remove_pointer_t<Last> out{};
      Check(std::invoke(function, self, Argument<Parameter<I>>(args[I])..., &out));
      return Variant(std::move(out));
    } else if constexpr (std::is_same_v<Result, HRESULT>) {
      Check(std::invoke(function, self, Argument<Parameter<I>>(args[I])...));
      return {};
    } else if constexpr (std::is_void_v<Result>) {
      std::invoke(function, self, Argument<Parameter<I>>(args[I])...);
      return {};
    } else {
      return Variant(std::invoke(function, self, Argument<Parameter<I>>(args[I])...));
    }
  }
};

template <class R, class C, class... P>
Signature<C, R, P...> SignatureOf(R (C::*)(P...));
template <class R, class C, class... P>
Signature<C, R, P...> SignatureOf(R (C::*)(P...) const);
template <class R, class Lambda, class C, class... P>
Signature<C, R, P...> LambdaSignature(R (Lambda::*)(C&, P...) const);
template <class Lambda>
auto SignatureOf(Lambda) -> decltype(LambdaSignature(&Lambda::operator()));

template <class Function>
Member Bind(TextView name, unsigned flags, Function function) {
  using Bound = decltype(SignatureOf(function));
  return {CString(name), flags, Bound::kArity, [function](IDispatch& object, std::span<Variant> args) {
            return Bound::Call(function, object, args, std::make_index_sequence<Bound::kArity>());
          }};
}

}  // namespace detail

template <class Function>
Member Method(TextView name, Function function) {
  return detail::Bind(name, DISPATCH_METHOD, function);
}

template <class Function>
Member Get(TextView name, Function function) {
  return detail::Bind(name, DISPATCH_PROPERTYGET, function);
}

// The assigned value is the last parameter.
template <class Function>
Member Put(TextView name, Function function) {
  return detail::Bind(name, DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF, function);
}

// The member that answers a collection's IEnumVARIANT.
template <class Function>
Member Enumerator(Function function) {
  Member member = Get(L"_NewEnum", function);
  member.fixed_id = DISPID_NEWENUM;
  return member;
}

}  // namespace com
