#include "module/moduleui/dialogs/obj_details_dlg.h"

#include "platform/ui/controls/lists.h"

namespace {

constexpr UINT kObjDetailsDialog = 30100;

}  // namespace

LONG CObjTestRsSource::GetCount() const {
  LONG count = 0;
  if (setup_) com::Check(setup_->GetDataInfoSize(&count));
  return count;
}

CString CObjTestRsSource::GetName(LONG part) const {
  com::Require(setup_, E_INVALIDARG);
  const tagDataInfo* info = nullptr;
  com::Check(setup_->GetDataInfo(part, &info));
  return CString(info->bstrName.empty() ? info->bstrTable : info->bstrName);
}

_RecordsetPtr CObjTestRsSource::GetRecordset(LONG part) const {
  _RecordsetPtr rows;
  if (const auto data = com::Query<IFlgDataSet>(setup_.get())) com::Check(data->GetRecordset(part, &rows));
  return rows ? rows->Clone() : nullptr;
}

CObjDetailsDlg::CObjDetailsDlg(IFlgInstance* instance, CObjTestRsSource source, CWnd* owner)
    : CFlgDialog(kObjDetailsDialog, owner), instance_(instance), source_(std::move(source)) {
  OnControl(kDataSets, ui::Event::kChanged, [this] {
    if (const auto part = Get<CListBox>(kDataSets).GetSelectedData()) ShowRows(*part);
  });
}

ui::DialogTemplate CObjDetailsDlg::Template() const {
  return {.caption = L"Szczegóły obiektu",
          .body = ui::Row({ui::ListBox(kDataSets).Width(22), ui::Slot(kRows).Grow()}).Grow(),
          .buttons = ui::CloseButtons(),
          .size = {860, 440}};
}

void CObjDetailsDlg::OnLoadData(CFlgDataExchange& dx) {
  CB_ResetContent(dx, kDataSets);
  const LONG count = source_.GetCount();
  for (LONG part = 0; part < count; ++part) CB_Add(dx, kDataSets, source_.GetName(part), part);
  if (count == 0) return;
  DLX_CBIndex(dx, kDataSets, 0);
  ui::RunShowingErrors(this, [this] { ShowRows(0); });
}

// A container keeps its columns, so each data set gets a new one.
void CObjDetailsDlg::ShowRows(LONG part) {
  rows_.reset();
  const _RecordsetPtr recordset = source_.GetRecordset(part);
  if (!recordset) return;
  rows_ = std::make_unique<CListCnt>();
  rows_->SetMainRecordset(recordset);
  rows_->SetConfig({.title = source_.GetName(part)}, {}, {}, instance_, {});
  rows_->Init(*this, kRows);
}
