#pragma once

#include <limits>

#include "module/api/registries/link_parameters.h"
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
//
// Linking and unlinking load the account themselves, so any object will do, and afterwards it holds that
// account. `host` is any interface of the instance. They work in the account's own fiscal year and in one
// transaction: the caller's, when one is open.
struct IKonto : com::Interface<"{EB9697CD-7B94-45A7-9966-4357654118D1}"> {
  // An empty link request for the user to fill in.
  virtual HRESULT get_ParametryPodlaczaniaKartotek(com::Ptr<IEdycjaParamKontKarotekowych>* editor) = 0;
  // Links one registry.
  virtual HRESULT PodlaczKP(IUnknown* host, LONG account_id, LONG registry_id, bool settlement,
                            bool show_progress) = 0;
  // Links a registry for each level that is a VT_I4. When the request is sound and linking fails all the
  // same, `report` names the link.
  virtual HRESULT PodlaczListeKartotek(IUnknown* host, LONG account_id, bool settlement,
                                       const Variant& level1, const Variant& level2, const Variant& level3,
                                       const Variant& level4, const Variant& level5, CString* report) = 0;
  // S_OK, or why nothing can be linked under the account.
  virtual HRESULT CzyPodlaczenieKPMozliwe(IUnknown* host, LONG account_id) = 0;
  // E_INVALIDARG for a request that its own check refuses.
  virtual HRESULT PodlaczKPEx(IUnknown* host, LONG account_id, IParamPodlaczaniaKontKarotekowych* request,
                              bool show_progress) = 0;
  // Removes the whole link, from the account under which it was made, and the accounts that it generated.
  // None of those may be in use.
  virtual HRESULT OdlaczKP(IUnknown* host, LONG account_id) = 0;

  // Set it before New to work in another year than the current one. A fetched account has its own.
  virtual HRESULT get_IdRokuObrotowego(LONG* year_id) = 0;
  virtual HRESULT put_IdRokuObrotowego(LONG year_id) = 0;
  // Lets Delete take a linked account or a registry account too.
  virtual HRESULT UsuwanieAnalityk() = 0;
};
