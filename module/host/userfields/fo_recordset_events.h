#pragma once

#include "module/host/userfields/fo_helper.h"
#include "platform/ado/events.h"
#include "platform/com/connection_point.h"

// Hears the changes of one watched table's recordset of a host and, while it is enabled, tells every field of
// every attached definition the table and the column. It starts disabled. What a field raises is dropped: the
// change has been made, and ADO has nobody to tell. The recordset holds the sink until Disconnect.
class CFactoryObjRecordsetEvents : public ado::RecordsetSink {
 public:
  // `helper` outlives the connection.
  CFactoryObjRecordsetEvents(_Recordset* rs, TextView table, const CFoHelper& helper)
      : rs_(rs), table_(table), helper_(&helper) {}

  void SetEnabled(bool enabled) { enabled_ = enabled; }
  void Disconnect();

  HRESULT FieldChangeComplete(Field* field, _Recordset* rs) override;

 private:
  // A recordset without events leaves the sink deaf.
  void FinalConstruct() override;

  _RecordsetPtr rs_;
  CString table_;
  const CFoHelper* helper_;
  bool enabled_ = false;
  std::optional<com::EventConnection> connection_;
};
