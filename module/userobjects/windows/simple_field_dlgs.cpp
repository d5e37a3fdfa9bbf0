#include "module/userobjects/windows/simple_field_dlgs.h"

#include <algorithm>

#include "module/api/class_ids.h"
#include "module/api/userobjects/class_ids.h"
#include "module/resources/fo_dialogs.h"
#include "module/userobjects/fields/dynamic_calc.h"
#include "module/userobjects/fields/lookup_fields.h"
#include "module/userobjects/fields/select_fields.h"
#include "module/userobjects/windows/new_entry_dlg.h"
#include "module/userobjects/windows/record_choice.h"
#include "platform/base/text.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/reporting/tip_msg_box.h"
#include "platform/tessaran/sql.h"
#include "platform/tessaran/windows/dialog/sense_edit.h"
#include "platform/ui/controls/lists.h"

namespace {

// The field's precision code: so many decimals up to 4, and four fewer above.
int DecimalsOf(LONG size) {
  if (size < 0) return 2;
  return static_cast<int>(size <= 4 ? size : size - 4);
}

constexpr LONG kSuggestions = 15;

bool Contains(const std::vector<LONG>& ids, LONG id) { return std::ranges::find(ids, id) != ids.end(); }

}  // namespace

CFactoryObjectFieldEditDlg::CFactoryObjectFieldEditDlg() {
  OnControl(kControlFoValue, ui::Event::kChanged, [this] { OnValueChanged(); });
}

// A text that cannot be changed, such as one that is computed, is there to be read: it wraps in its place
// rather than scroll in an edit.
ui::Item CFactoryObjectFieldEditDlg::ValueItem() const {
  const LONG rows = field().GetWiersze();
  if (rows > 1) return ui::Memo(kControlFoValue, static_cast<int>(rows));
  return field().GetTylkoDoOdczytu() ? ui::Paragraph(L"", kControlFoValue).Grow() : ui::Edit(kControlFoValue);
}

void CFactoryObjectFieldEditDlg::LoadExchange(CFlgDataExchange& dx, const Variant& value) {
  const bool typed_into = !field().GetTylkoDoOdczytu() || field().GetWiersze() > 1;
  if (typed_into && field().GetRozmiar() > 0)
    DLV_MaxChars(dx, kControlFoValue, static_cast<int>(field().GetRozmiar()));
  CFactoryObjectFieldBaseDlg::LoadExchange(dx, value);
}

CFactoryObjectFieldCurrencyDlg::CFactoryObjectFieldCurrencyDlg() {
  OnControl(kControlFoValue, ui::Event::kChanged, [this] { OnValueChanged(); });
}

VARTYPE CFactoryObjectFieldCurrencyDlg::GetValueType() const {
  return field().GetTyp() == FoFieldType::kInteger ? VT_I4 : VT_CY;
}

ui::Item CFactoryObjectFieldCurrencyDlg::ValueItem() const {
  if (field().GetTyp() == FoFieldType::kInteger) return ui::NumberEdit(kControlFoValue).Width(12);
  return ui::AmountEdit(kControlFoValue, DecimalsOf(field().GetRozmiar())).Width(16);
}

CFactoryObjectFieldDateDlg::CFactoryObjectFieldDateDlg() {
  OnControl(kControlFoValue, ui::Event::kChanged, [this] { OnValueChanged(); });
}

ui::Item CFactoryObjectFieldDateDlg::ValueItem() const { return ui::DateEdit(kControlFoValue).Width(12); }

CFactoryObjectFieldCheckDlg::CFactoryObjectFieldCheckDlg() {
  OnControl(kControlFoValue, ui::Event::kChanged, [this] { OnValueChanged(); });
}

ui::Item CFactoryObjectFieldCheckDlg::ValueItem() const {
  return ui::Check(kControlFoValue, field().GetNazwaOkno());
}

CString CFactoryObjectFieldLabelDlg::GetLabelText() const {
  const auto* label = dynamic_cast<const IFactoryObjectFieldLabel*>(&field());
  const CString* text = label ? label->GetTekst() : nullptr;
  return text ? *text : CString();
}

ui::Item CFactoryObjectFieldLabelDlg::ValueItem() const {
  return ui::Paragraph(GetLabelText(), kControlFoValue);
}

CFactoryObjectFieldSelectDlg::CFactoryObjectFieldSelectDlg() {
  OnControl(kControlFoValue, ui::Event::kChanged, [this] { OnValueChanged(); });
}

ui::Item CFactoryObjectFieldSelectDlg::ValueItem() const { return ui::Combo(kControlFoValue); }

void CFactoryObjectFieldSelectDlg::SubclassControls() { FillChoiceList(GetValueRecordset()); }

LONG CFactoryObjectFieldSelectDlg::RefreshChoices() {
  FillChoiceList(GetValueRecordset());
  return 0;
}

void CFactoryObjectFieldSelectDlg::FillChoiceList(_Recordset* row) {
  const com::Ptr<IFoObject> host = Host();
  Variant value;
  if (OwnerKind() != DefinitionKind::kUnbound && field().GetKolumna()) {
    com::Require(row, E_POINTER);
    value = row->GetValue(*field().GetKolumna());
  }
  const _RecordsetPtr listed = Select(CRtInstance::GetConnection(), PodajSqlListy(field(), host));
  auto& combo = Get<CComboBox>(kControlFoValue);
  combo.ResetContent();
  for (_Recordset& choice : CRsRange(listed))
    combo.AddItem({choice.GetValue(1).ToText(), choice.GetValue(0).ToLong()});
  if (value.IsNullOrEmpty()) return combo.SetCurSel(CItemList::kNone);

  // A stored choice that the condition hides stays in sight.
  const LONG id = value.ToLong();
  if (!Contains(ListedIds(), id)) {
    const auto& select = dynamic_cast<const IFactoryObjectFieldSelect&>(field());
    for (_Recordset& choice : CRsRange(OpenWholeList(select))) {
      if (choice.GetValue(0).ToLong() == id) combo.AddItem({choice.GetValue(1).ToText(), id});
    }
  }
  combo.SelectData(id);
}

