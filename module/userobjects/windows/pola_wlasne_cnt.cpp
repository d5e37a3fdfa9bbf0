#include "module/userobjects/windows/pola_wlasne_cnt.h"

#include "module/api/rights.h"
#include "module/host/helpers/permissions.h"
#include "module/userobjects/windows/pole_wlasne_dlg.h"
#include "platform/base/date_time.h"
#include "platform/base/format.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"
#include "platform/tessaran/windows/dialog/flg_dialog.h"
#include "platform/ui/formats.h"

namespace {

// The kind of object whose own fields show only their names and values.
constexpr LONG kObjectWithoutRequiredColumn = -18;

CString ChoiceText(IFlgPolaWlasne& own_fields, LONG index, const Variant& value) {
  try {
    _RecordsetPtr list;
    com::Check(own_fields.GetListRecordset(index, false, &list));
    const LONG id = value.ToLong();
    for (_Recordset& choice : CRsRange(list)) {
      if (choice.GetValue(0).ToLong() == id) return choice.GetValue(1).ToText();
    }
    return L"#WARTOŚĆ!";
  } catch (const _com_error&) {
    return L"#BŁĄD!";
  }
}

// The choices that the editor offers: those that the field's condition leaves, and after them the stored one
// when the condition hides it, so that the editor shows the choice rather than drop it. Null when the list
// cannot be opened.
_RecordsetPtr EditorChoices(IFlgPolaWlasne& own_fields, LONG index, const Variant& value) {
  _RecordsetPtr offered;
  if (FAILED(own_fields.GetListRecordset(index, true, &offered))) return nullptr;
  const LONG id = value.LongOr(kNoId);
  _RecordsetPtr whole;
  if (value.IsNullOrEmpty() || FAILED(own_fields.GetListRecordset(index, false, &whole))) return offered;
  const auto holds = [id](_Recordset* list) {
    for (_Recordset& choice : CRsRange(list)) {
      if (choice.GetValue(0).LongOr(kNoId) == id) return true;
    }
    return false;
  };
  if (holds(offered) || !holds(whole)) return offered;
  _RecordsetPtr choices = ado::NewRecordset();
  choices->AppendField(L"Id", adInteger, 4, adFldUpdatable);
  choices->AppendField(L"Tekst", adVarChar, 255, adFldUpdatable | adFldIsNullable);
  choices->OpenFabricated();
  const auto add = [&](_Recordset& choice) {
    choices->AddNew();
    choices->PutValue(L"Id", choice.GetValue(0).LongOr(kNoId));
    choices->PutValue(L"Tekst", choice.GetValue(1));
  };
  for (_Recordset& choice : CRsRange(offered)) add(choice);
  for (_Recordset& choice : CRsRange(whole)) {
    if (choice.GetValue(0).LongOr(kNoId) == id) add(choice);
  }
  return choices;
}

// A field kept in the object's row of own fields, not in its main row, is edited only with the right.
bool NeedsRight(const OpisPolaWlasnego& field) { return field.part != 0; }

CString AmountText(const base::Money& amount, LONG format) {
  const int decimals = DecimalsOfAmount(format);
  if (decimals >= 4) return ui::AmountText(amount, 4);
  return ui::AmountText(amount.Round(decimals, base::Rounding::kHalfAwayFromZero), decimals);
}

// The name under which the list keeps its layout: "PW - " and the name of the kind of object.
CString LayoutName(LONG object_type) {
  const Variant name = SelectValue(CRtInstance::GetConnection(),
                                   L"SELECT qxo_Nazwa FROM qx__Obiekt WHERE qxo_Id=%ld", object_type);
  return L"PW - " + (name.IsNullOrEmpty() ? CString() : name.ToText());
}

}  // namespace

int DecimalsOfAmount(LONG format) { return static_cast<int>(format <= 4 ? format : format - 4); }

CPolaWlasneCnt::CPolaWlasneCnt(IFlgPolaWlasne* own_fields) : own_fields_(own_fields) {
  SetUseTimer(false);
  OnCommand(kCmdEdytujWartosc, [this] { OnEdytujWartosc(); });
}

CPolaWlasneCnt::~CPolaWlasneCnt() { DestroyWindow(); }

