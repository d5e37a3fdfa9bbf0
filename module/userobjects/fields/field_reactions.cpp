// How a field follows the changes of the fields that its SQL names, and what its link runs.

#include <initializer_list>

#include "module/host/userfields/fo_definition.h"
#include "module/host/userfields/pola_wlasne.h"
#include "module/userobjects/fields/field_common.h"
#include "platform/base/format.h"
#include "platform/base/scope_exit.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/reporting/tip_msg_box.h"
#include "platform/tessaran/sql.h"
#include "platform/ui/window.h"

namespace {

// Whether one of the text's braces opens the pieces given, in order, followed by one of `ends`. Every change
// of a host's column or of a field asks every field, so the text is looked through in place.
bool NamesInBraces(TextView text, std::initializer_list<TextView> pieces, TextView ends) {
  for (auto open = text.find(L'{'); open != TextView::npos; open = text.find(L'{', open + 1)) {
    TextView rest = text.substr(open + 1);
    bool matches = true;
    for (const TextView piece : pieces) {
      if (!rest.starts_with(piece)) {
        matches = false;
        break;
      }
      rest.remove_prefix(piece.size());
    }
    if (matches && !rest.empty() && ends.find(rest.front()) != TextView::npos) return true;
  }
  return false;
}

// A reference to a field, whole or to one of its rows.
bool NamesField(TextView text, TextView field) { return NamesInBraces(text, {field}, L"}["); }

bool NamesColumn(TextView text, TextView table, TextView column) {
  return NamesInBraces(text, {table, L".", column}, L"}");
}

// The database's own answers to a statement that it will not run as it stands: its errors, its broken
// constraints, its overflows and its time-outs. Anything else, a lost connection first, is no answer at all.
bool IsRefusedByDatabase(HRESULT hr) {
  const auto code = static_cast<std::uint32_t>(hr);
  return (code & 0xFFFFFF00u) == 0x80040E00u;
}

}  // namespace

void CFactoryObjectFieldCommon::React(IFoObject* object, bool list_changed, bool value_changed) {
  if (list_changed) RefreshList();
  if (value_changed) Recompute(object);
}

void CFactoryObjectFieldCommon::OnFieldChanged(IFoObject* object, TextView field) {
  if (!FollowsChanges()) return;
  const auto* select = HasChoiceMark() ? SelectPart() : nullptr;
  React(object, select && NamesField(select->GetWarunekSql(), field),
        NamesField(attributes().wyliczanie_sql, field));
}

void CFactoryObjectFieldCommon::OnHostFieldChanged(IFoObject* object, TextView table, TextView column) {
  if (!FollowsChanges()) return;
  const auto* select = HasChoiceMark() ? SelectPart() : nullptr;
  React(object, select && NamesColumn(select->GetWarunekSql(), table, column),
        NamesColumn(attributes().wyliczanie_sql, table, column));
}

void CFactoryObjectFieldCommon::OnEvent(IFoObject* object, LONG events) {
  if (!FollowsChanges()) return;
  const bool matches = EventsMatch(attributes().wyliczanie_sql_zdarzenie, events);
  React(object, HasChoiceMark() && matches, matches);
}

void CFactoryObjectFieldCommon::OnDialogLoaded(IFoObject* /*object*/) {
  if (OwnerKind() == DefinitionKind::kAttached && HasChoiceMark() && parameters_.refers_to_main_object())
    RefreshList();
}

void CFactoryObjectFieldCommon::Recompute(IFoObject* object) {
  if (recomputing_ || attributes().wyliczanie_sql.empty() || !object) return;
  const com::Ptr<IFoObject> kept = object;
  recomputing_ = true;
  const base::ScopeExit done([this] { recomputing_ = false; });
  CString sql = attributes().wyliczanie_sql;
  parameters_.PodstawParametry(kept, sql);
  if (!Evaluate(kept, sql)) return;
  RefreshValue();
  if (owner_) owner_->NotifyFieldChanged(kept, attributes().nazwa);
  com::Check(kept->OnComputedValueChanged());
}

// A computation whose SQL the database refuses changes nothing and says nothing, as one that gives no row.
// One that could not be made at all, as on a lost connection, leaves a value that no longer follows what it
// names: the failure is raised, and the object owes the computation until it is made.
bool CFactoryObjectFieldCommon::Evaluate(IFoObject* object, const CString& sql) {
  // In a save, where the rows written before may still wait for their answers, their failure is the save's,
  // raised here, and would otherwise be taken for the database's refusal of the computation.
  const _ConnectionPtr connection = CRtInstance::GetConnectionSelect();
  const std::shared_ptr<void> users_work = HoldUsersWork(connection);
  bool changed = false;
  const HRESULT hr = com::Guarded([&] {
    const _CommandPtr command = ado::NewCommand(connection);
    CString text;
    if (const auto main = com::Query<IFlgPolaWlasne>(object))
      com::Check(main->PrepareCommand(command, &text));
    command->PutCommandText(text + sql);
    const _RecordsetPtr result = command->Execute();
    if (!result || !result->IsOpen() || result->GetRecordCount() <= 0) return;
    const Variant before = ReadValue(object);
    WriteValue(object, result->GetValue(0));
    changed = ReadValue(object) != before;
  });
  const bool made = SUCCEEDED(hr) || IsRefusedByDatabase(hr);
  com::Check(object->SetComputationOwed(attributes().nazwa, !made));
  if (!made) com::Raise(hr);
  return changed;
}

bool CFactoryObjectFieldCommon::OnLinkClicked(IFoObject* object, TextView sql) {
  if (!FollowsChanges() || !RunLink(sql)) return false;
  if (owner_) owner_->NotifyFieldChanged(object, attributes().nazwa);
  return true;
}

bool CFactoryObjectFieldCommon::RunLink(TextView sql) {
  const _ConnectionPtr connection = CRtInstance::GetConnection();
  HWND control =
      dialog_wnd_ && dialog_wnd_->IsWindow() ? dialog_wnd_->GetDlgItem(GetAltControlId()) : nullptr;
  if (!sql.empty()) {
    const HRESULT hr = com::Guarded([&] { connection->ExecuteNoRecords(sql); });
    if (FAILED(hr)) {
      const CString description = com::ErrorText(hr);
      TipMsgBox(control,
                description.empty() ? CString(L"Zapytanie jest niepoprawne.")
                                    : base::Format(L"Serwer SQL zwrócił błąd: \r\n%ls", description),
                L"", MB_ICONERROR);
      return false;
    }
  }
  const CString source = owner_ ? owner_->message_source() : CString();
  const std::optional<CString> column = GetKolumnaParametr();
  if (source.empty() || !column) return true;
  _RecordsetPtr rs;
  if (FAILED(OpenRS(connection, rs, SqlText(L"SELECT * FROM %ls", source))) || rs->IsEOF()) return true;
  if (rs->FindField(*column) < 0) return true;
  const Variant tip = rs->GetValue(*column);
  if (tip.vt() == VT_BSTR) TipMsgBox(control, tip.text(), L"", MB_ICONINFORMATION);
  return true;
}
