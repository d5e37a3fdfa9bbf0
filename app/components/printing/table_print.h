#pragma once

#include <map>

#include "module/api/openingbalance/components.h"
#include "platform/com/object.h"

namespace app {

// CLSID_Wydruk. A kind that it has no layout for prints every column of its first data source, under the
// column's name.
class TablePrint final : public com::Implements<IWydruk> {
 public:
  HRESULT UstawRodzaj(LONG kind) override;
  HRESULT DodajZrodloDanych(_Recordset* rows, TextView name, TextView filter) override;
  HRESULT UstawParametr(TextView name, const Variant& value) override;
  HRESULT UstawInstancje(IFlgInstance* instance) override;
  HRESULT Drukuj() override;

 private:
  struct Source {
    CString name;
    _RecordsetPtr rows;
    CString filter;
  };

  CString Parameter(TextView name) const;

  LONG kind_ = 0;
  std::vector<Source> sources_;
  std::map<CString, Variant> parameters_;
  com::Ptr<IFlgInstance> instance_;
};

}  // namespace app
