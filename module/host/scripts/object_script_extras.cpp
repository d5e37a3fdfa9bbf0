// What a data object lends a script besides itself: its connections, its window and room for values.

#include "module/api/class_ids.h"
#include "module/api/scripting/services.h"
#include "module/host/scripts/object_script.h"
#include "module/host/scripts/script_root.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/reporting/tip_msg_box.h"
#include "platform/tessaran/sql.h"
#include "platform/ui/window.h"

namespace {

constexpr LONG kBindTokenSize = 255;
// By the kind of message.
constexpr UINT kMessageIcons[] = {MB_ICONINFORMATION, MB_ICONWARNING, MB_ICONERROR};

CString BindToken(_Connection* connection) {
  const _CommandPtr command = ado::NewCommand(connection, L"sp_getbindtoken", adCmdStoredProc);
  const _ParameterPtr token = command->AppendParameter(L"@token", adVarChar, adParamOutput, kBindTokenSize);
  command->ExecuteNoRecords();
  return token->GetValue().ToText();
}

CString DescribeConnection(const _ConnectionPtr& connection, bool with_token) {
  const auto describer = com::Create<IConnectionDescription>(CLSID_ConnectionDescription);
  CString description;
  com::Check(describer->Describe(SelectValue(connection, L"SELECT @@SERVERNAME").TextOr(L""),
                                 connection->GetDefaultDatabase(), &description));
  if (!with_token) return description;
  CString bound;
  com::Check(describer->AddBindToken(description, BindToken(connection), &bound));
  return bound;
}

HWND MessageOwner(CComFlgObject& object) {
  if (const HWND popup = object.GetOwnerPopup(); popup && popup->IsWindowVisible()) return popup;
  com::Ptr<IUnknown> root;
  com::Ignore(object.GetInstance()->GetScriptRoot(&root));
  const HWND window = WindowOf(com::Query<IOleWindow>(root));
  if (!window) throw _com_error(E_FAIL, L"Nie ma okna, nad którym można pokazać komunikat.");
  return window;
}

}  // namespace

_Tv2ObiektBase::KeptValues& _Tv2ObiektBase::kept() {
  auto* carried = dynamic_cast<_Tv2ObiektBase*>(DataObject()->GetQXAObject());
  return carried ? carried->kept_ : kept_;
}

_ConnectionPtr _Tv2ObiektBase::ReadingConnection() {
  const _ConnectionPtr connection = DataObject()->GetConnection();
  Execute(connection, L"SET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED");
  return connection;
}

void _Tv2ObiektBase::Komunikat(TextView text, std::optional<CString> caption, std::optional<LONG> kind) {
  const LONG icon = kind.value_or(0);
  com::Require(icon >= 0 && icon < std::ssize(kMessageIcons), E_INVALIDARG);
  TipMsgBox(MessageOwner(*DataObject()), text, caption.value_or(L""), kMessageIcons[icon]);
}

com::Ptr<IDispatch> _Tv2ObiektBase::OpenRelated(const Variant& id) {
  const auto object = DataObject();
  const bool own = id.IsMissing() || id.IsNullOrEmpty();
  const LONG related_id = own ? object->GetObjectId() : id.ToLong();
  com::Require(related_id >= 1, own ? kErrObjectHasNoId : kErrInvalidObjectId);
  const auto related = com::Create<IRelatedObject>(CLSID_RelatedObject);
  com::Check(related->SetConnection(object->GetConnection()));
  com::Check(related->Open(related_id));
  return related;
}

com::Ptr<QXA::Zakladki> _Tv2ObiektBase::Zakladki() {
  const auto object = DataObject();
  if (!tabs_) tabs_ = MakeDialogTabsScriptObject(object.get());
  if (const IFlgInstancePtr instance = object->GetInstance()) {
    com::Check(com::Demand<QXE::IObject>(tabs_)->SetOwner(FindScriptRoot(instance)));
  }
  return tabs_;
}

com::Ptr<QXA::Kontrolki> _Tv2ObiektBase::Kontrolki() {
  if (!controls_) controls_ = MakeDialogControlsScriptObject();
  return controls_;
}

com::MemberTable _Tv2ObiektBase::WithExtraMembers(const com::MemberTable& inherited) {
  using Self = _Tv2ObiektBase;
  return {
      inherited,
      {
          com::Get(L"PolaczenieTransakcji",
                   [](Self& self) { return ActiveConnection(self.DataObject()->factory()); }),
          com::Get(L"PolaczenieOdczytu", &Self::ReadingConnection),
          com::Get(L"OpisPolaczeniaTransakcji",
                   [](Self& self) {
                     return DescribeConnection(ActiveConnection(self.DataObject()->factory()), true);
                   }),
          com::Get(L"OpisPolaczeniaOdczytu",
                   [](Self& self) { return DescribeConnection(self.DataObject()->GetConnection(), false); }),
          com::Get(L"TekstSkryptu", [](Self& self) { return self.kept().text; }),
          com::Put(L"TekstSkryptu", [](Self& self, TextView text) { self.kept().text = text; }),
          com::Get(L"WartoscSkryptu", [](Self& self) { return self.kept().value; }),
          com::Put(L"WartoscSkryptu", [](Self& self, const Variant& value) { self.kept().value = value; }),
          com::Method(L"Komunikat", &Self::Komunikat),
          com::Get(L"Informacja",
                   [](Self& self, CString* text) { return self.DataObject()->GetInfoText(text); }),
          com::Get(L"ObiektPowiazany", &Self::OpenRelated),
          com::Get(L"Zakladki", &Self::Zakladki),
          com::Get(L"Kontrolki", &Self::Kontrolki),
      }};
}
