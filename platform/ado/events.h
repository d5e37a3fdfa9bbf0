#pragma once

#include "platform/ado/ado.h"
#include "platform/com/object.h"

// What a recordset tells the sinks connected to it (see com::EventConnection). Events come after the
// change and cannot cancel it; a sink's result is ignored. Changes made directly in the row store are
// not announced.
struct RecordsetEvents : com::Interface<"{00000266-0000-0010-8000-00AA006D2EA4}"> {
  // A value of the current row was assigned, through this recordset or a clone.
  virtual HRESULT FieldChangeComplete(Field* field, _Recordset* recordset) = 0;
  // A row was added, updated or deleted, or its edit was cancelled, through this recordset or a clone.
  virtual HRESULT RecordChangeComplete(EventReasonEnum reason, _Recordset* recordset) = 0;
  // Any row may be different: after Requery, Close, CancelBatch (adRsnUndoUpdate) or a new filter or
  // sort (adRsnRequery).
  virtual HRESULT RecordsetChangeComplete(EventReasonEnum reason, _Recordset* recordset) = 0;
  virtual HRESULT MoveComplete(_Recordset* recordset) = 0;
};

namespace ado {

// A sink that ignores every event: derive from it and override what you want to hear.
class RecordsetSink : public com::Implements<RecordsetEvents> {
 public:
  HRESULT FieldChangeComplete(Field*, _Recordset*) override { return S_OK; }
  HRESULT RecordChangeComplete(EventReasonEnum, _Recordset*) override { return S_OK; }
  HRESULT RecordsetChangeComplete(EventReasonEnum, _Recordset*) override { return S_OK; }
  HRESULT MoveComplete(_Recordset*) override { return S_OK; }
};

}  // namespace ado