void CPolaWlasneCnt::Configure(LONG object_type) {
  std::vector<CDrvColInfo> columns = {
      {.expression = L"Id", .use = ColumnUse::kData},
      {.expression = L"Nazwa", .caption = L"Nazwa", .width = 100, .stretch = true},
      {.expression = L"Wartosc", .caption = L"Wartość", .width = 80, .stretch = true},
  };
  if (object_type != kObjectWithoutRequiredColumn) {
    columns.push_back(
        {.expression = L"Wymagane", .caption = L"Wymagane", .width = 40, .cell = CellType::kCheck});
  }
  SetConfig({.title = L"Pola własne", .multi_select = false}, columns,
            std::vector<CDrvTableInfo>{{.alias = L"PolaWlasne", .key_column = L"Id"}},
            CRtInstance::GetInstance(), LayoutName(object_type));
  SetTitle(L"Pola własne");
  SetViewAppendMenu({}, kCmdEdytujWartosc);
}

_RecordsetPtr CPolaWlasneCnt::BuildRows() const {
  _RecordsetPtr rows = ado::NewRecordset();
  rows->AppendField(L"Id", adInteger, 4, adFldUpdatable);
  rows->AppendField(L"Nazwa", adVarChar, 50, adFldUpdatable);
  rows->AppendField(L"Wartosc", adVarChar, 255, adFldUpdatable | adFldIsNullable);
  rows->AppendField(L"Wymagane", adBoolean, 1, adFldUpdatable);
  rows->OpenFabricated();
  OpisPolaWlasnego field;
  for (LONG index = 0; own_fields_->GetFieldInfo(index, &field) == S_OK; ++index) {
    rows->AddNew();
    rows->PutValue(L"Id", index);
    rows->PutValue(L"Nazwa", field.name.empty() ? field.column : field.name);
    Variant value;
    if (SUCCEEDED(own_fields_->GetValue(field.column, &value)) && !value.IsNullOrEmpty()) {
      FormatujWartosc(index, value);
      rows->PutValue(L"Wartosc", value);
    }
    rows->PutValue(L"Wymagane", field.required);
    field = {};
  }
  return rows;
}

LONG CPolaWlasneCnt::Inicjuj(CWnd& page, UINT slot_id) {
  rows_ = BuildRows();
  if (configured_) {
    ReplaceMainRecordset(rows_);
    return 0;
  }
  LONG object_type = 0;
  com::Check(own_fields_->GetObjectType(&object_type));
  Configure(object_type);
  SetMainRecordset(rows_);
  Init(page, slot_id);
  configured_ = true;
  return 0;
}

void CPolaWlasneCnt::FormatujWartosc(LONG index, Variant& value) const {
  OpisPolaWlasnego field;
  if (FAILED(own_fields_->GetFieldInfo(index, &field)) || value.IsNullOrEmpty()) return;
  if (field.IsChoice()) {
    value = ChoiceText(*own_fields_, index, value);
    return;
  }
  switch (value.vt()) {
    case VT_I4:
      value = ui::AmountText(base::Money::FromScaled(std::int64_t{value.ToLong()} * 10'000), 0);
      break;
    case VT_CY:
      value = AmountText(value.ToMoney(), field.format);
      break;
    case VT_DATE: {
      // The list shows a date as the year, month and day, whatever the user's locale.
      const base::DateParts day = value.ToDate().Parts();
      value = base::Format(L"%04ld-%02ld-%02ld", LONG{day.year}, LONG{day.month}, LONG{day.day});
      break;
    }
    case VT_BOOL:
      value = value.ToBool() ? L"Prawda" : L"Fałsz";
      break;
    default:
      break;
  }
}

bool CPolaWlasneCnt::OnEdytujWartosc() {
  if (!editable_) return false;
  Variant key;
  if (!GridByRef().GetID(key) || key.vt() != VT_I4) return false;
  const LONG index = key.ToLong();
  OpisPolaWlasnego field;
  if (FAILED(own_fields_->GetFieldInfo(index, &field))) return false;
  if (NeedsRight(field) && FAILED(WykonajDlaIdentyfikatorow(
                               CRtInstance::GetInstance(), kProgramsWithOwnFields, kAccessOwnFields, this))) {
    return false;
  }
  Variant value;
  if (FAILED(own_fields_->GetValue(field.column, &value))) value = {};
  _RecordsetPtr choices;
  if (field.IsChoice() && !(choices = EditorChoices(*own_fields_, index, value))) return false;

  CPoleWlasneDlg editor(field, choices, GetTopLevelParent());
  editor.PutValue(value);
  if (editor.DoModal() != IDOK) return false;
  com::Check(own_fields_->SetValue(field.column, editor.GetValue()));
  Inicjuj(*GetParent(), GetDlgCtrlID());
  GridByRef().MoveToID(index);
  if (auto* dialog = dynamic_cast<CFlgDialog*>(GetParent())) dialog->SetModified();
  return true;
}
