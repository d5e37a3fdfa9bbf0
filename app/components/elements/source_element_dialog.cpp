#include <cwctype>
#include <map>
#include <set>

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

// The plain alphabet's letters of a label, those that begin a word first. Only these need no AltGr on a
// Polish keyboard.
std::vector<wchar_t> AltCandidates(TextView label) {
  std::vector<wchar_t> starts;
  std::vector<wchar_t> others;
  for (std::size_t i = 0; i < label.size(); ++i) {
    const auto letter = static_cast<wchar_t>(std::towlower(label[i]));
    if (letter < L'a' || letter > L'z') continue;
    std::vector<wchar_t>& kind = i == 0 || label[i - 1] == L' ' ? starts : others;
    if (std::ranges::find(kind, letter) == kind.end()) kind.push_back(letter);
  }
  for (const wchar_t letter : others) {
    if (std::ranges::find(starts, letter) == starts.end()) starts.push_back(letter);
  }
  return starts;
}

// Gives every label an Alt letter of its own where the letters allow, each as near to the start of a word as
// the labels before it leave it: a label may take a letter from an earlier one that can do with another.
class AltLetters {
 public:
  explicit AltLetters(std::span<const ElementField> fields) {
    for (const ElementField& field : fields) candidates_.push_back(AltCandidates(field.label));
    chosen_.resize(fields.size());
    for (std::size_t field = 0; field < fields.size(); ++field) {
      std::set<wchar_t> tried;
      Assign(field, tried);
    }
  }

  // The label with the mark before its letter: where a word begins with it, else where it first stands.
  CString Caption(std::size_t field, TextView label) const {
    CString caption(label);
    const wchar_t letter = chosen_[field];
    if (letter == 0) return caption;
    std::size_t at = CString::npos;
    for (std::size_t i = 0; i < caption.size(); ++i) {
      if (static_cast<wchar_t>(std::towlower(caption[i])) != letter) continue;
      if (at == CString::npos) at = i;
      if (i == 0 || caption[i - 1] == L' ') {
        at = i;
        break;
      }
    }
    caption.insert(at, 1, L'&');
    return caption;
  }

 private:
  bool Assign(std::size_t field, std::set<wchar_t>& tried) {
    for (const wchar_t letter : candidates_[field]) {
      if (!tried.insert(letter).second) continue;
      const auto holder = holders_.find(letter);
      if (holder != holders_.end() && !Assign(holder->second, tried)) continue;
      holders_[letter] = field;
      chosen_[field] = letter;
      return true;
    }
    return false;
  }

  std::vector<std::vector<wchar_t>> candidates_;
  std::vector<wchar_t> chosen_;
  std::map<wchar_t, std::size_t> holders_;
};

ui::Item FormLine(const ElementField& field, UINT control, const CString& caption) {
  const CString label = caption + L':';
  switch (field.kind) {
    case FieldKind::kText:
      return ui::Field(label, ui::Edit(control).Width(40).Grow());
    case FieldKind::kTaxNumber:
      return ui::Field(label, ui::Edit(control).Width(18));
    case FieldKind::kBankAccount:
      return ui::Field(label, ui::Edit(control).Width(34));
    case FieldKind::kAnalytic:
      return ui::Field(label, ui::Edit(control).Width(14).Tip(L"Bez numeru element nie dostanie konta."));
    case FieldKind::kFlag:
      return ui::Check(control, caption);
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
    const AltLetters letters(element_.description().fields);
    std::vector<ui::Item> lines;
    ForEachField([&](const ElementField& field, UINT control) {
      lines.push_back(FormLine(field, control, letters.Caption(control - kFirstElementControl, field.label)));
    });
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
