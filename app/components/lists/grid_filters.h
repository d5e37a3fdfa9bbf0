#pragma once

#include "platform/com/object.h"
#include "platform/tessaran/interfaces/grid_filters.h"

namespace app {

// Reads the filters of a list from gr_Filtr.
class GridFilters : public com::Implements<IFlgGridFilters> {
 public:
  HRESULT Init(IFlgDataFactory* factory) override;
  HRESULT SetList(TextView caption, LONG module_id, TextView name, TextView kind) override;
  HRESULT GetFilters(_RecordsetPtr* filters) override;
  HRESULT GetCondition(LONG filter_id, CString* condition) override;

 private:
  // Raises E_UNEXPECTED before Init and SetList.
  _ConnectionPtr Connection() const;

  com::Ptr<IFlgDataFactory> factory_;
  // Picks the list's rows.
  CString of_list_;
};

}  // namespace app
