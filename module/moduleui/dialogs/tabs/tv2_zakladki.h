#pragma once

#include "platform/com/variant.h"

// The tabs of an open sheet, as scripts work with them. Indexes count from 0 and include the fixed pages; a
// negative position appends.
class _Tv2Zakladki {
 public:
  virtual ~_Tv2Zakladki() = default;

  // A tab that shows the IFlgControl of class `control`, made when the tab is first selected and then given
  // `init_object`; see CFlgOleControlPageBase.
  virtual HRESULT AddControlTab(IDispatch* init_object, const CLSID& control, TextView caption,
                                LONG position) = 0;
  // A tab that lists the rows of a query. kErrTabCaptionTooLong beyond 50 characters. Scripts pass
  // `parameters`, but no query takes any.
  virtual HRESULT AddGridTab(TextView name, TextView sql, const Variant& parameters, TextView caption,
                             LONG position) = 0;
  // Nothing happens for an index without a tab.
  virtual HRESULT RemoveTab(LONG index) = 0;
  virtual HRESULT GetActiveTab(LONG* index) = 0;
  // E_INVALIDARG for an index without a tab.
  virtual HRESULT SetActiveTab(LONG index) = 0;
  virtual HRESULT GetTabCount(LONG* count) = 0;

  // Saves the user's filters of the grid tabs that have been shown. Failures are raised.
  virtual void SaveGridLayouts() = 0;
  // For the sheet, at its end: saves the layouts and takes the added tabs away.
  virtual void Close() = 0;
};
