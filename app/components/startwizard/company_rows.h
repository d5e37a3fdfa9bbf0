#pragma once

#include "platform/com/unknown.h"

namespace app {

// CLSID_WprowadzanieTelefonu: enters the phones of an address of the company object, in a small window.
com::Ptr<IUnknown> MakePhoneEntry();

// CLSID_MetodaRozliczeniaVat: enters the company object's methods of settling VAT and VAT-UE, each from a
// quarter on, in a small window. No entry may start in a period that a declaration already covers, nor be
// changed or deleted once one covers it, and a quarter has one method at most.
com::Ptr<IUnknown> MakeVatMethods();

}  // namespace app
