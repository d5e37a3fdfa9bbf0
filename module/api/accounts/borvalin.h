#pragma once

#include "module/api/accounts/account_groups.h"
#include "module/api/accounts/lista_bledow.h"

struct _Connection;

// The generator of a fiscal year's chart. `host` is any interface of the instance.
//
// Each account is created as a user would create it, in the caller's transaction; without one, what was saved
// before a failure stays. An account whose registries cannot be linked stays unlinked and the work goes on.
// The Ex methods add a report of it to `errors`; the others give all reports as one text, empty when there is
// none.
struct IBorvalin : com::Interface<"{7CEC923A-28C1-436A-931B-83941E635604}"> {
  // From those accounts of the template that suit the company's legal form and its lines of activity.
  virtual HRESULT GenerujWzorcowy(IUnknown* host, LONG year_id, PKGrupa groups, CString* report) = 0;
  virtual HRESULT GenerujWzorcowyEx(IUnknown* host, LONG year_id, PKGrupa groups,
                                    IBledyGenerowaniaRokuObrotowego* errors) = 0;

  // From the chart and the parameters of a year that is read over `source`, which may lead to another
  // company. Registry accounts are never copied: `link_registries` has them generated anew, from those
  // registries that the target has too, and such a link keeps its settlements only with `keep_settlements`. A
  // source with faulty accounts is refused before anything is written, and `errors` then names them.
  virtual HRESULT GenerujNaPodstawie(IUnknown* host, _Connection* source, LONG source_year_id,
                                     LONG target_year_id, bool link_registries, bool keep_settlements,
                                     CString* report) = 0;
  virtual HRESULT GenerujNaPodstawieEx(IUnknown* host, _Connection* source, LONG source_year_id,
                                       LONG target_year_id, bool link_registries, bool keep_settlements,
                                       IBledyGenerowaniaRokuObrotowego* errors) = 0;
};
