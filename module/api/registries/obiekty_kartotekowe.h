#pragma once

#include "module/api/accounts/chart_source.h"

struct IObiektyKartotekowe {
  virtual ~IObiektyKartotekowe() = default;

  // The name that the element's accounts get in that year. Any failure is false and an empty name.
  virtual bool NazwaObiektuKartotekowego(LONG year_id, LONG registry_id, LONG element_id,
                                         CString& name) const = 0;
};

class CObiektyKartotekowe : public IObiektyKartotekowe, public ChartSource {
 public:
  bool NazwaObiektuKartotekowego(LONG year_id, LONG registry_id, LONG element_id,
                                 CString& name) const override;
};

using CObiektyKartotekoweImpl_Typed = OverDataFactory<CObiektyKartotekowe>;
using CObiektyKartotekoweFromRtInstance = OverRunningInstance<CObiektyKartotekowe>;
