#pragma once

#include <optional>

#include "platform/tessaran/interfaces/data_factory.h"

// Some registries list one more element, without an id, that stands for whatever is assigned to no other. Its
// account is the collective account.
struct PseudoElement {
  TextView name;
  CString number;
};

// That of orders, cost centres and goods groups; nothing for other source kinds.
std::optional<PseudoElement> FixedPseudoElement(LONG source_kind);

// That of suppliers and customers has the number that the year's parameters give it, if they give one.
TextView OtherContractorsName(LONG source_kind);
std::optional<CString> KP_NumerPozostalychKontrahentow(IFlgDataFactory* factory, LONG year_id,
                                                       LONG source_kind);

// A SELECT of the pseudo-element's Id, Nazwa and Analityka; nothing when the source kind has none in that
// year.
std::optional<CString> KP_PseudoWiersz(IFlgDataFactory* factory, LONG year_id, LONG source_kind);
