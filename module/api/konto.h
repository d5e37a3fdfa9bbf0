#pragma once

#include <limits>

#include "platform/com/variant.h"

// What the three kind flags of an account say together.
enum AccountKind : LONG {
  kAccountWithoutKind = std::numeric_limits<LONG>::min(),
  kAccountBalance = 1,
  kAccountResult = 2,
  kAccountBalanceAndResult = 3,
  kAccountOffBalance = 4,
};

// IKontoParam's Typ: where a new account goes in relation to the account that Parent names.
inline constexpr LONG kNewSynthetic = 0;
inline constexpr LONG kNewOnSameLevel = 1;
inline constexpr LONG kNewOnNextLevel = 2;

// What a new account is to be; it is passed to IFlgItem::New. Nothing is checked until then.
struct IKontoParam : com::Interface<"{F46A4960-2B6C-44E0-A4C5-90821E5A6C8D}"> {
  virtual HRESULT get_Typ(LONG* placement) = 0;
  virtual HRESULT put_Typ(LONG placement) = 0;
  // An account's id or its number.
  virtual HRESULT get_Parent(Variant* parent) = 0;
  virtual HRESULT put_Parent(const Variant& parent) = 0;
  // Whether a parent that belongs to a registry is refused.
  virtual HRESULT get_SprawdzajKartotekowe(bool* check) = 0;
  virtual HRESULT put_SprawdzajKartotekowe(bool check) = 0;
  // A whole number, from which Typ and Parent then follow.
  virtual HRESULT get_NrKonta(CString* number) = 0;
  virtual HRESULT put_NrKonta(TextView number) = 0;
  // Exactly 1 adds a new synthetic account to the classification.
  virtual HRESULT get_DodajDoKlasyfikacjiKont(LONG* add) = 0;
  virtual HRESULT put_DodajDoKlasyfikacjiKont(LONG add) = 0;
};

// The account data object, beside the interfaces that all data objects have.
struct IKonto : com::Interface<"{EB9697CD-7B94-45A7-9966-4357654118D1}"> {
  // Set it before New to work in another year than the current one.
  virtual HRESULT get_IdRokuObrotowego(LONG* year_id) = 0;
  virtual HRESULT put_IdRokuObrotowego(LONG year_id) = 0;
};
