#pragma once

#include "platform/com/variant.h"

namespace app {

// Whether a Polish tax number (NIP) has its ten digits and the right check digit: the first nine weighed by
// 6 5 7 2 3 4 5 6 7, summed, modulo 11. A remainder of 10 makes no valid number. Spaces and dashes between
// the digits and a leading "PL" are allowed.
bool IsValidNip(TextView text);

// Whether the number is to be checked as Polish: it bears no other country's letters, and the element's
// country, where it has one, is Poland.
bool IsPolishTaxNumber(TextView text, const Variant& country);

// Whether a Polish bank account number (NRB) is whole: 26 digits, or "PL" and them as an IBAN, with spaces
// allowed between them, whose two check digits make the number, read as an IBAN, 1 modulo 97.
bool IsValidNrb(TextView text);
// Whether it is meant as a Polish number: it holds no letters but a leading "PL".
bool IsPolishAccountNumber(TextView text);

}  // namespace app
