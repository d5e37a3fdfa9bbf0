#pragma once

#include "platform/ado/ado.h"
#include "platform/tessaran/interfaces/window.h"

struct IFlgTv2Events;

// A list of objects from which the user picks. The first column of its rows is the object's id.
struct IFlgList : com::Interface<"{F78A0F29-1471-430F-A254-E692A913BD7E}"> {
  virtual HRESULT GetList(_RecordsetPtr* rows) = 0;
  // Comes first. `instance` is any interface of the host; what `context` means is up to the class.
  virtual HRESULT Init(IUnknown* instance, const Variant& context) = 0;
};

// A type-ahead list: the objects that match what has been typed.
struct IFlgInstynkt : com::Interface<"{CF7527FC-277F-454F-B587-B5F1AE0B6FAA}", IFlgList> {
  // The index of the column that names an object. The column after it, if there is one, describes it.
  virtual HRESULT get_TextColumn(LONG* column) = 0;
  // Reads the list anew. With `most` 0 the class decides how many rows it gives.
  virtual HRESULT Open(TextView typed, LONG most) = 0;
};

// A look-up. After IFlgView::Show its list holds what the user chose, in the columns ID and Nazwa.
struct IFlgLookup : com::Interface<"{59ACC534-D84E-4F4A-95F9-02A67673A970}", IFlgList> {
  // The text that the look-up's window starts searching for.
  virtual HRESULT get_SearchText(CString* text) = 0;
  virtual HRESULT put_SearchText(TextView text) = 0;
  // Who hears, and may stop, the opening of the window, the choice and the closing. `value` is handed to
  // the first of those events.
  virtual HRESULT SetShowHook(IFlgTv2Events* hook, LONG value) = 0;
};

// When the parent of IFlgView::Show answers this, a look-up stays open and reports each choice as it is made.
struct IFlgLookupCallback : com::Interface<"{BD66CD64-B09C-4155-AE04-D33424398EA1}"> {
  // The look-up's list, standing on the chosen row.
  virtual HRESULT OnChosen(_Recordset* list) = 0;
};

// An object that is shown in a modal window.
struct IFlgView : com::Interface<"{C54C5FBB-1C7E-42BD-9691-F49E371B2A3B}", IFlgWnd> {
  // `parent` may be null or lack IOleWindow. S_FALSE when the user gave up.
  virtual HRESULT Show(IUnknown* parent) = 0;
};
