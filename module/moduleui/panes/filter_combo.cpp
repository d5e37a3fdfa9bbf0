#include "module/moduleui/panes/filter_combo.h"

#include <algorithm>

#include "module/host/lists/flag_support.h"
#include "platform/base/text.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"

FilterCombo::FilterCombo(UINT control_id, LONG default_selection, LONG first_version)
    : control_id_(control_id),
      default_(default_selection),
      first_version_(first_version),
      selection_(default_selection) {}

void FilterCombo::Watch(CWnd& dialog, std::function<void()> changed) {
  dialog.OnControl(control_id_, ui::Event::kChanged, [this, &dialog, changed = std::move(changed)] {
    selection_ = dialog.Get<CItemList>(control_id_).GetSelectedData().value_or(default_);
    if (changed) changed();
  });
}

void FilterCombo::FillCombo(CFlgDataExchange& dx) {
  const std::vector<ui::ListItem> items = Items();
  auto& combo = dx.window().Get<CItemList>(control_id_);
  combo.ResetContent();
  for (const ui::ListItem& item : items) combo.AddItem(item);
  if (combo.SelectData(selection_)) return;
  Reset();
  combo.SelectData(selection_);
}

void FilterCombo::DodajWarunek(CString& where) const {
  const CString condition = BuildCondition();
  if (condition.empty()) return;
  if (!base::Trim(where).empty()) where += L" AND ";
  where += L" (" + condition + L")";
}

void FilterCombo::Load(IStream* stream, LONG version) {
  if (!stream) return Reset();
  if (version >= first_version_) selection_ = com::ReadLong(stream);
}

void FilterCombo::Save(IStream* stream) const { com::WriteLong(stream, selection_); }

FilterChoice::FilterChoice(UINT control_id, std::vector<Option> options, LONG default_selection,
                           LONG first_version)
    : FilterCombo(control_id, default_selection, first_version), options_(std::move(options)) {}

CString FilterChoice::BuildCondition() const {
  const auto chosen = std::ranges::find(options_, selection(), &Option::value);
  return chosen == options_.end() ? CString() : chosen->condition;
}

std::vector<ui::ListItem> FilterChoice::Items() {
  std::vector<ui::ListItem> items;
  for (const Option& option : options_) items.push_back({option.text, option.value});
  return items;
}

CFilterFlagaImpl::CFilterFlagaImpl(UINT control_id, CUtFlagSupport& flags, LONG first_version)
    : FilterCombo(control_id, kAll, first_version), flags_(flags) {}

CString CFilterFlagaImpl::BuildCondition() const {
  if (selection() == kAll) return {};
  return selection() == kNoId ? L"flw_IdFlagi IS NULL" : SqlText(L"flw_IdFlagi = %ld", selection());
}

std::vector<ui::ListItem> CFilterFlagaImpl::Items() {
  std::vector<ui::ListItem> items = {{L"(wszystkie)", kAll}, {dolv_lpszFlagi, kNoId}};
  const CellFormat as_in_list({.cell = CellType::kFlag}, adInteger);
  const _RecordsetPtr flags = flags_.PodajFlagi();
  flags->PutSort(L"flg_Text");
  for (_Recordset& flag : CRsRange(flags)) {
    items.push_back({flag.GetValue(L"flg_Text").TextOr({}), flag.GetValue(L"flg_Id").ToLong(),
                     ui::Icon::kFlag, as_in_list.FlagColor(flag.GetValue(L"flg_Numer"))});
  }
  return items;
}
