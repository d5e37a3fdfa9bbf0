#pragma once

#include "platform/com/unknown.h"

// CLSID_HasloUzytkownika: turns the password typed for a user into the form that uz_Haslo keeps, and that
// form into what a password field shows. The stored form is a salted, slow hash, from which the password
// cannot be had back, so the field shows a placeholder that turns into that same stored form again. The empty
// password is stored as the empty text: the user then has none. The flag is 1; any other gives E_INVALIDARG.
struct IHasloUzytkownika : com::Interface<"{FABBBE06-1F2B-43DA-B379-9B0EAE3BBF09}"> {
  virtual HRESULT StoredForm(TextView typed, LONG flag, CString* stored) = 0;
  virtual HRESULT ShownForm(TextView stored, LONG flag, CString* shown) = 0;
};
