#pragma once

#include "platform/com/unknown.h"

namespace app {

// CLSID_UrzadSkarbowy: a new tax office, an institution with its address, entered in its window. New takes
// the kind of institution as a number, a tax office when it is given none.
com::Ptr<IUnknown> MakeTaxOffice();

// CLSID_OsobaFizyczna: a new natural person whom the company names on its tax declarations, one of its
// partners, entered in its window.
com::Ptr<IUnknown> MakeDeclarationPerson();

}  // namespace app
