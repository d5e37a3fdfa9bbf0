#pragma once

#include "platform/com/variant.h"

// The windows in which the settlement documents of one account and side of an opening balance are seen and
// changed. The component of IRozrachunkiBO offers them beside its data; the balance's editor calls them
// for a settlement account that stands for an object of a registry.
//
// Every call names the account by its number and key, the kind of the object (1 contractor, 2 employee,
// 3 office, 4 other partner), the object's id and the side (kStronaWn or kStronaMa). The changes stay with
// the component until the balance is saved.

// The account is no settlement account of a registry's object.
inline constexpr HRESULT kErrBOKontoNieRozrachunkowe = com::Code(0x8004114E);
// The registry of the account's object keeps no settlements.
inline constexpr HRESULT kErrBORodzajObiektuNieobslugiwany = com::Code(0x8004114D);
// Refusals of clearing an account's documents, after which the editor goes on with the next account.
inline constexpr HRESULT kErrBORozrachunkiRozliczone = com::Code(0x80040F51);
inline constexpr HRESULT kErrBORozrachunekWNastepnymRoku = com::Code(0x80041345);
inline constexpr HRESULT kErrBOBrakRozrachunkow = com::Code(0x800411B4);

struct IRozrachunkiKontaBO : com::Interface<"{7B0E54A2-3C1D-4F0B-9E5A-2D6C8F1A0B37}"> {
  // Lets the user change the documents in a window. An `amount` handed in as VT_CY is the side's amount as
  // the user typed it: the first document added there is offered what that lacks of the documents' sum.
  // When they were changed, `amount` holds the side's new PLN sum (VT_CY); otherwise it is empty. S_FALSE
  // when the user cancelled.
  virtual HRESULT EdytujRozrachunkiKonta(const Variant& account, const Variant& key, const Variant& kind,
                                         const Variant& object_id, LONG side, const Variant& object_type,
                                         Variant* amount) = 0;
  // Only shows them.
  virtual HRESULT PokazRozrachunkiKonta(const Variant& account, const Variant& key, const Variant& kind,
                                        const Variant& object_id, LONG side) = 0;
  // Takes every document of the side out of the balance without a window: those made in it are removed, the
  // others detached. kErrBORozrachunkiRozliczone when one of them is settled already, which stays.
  virtual HRESULT UsunRozrachunkiKonta(const Variant& account, const Variant& key, const Variant& kind,
                                       const Variant& object_id, LONG side, const Variant& object_type,
                                       Variant* result) = 0;
};
