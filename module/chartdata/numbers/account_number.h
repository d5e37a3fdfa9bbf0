#pragma once

#include <optional>

#include "module/api/accounts/konto.h"

// An account number is three letters or digits, and then any segments, each after a dash: 201-2-00015.
inline constexpr std::size_t kSyntheticNumberLength = 3;
inline constexpr std::size_t kMaxAccountNumberLength = 50;

// S_OK or kErrInvalidAccountNumber. An empty segment passes the second.
HRESULT Konto_SprawdzNumer(TextView number);
HRESULT Konto_SprawdzSegment(TextView segment);

// The last segment; all of a synthetic account's number.
CString Konto_AnalitykaZNumeru(TextView number);
// Nothing for a synthetic account.
std::optional<CString> Konto_PodajNumerRodzica(TextView number);
// The number with another last segment. Raises kErrNumberHasNoParent for a synthetic account.
CString Konto_ZmienAnalityke(TextView number, TextView analytic);

// The condition that `column` holds a number below `number`: one that begins with it and a dash, compared as
// the database compares texts, the way LIKE 'number-%' matches with the wildcards taken literally. It is a
// range, which an index answers without matching each row.
CString SqlNumbersBelow(TextView column, TextView number);

struct AccountKindFlags {
  bool wynikowe = false;
  bool bilansowe = false;
  bool pozabilansowe = false;
};

AccountKind Konto_TypZFlag(const AccountKindFlags& flags);
// Nothing for a code that is none of the four kinds.
std::optional<AccountKindFlags> Konto_FlagiZTypu(LONG kind);
