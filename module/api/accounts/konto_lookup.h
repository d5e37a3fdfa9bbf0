#pragma once

#include "platform/com/variant.h"

// IKontoLookup's Typ: which accounts may be chosen. The whole chart is listed whatever the kind, and a kind
// not named here lets any one account be chosen.
inline constexpr LONG kLookupNothing = 0;  // no window is shown
inline constexpr LONG kLookupAnyAccount = 1;
inline constexpr LONG kLookupPostingAccount = 2;  // only an account of the last level

// FiltrTyp is an AccountKind and FiltrPoziom a level, 0 being the synthetic accounts. This value lifts
// either.
inline constexpr LONG kAccountFilterAll = -2;

// FiltrKartotekowe: what becomes of the accounts generated from registries. Other values show them.
inline constexpr LONG kRegistryAccountsHidden = 0;
inline constexpr LONG kRegistryAccountsShown = 1;
inline constexpr LONG kRegistryAccountsOnly = 2;

// What the account look-up offers. The object is also an IFlgLookup, whose list gives the id and the number
// of each chosen account, and an IFlgView. The context of its Init may be a Typ or another IKontoLookup to
// take the kind, the year, the condition and AllowEditDekret from. A null out-argument is E_INVALIDARG.
struct IKontoLookup : com::Interface<"{7A9F7549-974B-4B35-90AC-0F6D35DE367D}"> {
  virtual HRESULT get_Typ(LONG* kind) = 0;
  virtual HRESULT put_Typ(LONG kind) = 0;
  // 0 makes IFlgView::Show take the current year.
  virtual HRESULT get_IdRokuObrotowego(LONG* year_id) = 0;
  virtual HRESULT put_IdRokuObrotowego(LONG year_id) = 0;
  // An SQL condition on pk_Borvalin. It is run as it stands.
  virtual HRESULT get_ExtraSqlWhere(CString* condition) = 0;
  virtual HRESULT put_ExtraSqlWhere(TextView condition) = 0;
  // Only kept for the caller.
  virtual HRESULT get_DomyslneKonto(CString* number) = 0;
  virtual HRESULT put_DomyslneKonto(TextView number) = 0;
  // For scripts: lets the user choose several accounts, starting with the filters below. Answers IDOK or
  // IDCANCEL.
  virtual HRESULT DisplayQXA() = 0;
  virtual HRESULT get_FiltrTyp(LONG* kind) = 0;
  virtual HRESULT put_FiltrTyp(LONG kind) = 0;
  virtual HRESULT get_FiltrPoziom(LONG* level) = 0;
  virtual HRESULT put_FiltrPoziom(LONG level) = 0;
  virtual HRESULT get_FiltrKartotekowe(LONG* choice) = 0;
  virtual HRESULT put_FiltrKartotekowe(LONG choice) = 0;
  // Whether the informer that is opened from the window may edit.
  virtual HRESULT get_AllowEditDekret(bool* allow) = 0;
  virtual HRESULT put_AllowEditDekret(bool allow) = 0;
};

// Marks the type-ahead list of accounts, which is an IFlgInstynkt and an IFlgText.
struct IKontoInstynkt : com::Interface<"{8F0852CE-6506-4731-AF79-EF23CA76AA21}"> {};

// The informer of one account, which IFlgView::Show then opens.
struct IKontoInformator : com::Interface<"{2A453746-A6FD-478B-93B7-6445E814F0D0}"> {
  virtual HRESULT put_IdKonta(LONG account_id) = 0;
  // The period of the postings and the day of the balance. What is no date stands for the start or the end of
  // the account's fiscal year.
  virtual HRESULT UstawDaty(const Variant& from, const Variant& to, const Variant& as_of) = 0;
  virtual HRESULT put_AllowEdit(bool allow) = 0;
};