std::vector<LONG> CFactoryObjectFieldSelectDlg::ListedIds() const {
  const auto& combo = Get<CComboBox>(kControlFoValue);
  std::vector<LONG> ids;
  for (int i = 0; i < combo.GetCount(); ++i) ids.push_back(combo.GetItemData(i));
  return ids;
}

CFactoryObjectFieldSlownikDlg::CFactoryObjectFieldSlownikDlg() {
  OnControl(kControlFoDictionaryAdd, ui::Event::kClicked, [this] { OnAddDictionaryElement(); });
}

ui::Item CFactoryObjectFieldSlownikDlg::ValueItem() const {
  return ui::Row({ui::Combo(kControlFoValue).Grow(),
                  ui::Button(kControlFoDictionaryAdd, L"Dodaj…").Tip(L"Dodaje nową pozycję do słownika")});
}

// The new entry is the one that the list lacked before, wherever the list's order puts it.
void CFactoryObjectFieldSlownikDlg::OnAddDictionaryElement() {
  try {
    const auto& dictionary_field = dynamic_cast<const IFactoryObjectFieldSlownik&>(field());
    const auto dictionary = com::Create<IFoDictionary>(CLSID_FoDictionary);
    const IFlgDataFactoryPtr factory = CRtInstance::GetDataFactory();
    const auto host_item = com::Query<IFlgItem>(bound_);
    if (FAILED(dictionary->CheckRights(host_item, factory, dictionary_field.GetSlownikId()))) {
      TipMsgBox(this, L"Brak uprawnień do słownika.", L"Słownik", MB_ICONERROR);
      return;
    }
    CNewDictionaryEntryDlg ask(GetTopLevelParent());
    if (ask.DoModal() != IDOK) return;
    LONG entry = 0;
    if (FAILED(
            dictionary->AddEntry(host_item, factory, dictionary_field.GetSlownikId(), ask.name(), &entry))) {
      TipMsgBox(this, L"Brak uprawnień do słownika.", L"Słownik", MB_ICONERROR);
      return;
    }
    const std::vector<LONG> before = ListedIds();
    FillChoiceList(GetValueRecordset());
    const std::vector<LONG> after = ListedIds();
    const auto added = std::ranges::find_if(after, [&](LONG id) { return !Contains(before, id); });
    auto& combo = Get<CComboBox>(kControlFoValue);
    // An entry that the field's condition hides is chosen all the same, as a stored choice that it hides
    // stays in sight, rather than the choice being lost.
    if (added == after.end() && !Contains(after, entry)) combo.AddItem({base::Trim(ask.name()), entry});
    combo.SelectData(added != after.end() ? *added : entry);
    OnValueChanged();
  } catch (const _com_error& error) {
    ShowFailure(error);
  }
}

namespace {

// The staff member of the user who works in the program; kNoId for none, or without a session.
LONG DefaultStaffMember() {
  const auto session = com::Query<IFlgSessionInfo>(CRtInstance::GetInstanceNoAssert().get());
  LONG staff_member = kNoId;
  if (session) com::Check(session->GetStaffMemberId(&staff_member));
  return staff_member;
}

}  // namespace

CFactoryObjectFieldPersonelDlg::CFactoryObjectFieldPersonelDlg()
    : default_staff_member_(DefaultStaffMember()) {}

void CFactoryObjectFieldPersonelDlg::LoadExchange(CFlgDataExchange& dx, const Variant& value) {
  if (!value.IsNullOrEmpty() || default_staff_member_ == kNoId) {
    return CFactoryObjectFieldSelectDlg::LoadExchange(dx, value);
  }
  Get<CComboBox>(kControlFoValue).SelectData(default_staff_member_);
}

CFactoryObjectFieldInstynktDlg::CFactoryObjectFieldInstynktDlg(const LookupKind& kind) : kind_(kind) {
  OnControl(kControlFoValue, ui::Event::kChosen, [this] { OnValueChanged(); });
}

ui::Item CFactoryObjectFieldInstynktDlg::ValueItem() const {
  return ui::LookupEdit(kControlFoValue).Width(20);
}

// The account's look-up takes which accounts may be chosen; the others the condition that narrows them.
void CFactoryObjectFieldInstynktDlg::SubclassControls() {
  const bool accounts = kind_.type == FoFieldType::kAccount;
  const CString condition = accounts ? CString() : PodajSqlListy(field(), Host());
  CDrvSenseSub records(CRtInstance::GetDataFactory(), kind_.type_ahead, kSuggestions,
                       condition.empty() ? Variant() : Variant(condition));
  records.SetLookup(kind_.lookup, LookupContext(kind_, condition));
  records.Subclass(*this, kControlFoValue);
}

void CFactoryObjectFieldInstynktDlg::LoadExchange(CFlgDataExchange& /*dx*/, const Variant& value) {
  auto& edit = Get<CLookupEdit>(kControlFoValue);
  if (value.IsNullOrEmpty()) return edit.SetValue(Variant::Null(), L"");
  edit.SetValue(value.ToLong(), LookupText(kind_, value.ToLong()));
}
