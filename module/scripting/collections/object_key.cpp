#include "module/scripting/collections/object_key.h"

#include "module/api/scripting/object.h"
#include "module/host/sql/ado_komenda.h"
#include "platform/ado/rows_on_hand.h"
#include "platform/tessaran/interfaces/data.h"
#include "platform/tessaran/sql.h"

namespace {

constexpr LONG kTextKeySize = 500;
// How many default members may stand between a key and its value.
constexpr int kMaxDepth = 16;

bool IsIdNumber(const Variant& key) { return key.vt() == VT_I2 || key.vt() == VT_I4 || key.vt() == VT_I8; }

Variant IdOfDataObject(IUnknown* object) {
  Variant id;
  com::Check(com::Demand<IFlgData>(object)->GetCtx(&id));
  return id;
}

}  // namespace

Variant QXAKluczObiektu::Resolve(const Variant& key, int depth) const {
  if (key.vt() == VT_BSTR) return IdOfText(key.text());
  if (key.vt() == VT_DISPATCH) return IdOfScriptObject(key.Query<IDispatch>(), depth);
  if (key.vt() == VT_UNKNOWN) return IdOfDataObject(key.object());
  if (id_column_.empty() || table_.empty()) return IsIdNumber(key) ? key.ChangeType(VT_I4) : Variant::Null();
  return IsIdNumber(key) ? ExistingId(key) : Variant();
}

Variant QXAKluczObiektu::IdOfText(const CString& text) const {
  if (text_lookup_.empty() || !connection_) {
    throw _com_error(E_UNEXPECTED,
                     L"Tego klucza nie można odczytać. Zamiast pola podaj jego wartość (Value).");
  }
  const _CommandPtr command = ado::NewCommand(connection_, text_lookup_, adCmdStoredProc);
  command->PutCommandTimeout(connection_->GetCommandTimeout());
  command->AppendParameter(L"Input", adVarChar, adParamInput, kTextKeySize, text);
  const _ParameterPtr id = command->AppendParameter(L"Output", adInteger, adParamOutput, sizeof(LONG));
  command->ExecuteNoRecords();
  return id->GetValue();
}

Variant QXAKluczObiektu::IdOfScriptObject(IDispatch* object, int depth) const {
  com::Require(object, E_POINTER);
  if (depth == kMaxDepth) throw _com_error(E_INVALIDARG, L"Obiekt podany jako klucz nie ma wartości.");
  Variant value;
  if (SUCCEEDED(object->Invoke(DISPID_VALUE, DISPATCH_PROPERTYGET, {}, &value)))
    return Resolve(value, depth + 1);

  com::Ptr<IUnknown> data_object;
  com::Check(com::Demand<QXE::IObject>(object)->GetInnerObject(&data_object));
  return IdOfDataObject(data_object);
}

Variant QXAKluczObiektu::ExistingId(const Variant& number) const {
  if (!std::in_range<LONG>(number.ToInt64())) return {};
  const LONG id = number.ToLong();
  // A walk has read it in this snapshot or transaction, where counting would find it too.
  if (ado::RowIsOnHand(connection_, table_, id_column_, id)) return id;
  const Variant count =
      CAdoKomenda(connection_)
          .Wykonaj(SqlText(L"SELECT ? = count( *) FROM %ls WHERE %ls = %ld ", table_, id_column_, id));
  return count.LongOr(0) > 0 ? Variant(id) : Variant();
}
