#pragma once

#include "platform/com/variant.h"
#include "platform/ui/window_handle.h"

// How the data objects of registry elements get their analytic numbers and their accounts.
//
// `host` is any interface of the instance. `registry_key` is a source kind or the id of an own registry;
// where an element is named, kSourceOwnElements stands for that element's registry. An unknown key is E_FAIL.
// Where analytic numbers are managed by the head office of a sales network, every method but
// ElementyKartoteki does nothing and answers S_FALSE.
struct INadawanieAnalityk : com::Interface<"{46BBECF6-60FC-45EC-9D66-E27D92D20DCB}"> {
  // Proposes a number; nothing is reserved. The company's parameters decide whether gaps are filled.
  virtual HRESULT Nadaj(IUnknown* host, LONG registry_key, CString* analytic) = 0;
  // Gives the element the proposed number and saves it. kErrOneTimeContractor for one who gets none.
  virtual HRESULT NadajAnalitykeAutomatycznie(IUnknown* host, LONG registry_key, const Variant& element_id,
                                              bool in_open_transaction) = 0;
  // Lets the user number the element, whose account is to stand under `account`; kErrNumberingCancelled when
  // he backs out.
  virtual HRESULT NadajAnalitykeUI(IUnknown* host, TextView account, LONG registry_key,
                                   const Variant& element_id, HWND parent) = 0;
  // Whether any account of the element has postings, in any year.
  virtual HRESULT SaZapisy(IUnknown* host, LONG registry_key, LONG element_id, bool* has_entries) = 0;
  // The chart blocks none of the element's fields, so the last three are always false.
  virtual HRESULT SaZapisyEx(IUnknown* host, LONG registry_key, LONG element_id, bool* has_entries,
                             bool* block1, bool* block2, bool* block3) = 0;
  // Trims and upper-cases a number, and pads it with zeros to the source kind's length.
  virtual HRESULT Uzupelnij(LONG source_kind, TextView analytic, CString* completed) = 0;

  // `element` is the element's data object: its main row gives the id, and that row as it was loaded gives
  // the former number. Both work in the caller's transaction. For a save, once the rows are written. An empty
  // number takes the element's accounts away.
  virtual HRESULT SynchBorvalin(IUnknown* host, IUnknown* element, TextView analytic, LONG registry_key) = 0;
  // For a delete, while the rows are still there.
  virtual HRESULT SynchOnDeleteBorvalin(IUnknown* host, IUnknown* element, LONG registry_key) = 0;

  // Shows the elements of a registry; `shown` is the choice that the window's filter starts with.
  virtual HRESULT ElementyKartoteki(IUnknown* host, LONG registry_id, LONG shown) = 0;
};

// The same object answers this, for the validation of elements.
struct IAnalyticNumberCheck : com::Interface<"{5E2094F2-F765-4889-9787-C2411CEE840F}"> {
  // Completes a typed number to the registry's length. `objection` says why the element cannot have it, and
  // is empty when it can. An element that is not stored yet has an id below 1.
  virtual HRESULT CheckNumber(IUnknown* host, LONG registry_key, LONG element_id, CString* analytic,
                              CString* objection) = 0;
};

// What the numbering asks of an element's data object.
struct INumberedElement : com::Interface<"{B8BFA69F-D2E6-4BAA-B9AB-8E35CFFBC1F0}"> {
  // `role` is kSourceSuppliers or kSourceCustomers for a contractor, who has two numbers, and otherwise Null.
  virtual HRESULT SetAnalyticNumber(TextView analytic, const Variant& role) = 0;
};

// `kh_Rodzaj`
enum ContractorKind : LONG { kContractorBoth, kContractorSupplier, kContractorCustomer };

struct IContractor : com::Interface<"{94608A27-31B6-46E2-A6D0-D1B8E09DEDE1}"> {
  virtual HRESULT get_Kind(ContractorKind* kind) = 0;
  virtual HRESULT put_Kind(ContractorKind kind) = 0;
};
