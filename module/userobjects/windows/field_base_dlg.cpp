#include "module/userobjects/windows/field_base_dlg.h"

#include "module/host/object/data_sets.h"
#include "module/host/userfields/fo_definition.h"
#include "module/resources/fo_dialogs.h"
#include "platform/tessaran/instance.h"

namespace {

// Offered by an instance whose own windows take Esc from the fields of a tab.
constexpr IID kIidOwnCancel = "{761C717A-5104-4A80-9937-FA9673FA234C}";

// In dialog units.
constexpr ui::Size kPaddingDlu = {4, 3};

// An empty text is no value: it is stored as Null, which a unique field lets any number of rows hold.
Variant Stored(const Variant& value) {
  return value.vt() == VT_BSTR && value.ToText().empty() ? Variant::Null() : value;
}

}  // namespace

CFactoryObjectFieldBaseDlg::CFactoryObjectFieldBaseDlg() : CFlgDialog(kDialogFoField) {
  SetCtrlIdsForModified({kControlFoValue});
  SetAsksBeforeDiscarding(false);
  OnMessage(kFieldMsgReloadValue,
            [this](const ui::MessageArgs&) { return Guarded([this] { return ReloadValue(); }); });
  OnMessage(kFieldMsgRefreshList,
            [this](const ui::MessageArgs&) { return Guarded([this] { return RefreshChoices(); }); });
  OnMessage(kFieldMsgControlId, [this](const ui::MessageArgs& args) { return GetCtrlId(args.value); });
}

CFactoryObjectFieldBaseDlg::~CFactoryObjectFieldBaseDlg() { DestroyWindow(); }

LONG CFactoryObjectFieldBaseDlg::Guarded(const std::function<LONG()>& handler) {
  try {
    return handler();
  } catch (const _com_error& error) {
    ShowFailure(error);
    return 0;
  }
}

IFactoryObjectField& CFactoryObjectFieldBaseDlg::field() const {
  com::Require(element_, E_POINTER);
  return *element_;
}

DefinitionKind CFactoryObjectFieldBaseDlg::OwnerKind() const {
  const CFactoryObjectDefinition* owner = field().GetOwner();
  return owner ? owner->kind() : DefinitionKind::kNone;
}

com::Ptr<IFoObject> CFactoryObjectFieldBaseDlg::Host() const { return com::Query<IFoObject>(bound_); }

ui::DialogTemplate CFactoryObjectFieldBaseDlg::Template() const {
  ui::Item body =
      HasOwnLabel() ? ValueItem() : ui::Form({ui::Field(GetLabelText(), ValueItem(), GetLabelCtrlId())});
  // The room that a field keeps around itself, so that close fields of a tab stay apart.
  const ui::Size padding = ui::DialogUnitsToPixels({kPaddingDlu.width, kPaddingDlu.height});
  return {.caption = field().GetNazwaOkno(), .body = std::move(body), .margins = padding};
}

UINT CFactoryObjectFieldBaseDlg::GetLabelCtrlId() const {
  return HasOwnLabel() ? kControlFoValue : kControlFoLabel;
}
UINT CFactoryObjectFieldBaseDlg::GetValueCtrlId() const { return kControlFoValue; }

LONG CFactoryObjectFieldBaseDlg::GetCtrlId(LONG index) const {
  if (index == 0) return static_cast<LONG>(GetValueCtrlId());
  if (index == 1) return static_cast<LONG>(GetLabelCtrlId());
  return 0;
}

CString CFactoryObjectFieldBaseDlg::GetLabelText() const { return field().GetNazwaOkno(); }

void CFactoryObjectFieldBaseDlg::CreateInPage(CWnd& page, LONG index) {
  Create(page);
  page.PlaceChild(static_cast<UINT>(kControlFoFirstField + index), *this);
  if (auto* context = dynamic_cast<IFieldDialogContext*>(&field())) context->SetDialogWnd(this);
}

void CFactoryObjectFieldBaseDlg::OnInitDialog() {
  if (CWnd* label = GetDlgItem(GetLabelCtrlId())) {
    if (field().GetWymagane() && OwnerKind() != DefinitionKind::kParameterForm)
      label->SetFont(ui::Font::kBold);
  }
  if (CWnd* value = GetDlgItem(GetValueCtrlId()); value && field().GetTylkoDoOdczytu()) {
    value->SetReadOnly(true);
  }
  CFlgDialog::OnInitDialog();
}

void CFactoryObjectFieldBaseDlg::OnDestroy() {
  if (auto* context = dynamic_cast<IFieldDialogContext*>(element_);
      context && context->GetDialogWnd() == this) {
    context->SetDialogWnd(nullptr);
  }
  CFlgDialog::OnDestroy();
}

_RecordsetPtr CFactoryObjectFieldBaseDlg::GetValueRecordset() const {
  try {
    return bound_ ? Obiekt_PodajRecordset(bound_) : nullptr;
  } catch (const _com_error&) {
    return nullptr;
  }
}

ObjectState CFactoryObjectFieldBaseDlg::GetContextState() const {
  const auto item = com::Query<IFlgItem>(bound_);
  ObjectState state = ObjectState::kNone;
  if (!item || FAILED(item->GetItemState(&state))) return ObjectState::kNone;
  return state;
}

