#include "platform/tessaran/windows/dialog/data_exchange.h"

#include "platform/base/text.h"
#include "platform/ui/controls/buttons.h"
#include "platform/ui/controls/lists.h"
#include "platform/ui/controls/lookup_edit.h"

namespace {

template <class T>
T* ControlAs(CFlgDataExchange& dx, UINT id) {
  return dynamic_cast<T*>(&dx.window().Get(id));
}

// A bit column is 0 or 1 to a list, not the automation's -1.
LONG NumberOf(const Variant& value) { return value.vt() == VT_BOOL ? LONG{value.ToBool()} : value.ToLong(); }

bool IsLimitedText(DataTypeEnum type) {
  return type == adChar || type == adWChar || type == adVarChar || type == adVarWChar;
}

template <class T>
bool StoreParsed(CFlgDataExchange& dx, UINT id, const std::optional<T>& parsed, TextView problem,
                 Variant& value) {
  if (!parsed && !base::Trim(dx.window().Get(id).GetWindowText()).empty()) {
    dx.AddError(id, problem);
    return false;
  }
  value = parsed;
  return true;
}

// Whether `read`, which has just come from the control, is only how the control shows `stored`.
bool IsShownAs(CFlgDataExchange& dx, UINT id, const Variant& stored, const Variant& read) {
  if (read.vt() == VT_BSTR)
    return base::Replace(stored.TextOr(L""), L"\r\n", L"\n") == read.text() || stored == read;
  if (read.vt() == VT_BOOL) return stored.BoolOr(false) == read.ToBool();
  // A list may have no item for what is stored.
  if (read.IsNull()) return stored.IsNullOrEmpty() || ControlAs<CItemList>(dx, id);
  if (stored.IsNullOrEmpty()) return false;
  if (read.vt() == VT_DATE) return stored.ToDate().Date() == read.ToDate();
  if (const auto* amount = ControlAs<CAmountEdit>(dx, id)) {
    return stored.ToMoney().Round(amount->decimals(), base::Rounding::kHalfAwayFromZero) == read.ToMoney();
  }
  return read.vt() == VT_I4 ? NumberOf(stored) == read.ToLong() : stored == read;
}

}  // namespace

void CFlgDataExchange::AddError(UINT control_id, TextView message) {
  AddErrorRecord(errors_, {.control_id = static_cast<LONG>(control_id),
                           .page = static_cast<LONG>(template_id_),
                           .message = CString(message),
                           .holder = &window_});
}

void DLX_Text(CFlgDataExchange& dx, UINT id, TextView text) { dx.window().Get(id).SetWindowText(text); }

void DSX_Text(CFlgDataExchange& dx, UINT id, CString& text) { text = dx.window().Get(id).GetWindowText(); }

void DLV_MaxChars(CFlgDataExchange& dx, UINT id, int characters) {
  if (auto* memo = ControlAs<CMemo>(dx, id)) return memo->LimitText(characters);
  dx.window().Get<CEdit>(id).LimitText(characters);
}

void DLX_Check(CFlgDataExchange& dx, UINT id, bool checked) {
  dx.window().Get<CCheckBox>(id).SetCheck(checked);
}

void DSX_Check(CFlgDataExchange& dx, UINT id, bool& checked) {
  checked = dx.window().Get<CCheckBox>(id).GetCheck();
}

void CB_ResetContent(CFlgDataExchange& dx, UINT id) { dx.window().Get<CItemList>(id).ResetContent(); }

void CB_Add(CFlgDataExchange& dx, UINT id, TextView text, LONG data) {
  dx.window().Get<CItemList>(id).AddItem({CString(text), data});
}

void CB_Fill(CFlgDataExchange& dx, UINT id, _Recordset* rows) {
  com::Require(rows, E_POINTER);
  auto& list = dx.window().Get<CItemList>(id);
  for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext()) {
    list.AddItem({rows->GetValue(1).TextOr(L""), rows->GetValue(0).ToLong()});
  }
}

