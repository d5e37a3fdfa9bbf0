#include "app/components/startwizard/row_dialog.h"

#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/tessaran/windows/dialog/flg_dialog.h"
#include "platform/ui/controls/edits.h"

namespace app {
namespace {

constexpr UINT kRowDialog = 30110;

ui::Item Line(const RowField& field, UINT control) {
  const CString label = CString(field.label) + L':';
  switch (field.kind) {
    case RowFieldKind::kText:
      return ui::Field(label, ui::Edit(control).Width(30).Grow());
    case RowFieldKind::kNumber:
      return ui::Field(label, ui::NumberEdit(control).Width(8));
    case RowFieldKind::kChoice:
      return ui::Field(label, ui::Combo(control).Width(24));
    case RowFieldKind::kFlag:
      break;
  }
  return ui::Check(control, field.label);
}

class RowDialog : public CFlgDialog {
 public:
  RowDialog(TextView title, std::span<const RowField> fields, RowValues& values, const RowCheck& check,
            HWND owner)
      : CFlgDialog(kRowDialog, owner), title_(title), fields_(fields), values_(values), check_(check) {}

  ui::DialogTemplate Template() const override {
    std::vector<ui::Item> lines;
    for (std::size_t i = 0; i < fields_.size(); ++i) lines.push_back(Line(fields_[i], Control(i)));
    return {.caption = CString(title_), .body = ui::Card(ui::Form(lines)), .buttons = ui::OkCancelButtons()};
  }

 protected:
  void OnLoadData(CFlgDataExchange& dx) override {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      const RowField& field = fields_[i];
      const UINT control = Control(i);
      if (field.kind == RowFieldKind::kChoice) {
        CB_ResetContent(dx, control);
        for (const FieldChoice& choice : field.choices) CB_Add(dx, control, choice.label, choice.value);
      }
      if (field.max_chars > 0) DLV_MaxChars(dx, control, field.max_chars);
      DLX_Value(dx, control, values_[i]);
    }
  }

  void OnSaveData(CFlgDataExchange& dx) override {
    RowValues typed(fields_.size());
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      const RowField& field = fields_[i];
      if (!DSX_Value(dx, Control(i), typed[i])) continue;
      if (field.kind == RowFieldKind::kText) typed[i] = Variant(base::Trim(typed[i].TextOr(L"")));
      if (field.required && typed[i].TextOr(L"").empty())
        dx.AddError(Control(i), base::Format(L"Proszę wypełnić pole „%ls”.", PlainLabel(field)));
    }
    if (HasErrors()) return;
    for (const RowFault& fault : check_(typed)) dx.AddError(Control(fault.field), fault.message);
    if (!HasErrors()) values_ = std::move(typed);
  }

 private:
  static UINT Control(std::size_t field) { return kFirstRowControl + static_cast<UINT>(field); }

  TextView title_;
  std::span<const RowField> fields_;
  RowValues& values_;
  const RowCheck& check_;
};

}  // namespace

CString PlainLabel(const RowField& field) { return base::Replace(field.label, L"&", L""); }

bool EditRow(TextView title, std::span<const RowField> fields, RowValues& values, const RowCheck& check,
             HWND owner) {
  return RowDialog(title, fields, values, check, owner).DoModal() == IDOK;
}

}  // namespace app
