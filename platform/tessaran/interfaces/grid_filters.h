#pragma once

#include "platform/tessaran/interfaces/data_factory.h"

// The named filters that the company keeps for one list.
struct IFlgGridFilters : com::Interface<"{6F2A8D46-D1B4-4150-AA71-A9AB15142349}"> {
  virtual HRESULT Init(IFlgDataFactory* factory) = 0;
  // A list is known by its kind, its module and its name; one without a name by its caption.
  virtual HRESULT SetList(TextView caption, LONG module_id, TextView name, TextView kind) = 0;
  // grf_Id and grf_Nazwa, in the order to show.
  virtual HRESULT GetFilters(_RecordsetPtr* filters) = 0;
  // An SQL condition over the list's tables. E_INVALIDARG for a filter that the list does not have.
  virtual HRESULT GetCondition(LONG filter_id, CString* condition) = 0;
};
