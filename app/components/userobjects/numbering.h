#pragma once

#include "module/api/userobjects/user_objects.h"
#include "platform/com/object.h"

namespace app {

// CLSID_FoNumbering, over sl_FormatNumeracji: a number is the format's pattern with its next number in place
// of "%n". kErrNoNumberingFormat for a format that does not exist.
class FoNumbering : public com::Implements<IFoNumbering> {
 public:
  // Counts the number as given; it lasts, or goes, with the transaction of the factory's active connection.
  HRESULT ReserveNumber(IFlgDataFactory* factory, IUnknown* host, LONG format_id, CString* number) override;
  HRESULT PredictNumber(IFlgDataFactory* factory, IUnknown* host, LONG format_id, CString* number) override;
};

// CLSID_FoDictionary, over sl_Slownik and sl_SlownikPozycja. Changing a dictionary takes the right to the
// dictionaries.
class FoDictionary : public com::Implements<IFoDictionary> {
 public:
  HRESULT CheckRights(IFlgItem* host, IFlgDataFactory* factory, LONG dictionary_id) override;
  HRESULT AddEntry(IFlgItem* host, IFlgDataFactory* factory, LONG dictionary_id, TextView name,
                   LONG* entry_id) override;
  // The chooser is this class; the list is the dictionary's id.
  HRESULT GetChooser(LONG dictionary_id, IUnknown* instance, GUID* chooser, Variant* list) override;
};

}  // namespace app
