#pragma once

#include "platform/base/types.h"

// The checks of the numbers that a Polish company is known by. Each takes the number as a user types it:
// blanks and dashes between the digits are allowed, and so is a leading "PL" where the number may bear one.
// An empty text is no number and fails, but for the postal code, which an address may lack.

// A tax number (NIP): ten digits, the first nine weighed by 6 5 7 2 3 4 5 6 7 and summed; the sum modulo 11
// is the last digit. A remainder of 10 makes no valid number.
bool PoprawnyNIP(TextView text);

// A statistical number (REGON): nine digits weighed by 8 9 2 3 4 5 6 7, or fourteen weighed by
// 2 4 8 5 0 9 7 3 6 1 2 4 8; the sum modulo 11, with 10 counting as 0, is the last digit.
bool PoprawnyREGON(TextView text);

// A postal code: two digits, a dash and three digits. `flags` is for other countries' forms; 0 is Poland's.
bool PoprawnyKodPocztowy(TextView text, LONG flags = 0);

// A bank account number (NRB): 26 digits whose first two check the other 24 as IBAN does, with the
// country code PL; the IBAN form "PL" followed by the 26 digits is accepted too.
bool PoprawnyNumerRachunku(TextView text);

// The 26 digits of an account number grouped as they are printed: "61 1090 1014 0000 0712 1981 2874", after
// "PL" in the IBAN form. A text that is not such a number comes back as it stands.
CString FormatNumerRachunku(TextView text, bool iban);
