#include "app/components/elements/dialogs.h"
#include "app/components/elements/source_element.h"
#include "module/moduleui/dialogs/object_dlg.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"
#include "platform/ui/controls/lists.h"

namespace app {
namespace {

constexpr TextView kNoValue = L"(brak)";

bool IsList(const ElementField& field) {
  return field.kind == FieldKind::kChoice || field.kind == FieldKind::kLookup;
}

ui::Item FormLine(const ElementField& field, UINT control) {
  const CString label = CString(field.label) + L':';
  switch (field.kind) {
    case FieldKind::kText:
      return ui::Field(label, ui::Edit(control).Width(40).Grow());
    case FieldKind::kAnalytic:
      return ui::Field(label, ui::Edit(control).Width(14).Tip(L"Bez numeru element nie dostanie konta."));
    case FieldKind::kFlag:
      return ui::Check(control, field.label);
    case FieldKind::kDate:
      return ui::Field(label, ui::DateEdit(control).Width(14));
    case FieldKind::kChoice:
    case FieldKind::kLookup:
      break;
  }
  return ui::Field(label, ui::Combo(control).Width(40).Grow());
}

// One form for any class of elements, with a line for each of its fields.
class SourceElementDialog : public CFlgObjectDlg {
 public:
  SourceElementDialog(SourceElement& element, CWnd* owner)
      : CFlgObjectDlg(&element, kPageSourceElement, owner), element_(element) {
    ForEachField([this](const ElementField& field, UINT control) {
      if (!IsList(field)) BindField(control, field.column, field.part);
    });
  }

  ui::DialogTemplate Template() const override {
    std::vector<ui::Item> lines;
    ForEachField([&](const ElementField& field, UINT control) { lines.push_back(FormLine(field, control)); });
    return {.caption = CString(element_.description().title),
            .body = ui::Card(ui::Form(lines)),
            .buttons = ui::EditButtons(IsReadOnly())};
  }

 protected:
  void OnLoadData(CFlgDataExchange& dx) override {
    CFlgObjectDlg::OnLoadData(dx);
    ForEachField([this](const ElementField& field, UINT control) {
      if (IsList(field)) LoadList(field, control);
    });
  }

  void OnSaveData(CFlgDataExchange& dx) override {
    CFlgObjectDlg::OnSaveData(dx);
    ForEachField([this](const ElementField& field, UINT control) {
      if (IsList(field)) SaveList(field, control);
    });
  }

 private:
  template <class Action>
  void ForEachField(Action action) const {
    UINT control = kFirstElementControl;
    for (const ElementField& field : element_.description().fields) action(field, control++);
  }

  void LoadList(const ElementField& field, UINT control) {
    auto& list = Get<CComboBox>(control);
    std::vector<Variant>& keys = keys_[control];
    list.ResetContent();
    keys.clear();
    const CString stored = element_.GetFieldString(field.column, field.part);
    const auto add = [&](const Variant& key, TextView label) {
      const int index = list.AddItem({CString(label)});
      keys.push_back(key);
      if (key.TextOr(L"") == stored) list.SetCurSel(index);
    };
    if (!field.required) add(Variant::Null(), kNoValue);
    for (const FieldChoice& choice : field.choices) add(choice.value, choice.label);
    if (field.query.empty()) return;
    for (_Recordset& row : CRsRange(Select(element_.GetConnection(), field.query))) {
      add(row.GetValue(0), row.GetValue(1).TextOr(L""));
    }
  }

  // A stored value that the list does not offer stays until the user chooses another.
  void SaveList(const ElementField& field, UINT control) {
    const int index = Get<CComboBox>(control).GetCurSel();
    if (index != CComboBox::kNone) element_.SetField(field.column, keys_[control].at(index), field.part);
  }

  SourceElement& element_;
  // What the items of each list stand for, since not every key is a number.
  std::map<UINT, std::vector<Variant>> keys_;
};

}  // namespace

int RunSourceElementDialog(SourceElement& element, HWND parent) {
  return SourceElementDialog(element, parent).DoModal();
}

}  // namespace app
