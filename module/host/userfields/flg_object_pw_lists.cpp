// The SQL that users write for the lists of their own fields.

#include <initializer_list>

#include "module/host/userfields/flg_object_pw.h"
#include "platform/base/text.h"
#include "platform/tessaran/sql.h"

namespace {

// Every computation of a field that names a host's column declares these: written without a format.
void Declare(CString& text, _Command* command, TextView variable, const Variant& value) {
  for (const TextView piece :
       {TextView(L"DECLARE @"), variable, TextView(L" INT; SET @"), variable, TextView(L" = ?;")}) {
    text += piece;
  }
  command->AppendParameter({}, adInteger, adParamInput, 0, value);
}

Variant IdOrNull(LONG id) { return id > 0 ? Variant(id) : Variant::Null(); }

}  // namespace

void CComFlgObjectPW::AddContextParameters(CString& text, _Command* command) {
  const IFlgInstancePtr instance = GetInstanceOrDefault(GetInstance());
  // An accounting program works in no warehouse, but a list may be shared with one that does.
  Declare(text, command, L"MagazynId", Variant::Null());
  Declare(text, command, L"RokObrotowyId",
          com::Query<IKalvero>(instance) ? IdOrNull(CurrentFiscalYear(instance)) : Variant::Null());
  Declare(text, command, L"UzytkownikId", IdOrNull(CurrentUserId(instance)));
}

std::optional<CString> CComFlgObjectPW::LiteralOf(TextView placeholder) {
  for (const tagDataInfo& info : data_info()) {
    const TextView table = info.bstrTable;
    if (!placeholder.starts_with(table) || placeholder.substr(table.size(), 1) != L".") continue;
    const _RecordsetPtr rs = GetRecordset(info.lID);
    const LONG column = rs->FindField(placeholder.substr(info.bstrTable.size() + 1));
    if (column < 0) continue;
    const CString literal = rs->GetAbsolutePosition() > 0 ? VariantToSql(rs->GetValue(column)) : CString();
    return literal.empty() ? L"NULL" : literal;
  }
  return std::nullopt;
}

// One pass, so that braces inside an inserted value are never taken for a placeholder.
CString CComFlgObjectPW::ResolvePlaceholders(TextView text) {
  if (!CRtInstance::IsERP()) return CString(text);
  CString result;
  for (auto close = text.find(L'}'); close != TextView::npos; close = text.find(L'}')) {
    const TextView piece = text.substr(0, close + 1);
    text.remove_prefix(piece.size());
    const auto open = piece.rfind(L'{');
    const CString name =
        open == TextView::npos ? CString() : base::Trim(piece.substr(open + 1, close - open - 1));
    if (name.find(L'.') == CString::npos) {
      result += piece;
    } else {
      result += piece.substr(0, open);
      result += LiteralOf(name).value_or(L'{' + name + L'}');
    }
  }
  return result += text;
}

_RecordsetPtr CComFlgObjectPW::OpenList(const SMetaDaneLocal& field, bool with_condition) {
  const _CommandPtr command = ado::NewCommand(GetConnection());
  CString text;
  if (id().IsInteger()) {
    Declare(text, command, L"Id", id());
    text += L' ';
  }
  AddContextParameters(text, command);
  text += ResolvePlaceholders(field.list_query) + L' ';
  if (with_condition) text += ResolvePlaceholders(field.list_condition);
  command->PutCommandText(text);
  return command->Execute();
}

HRESULT CComFlgObjectPW::GetListRecordset(LONG index, bool with_condition, _RecordsetPtr* rs) {
  if (!rs) return E_INVALIDARG;
  return com::Guarded([&] {
    com::Require(index >= 0 && index < std::ssize(Definitions()), E_INVALIDARG);
    SMetaDaneLocal& field = Definitions()[index];
    com::Require(field.IsChoice(), E_INVALIDARG);
    com::Require(!field.list_query.empty(), E_FAIL);

    _RecordsetPtr& cached = with_condition ? field.conditional_list : field.whole_list;
    if (!cached || !cached->IsOpen()) cached = OpenList(field, with_condition);
    *rs = cached;
  });
}

HRESULT CComFlgObjectPW::ResolvePlaceholders(TextView text, CString* result) {
  return com::Guarded([&] { return com::Store(result, ResolvePlaceholders(text), E_INVALIDARG); });
}

HRESULT CComFlgObjectPW::PrepareCommand(IUnknown* command, CString* text) {
  if (!text) return E_INVALIDARG;
  const auto ado_command = com::Query<_Command>(command);
  if (!ado_command) return S_FALSE;
  return com::Guarded([&] { AddContextParameters(*text, ado_command); });
}
