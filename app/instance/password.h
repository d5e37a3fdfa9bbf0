#pragma once

#include "platform/base/types.h"

// How uz_Haslo keeps a password: the empty text for none, else a salted Argon2id hash in libsodium's
// encoding, from which the password cannot be had back.
namespace app {

// Raises E_OUTOFMEMORY when the hash cannot be made.
CString HashPassword(TextView password);
// Whether the text is a stored form that HashPassword makes of a password that is not empty.
bool IsPasswordHash(TextView stored);
// Whether `password` is the one that `stored` keeps. A stored form that is no hash of ours matches nothing.
bool MatchesPassword(TextView stored, TextView password);

}  // namespace app