void DLX_CBIdent(CFlgDataExchange& dx, UINT id, LONG data) {
  dx.window().Get<CItemList>(id).SelectData(data);
}

void DLX_CBIndex(CFlgDataExchange& dx, UINT id, int index) {
  dx.window().Get<CItemList>(id).SetCurSel(index);
}

bool DSX_CBIdent(CFlgDataExchange& dx, UINT id, LONG& data) {
  const std::optional<LONG> selected = dx.window().Get<CItemList>(id).GetSelectedData();
  data = selected.value_or(data);
  return selected.has_value();
}

void DLX_Value(CFlgDataExchange& dx, UINT id, const Variant& value) {
  const bool blank = value.IsNullOrEmpty();
  if (auto* list = ControlAs<CItemList>(dx, id)) {
    blank ? list->SetCurSel(CItemList::kNone) : DLX_CBIdent(dx, id, NumberOf(value));
  } else if (auto* check = ControlAs<CCheckBox>(dx, id)) {
    check->SetCheck(value.BoolOr(false));
  } else if (auto* amount = ControlAs<CAmountEdit>(dx, id); amount && !blank) {
    amount->SetAmount(value.ToMoney());
  } else if (auto* date = ControlAs<CDateEdit>(dx, id); date && !blank) {
    date->SetDate(value.ToDate());
  } else {
    // An id does not tell what its item is called.
    com::Require(blank || !ControlAs<CLookupEdit>(dx, id), E_INVALIDARG);
    DLX_Text(dx, id, value.TextOr(L""));
  }
}

bool DSX_Value(CFlgDataExchange& dx, UINT id, Variant& value) {
  if (const auto* number = ControlAs<CNumberEdit>(dx, id)) {
    return StoreParsed(dx, id, number->GetNumber(), L"Wpisz prawidłową liczbę całkowitą.", value);
  }
  if (const auto* amount = ControlAs<CAmountEdit>(dx, id)) {
    return StoreParsed(dx, id, amount->GetAmount(), L"Wpisz prawidłową kwotę, na przykład 1 234,50.", value);
  }
  if (const auto* date = ControlAs<CDateEdit>(dx, id)) {
    return StoreParsed(dx, id, date->GetDate(), L"Wpisz prawidłową datę w postaci dd.mm.rrrr.", value);
  }
  if (auto* look_up = ControlAs<CLookupEdit>(dx, id)) {
    if (!look_up->Commit()) {
      dx.AddError(id, L"Wybierz pozycję z listy.");
      return false;
    }
    value = look_up->GetValue();
  } else if (const auto* list = ControlAs<CItemList>(dx, id)) {
    value = list->GetSelectedData();
  } else if (const auto* check = ControlAs<CCheckBox>(dx, id)) {
    value = check->GetCheck();
  } else {
    value = dx.window().Get(id).GetWindowText();
  }
  return true;
}

void DLX_Field(CFlgDataExchange& dx, UINT id, _Recordset* row, TextView column) {
  com::Require(row, E_POINTER);
  const FieldPtr field = row->GetField(column);
  DLX_Value(dx, id, field->GetValue());
  const bool takes_text = ControlAs<CEdit>(dx, id) || ControlAs<CMemo>(dx, id);
  if (takes_text && IsLimitedText(field->GetType()) && field->GetDefinedSize() > 0) {
    DLV_MaxChars(dx, id, field->GetDefinedSize());
  }
}

void DSX_Field(CFlgDataExchange& dx, UINT id, _Recordset* row, TextView column) {
  com::Require(row, E_POINTER);
  Variant read;
  if (DSX_Value(dx, id, read) && !IsShownAs(dx, id, row->GetValue(column), read)) row->PutValue(column, read);
}

bool DV_Required(CFlgDataExchange& dx, UINT id, TextView message) {
  const auto* list = ControlAs<CItemList>(dx, id);
  const bool filled =
      list ? list->GetCurSel() != CItemList::kNone : !base::Trim(dx.window().Get(id).GetWindowText()).empty();
  if (!filled) dx.AddError(id, message);
  return filled;
}