bool CFactoryObjectFieldBaseDlg::HasValueRow() const {
  return bound_ && OwnerKind() != DefinitionKind::kUnbound && field().GetKolumna().has_value() &&
         !field().GetKolumna()->empty();
}

void CFactoryObjectFieldBaseDlg::LoadValue() {
  if (!HasValueRow()) return;
  const _RecordsetPtr row = GetValueRecordset();
  if (!row) return;
  CObjErrorInfoArray errors;
  CFlgDataExchange dx(errors, *this, template_id());
  LoadExchange(dx, row->GetValue(*field().GetKolumna()));
  loaded_ = true;
}

void CFactoryObjectFieldBaseDlg::LoadValueShowingFailure() {
  try {
    LoadValue();
  } catch (const _com_error& error) {
    ShowFailure(error);
  }
}

// What the user typed wrong stands at this dialog's control in the list of the dialog that holds the tab.
void CFactoryObjectFieldBaseDlg::SaveValue() {
  if (!HasValueRow()) return;
  CObjErrorInfoArray refusals;
  CFlgDataExchange dx(refusals, *this, template_id());
  Variant value;
  SaveExchange(dx, value);
  for (FLG_OBJECT_ERROR_INFO record : refusals) {
    record.page = 0;
    record.holder = this;
    AddErrorRecord(errors(), std::move(record));
  }
  if (!refusals.empty()) return;
  const _RecordsetPtr row = GetValueRecordset();
  if (!row) return;
  // A row that is written only where the user changed something keeps other rows' empty values apart.
  const CString column = *field().GetKolumna();
  value = Stored(value);
  if (row->GetValue(column) != value) row->PutValue(column, value);
}

LONG CFactoryObjectFieldBaseDlg::ReloadValue() {
  if (!HasValueRow()) return 0;
  const Reloading reloading(*this);
  LoadValue();
  return 0;
}

void CFactoryObjectFieldBaseDlg::LoadExchange(CFlgDataExchange& dx, const Variant& value) {
  DLX_Value(dx, GetValueCtrlId(), value);
}

void CFactoryObjectFieldBaseDlg::SaveExchange(CFlgDataExchange& dx, Variant& value) {
  DSX_Value(dx, GetValueCtrlId(), value);
}

std::optional<Variant> CFactoryObjectFieldBaseDlg::ControlValue() {
  CObjErrorInfoArray refusals;
  CFlgDataExchange dx(refusals, *this, template_id());
  Variant value;
  SaveExchange(dx, value);
  if (!refusals.empty()) return std::nullopt;
  return Stored(value);
}

void CFactoryObjectFieldBaseDlg::OnValueChanged() {
  if (!loaded_ || reloading_ || !HasValueRow()) return;
  try {
    const std::optional<Variant> value = ControlValue();
    if (!value) return;
    const CString& name = field().GetNazwa();
    const auto events = com::Query<IFoScriptEvents>(bound_);
    if (events) {
      bool allowed = true;
      com::Check(events->BeforeValueChange(name, *value, &allowed));
      if (!allowed) {
        const Reloading reloading(*this);
        LoadValue();
        return;
      }
    }
    const com::Ptr<IFoObject> host = Host();
    com::Check(field().WriteToRecordset(host, *value));
    if (events) com::Check(events->AfterValueChange(name));
    if (const CFactoryObjectDefinition* owner = field().GetOwner()) owner->NotifyFieldChanged(host, name);
  } catch (const _com_error& error) {
    ShowFailure(error);
  }
}

void CFactoryObjectFieldBaseDlg::NotifyFieldChanged() {
  auto* notifier = dynamic_cast<IFieldChangeNotifier*>(&field());
  if (!notifier) return;
  const com::Ptr<IFoObject> host = Host();
  if (loaded_) notifier->OnDialogLoaded(host);
  com::Require(bound_, E_POINTER);
  notifier->OnEvent(host,
                    GetContextState() == ObjectState::kRead ? kFieldEventLoadedStored : kFieldEventLoaded);
}

void CFactoryObjectFieldBaseDlg::ShowFailure(const _com_error& error) {
  CWnd* control = GetDlgItem(GetValueCtrlId());
  if (!control) control = this;
  control->SetMark(ui::MarkKind::kFieldError, ui::Mark{ui::Severity::kError, L"Błąd", error.ErrorMessage()});
}

CFlgDialog* CFactoryObjectFieldBaseDlg::HoldingDialog() const {
  auto* page = dynamic_cast<CFlgDialog*>(GetParent());
  return page ? dynamic_cast<CFlgDialog*>(page->GetParent()) : nullptr;
}

// Unless the instance keeps the key for its own windows, as it keeps Esc.
bool CFactoryObjectFieldBaseDlg::PreTranslateMessage(const ui::Key& key) {
  if (key == ui::Key{.code = VK_RETURN, .ctrl = true} &&
      !com::Supports(CRtInstance::GetInstanceNoAssert(), kIidOwnCancel)) {
    if (CFlgDialog* holding = HoldingDialog()) {
      holding->OnCmdMsg(IDOK, nullptr);
      return true;
    }
  }
  return CFlgDialog::PreTranslateMessage(key);
}

// Esc reaches the dialog that holds the tab, unless the instance keeps it for its own windows.
void CFactoryObjectFieldBaseDlg::OnCancel() {
  if (com::Supports(CRtInstance::GetInstanceNoAssert(), kIidOwnCancel)) return;
  CFlgDialog::OnCancel();
}
