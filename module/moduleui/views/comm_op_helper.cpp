#include "module/moduleui/views/comm_op_helper.h"

#include <algorithm>

#include "module/host/reporting/show_messages.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/interfaces/service.h"
#include "platform/ui/waiting/wait_cursor.h"

void CFlgGridViewCommOpHelper::SetEntry(UINT offset, const CLSID& clsid, const Variant& parameter) {
  entries_.at(offset) = {clsid, parameter};
}

bool CFlgGridViewCommOpHelper::IsOwnType(const CLSID& clsid) const {
  return clsid != CLSID_NULL && std::ranges::count(entries_, clsid, &Entry::clsid) > 0;
}

// What `step` raises is shown; what it answers is only passed on.
HRESULT CFlgGridViewCommOpHelper::WithObject(UINT offset, const std::function<HRESULT(IFlgItem&)>& step) {
  if (offset >= kCommandRangeSize) return E_INVALIDARG;
  if (entries_[offset].clsid == CLSID_NULL) return E_FAIL;
  const CWaitCursor wait;
  com::Ptr<IFlgItem> object;
  HRESULT answer = S_OK;
  const HRESULT hr = com::Guarded([&] {
    object = com::Create<IFlgItem>(entries_[offset].clsid);
    answer = step(*object);
  });
  return FAILED(hr) ? ReportObjectMessage(hr, object) : answer;
}

HRESULT CFlgGridViewCommOpHelper::EditNew(IFlgItem& object, Variant* new_id) {
  if (!com::Check(com::Demand<IFlgItemView>(&object)->Edit(parent_, host_))) return S_FALSE;
  if (new_id) com::Check(com::Demand<IFlgData>(&object)->GetCtx(new_id));
  return S_OK;
}

HRESULT CFlgGridViewCommOpHelper::ExecNew(UINT command, Variant* new_id) {
  const UINT offset = command - kCmdAdd;
  return WithObject(offset, [&](IFlgItem& object) {
    Variant parameter = entries_[offset].parameter;
    if (const HRESULT hr = BeforeNew(object, offset, parameter); hr != S_OK) return hr;
    return com::Check(object.New(DataFactoryOf(host_), parameter)) ? EditNew(object, new_id) : S_FALSE;
  });
}

HRESULT CFlgGridViewCommOpHelper::ExecNewRepeat(UINT command, Variant* new_id) {
  const HRESULT first = ExecNew(command, new_id);
  if (first != S_OK) return first;
  const HRESULT second = ExecNew(command, new_id);
  return FAILED(second) ? second : S_OK;
}

HRESULT CFlgGridViewCommOpHelper::ExecFromSelected(const Variant& id, UINT command, Variant* new_id) {
  return WithObject(command - kCmdAddFromSelected, [&](IFlgItem& object) {
    return com::Check(object.Duplicate(DataFactoryOf(host_), id)) ? EditNew(object, new_id) : S_FALSE;
  });
}

HRESULT CFlgGridViewCommOpHelper::OpenStored(const Variant& id, UINT offset, WindowCall call) {
  return WithObject(offset, [&](IFlgItem& object) {
    if (!com::Check(object.Fetch(DataFactoryOf(host_), id))) return S_FALSE;
    return com::Check((*com::Demand<IFlgItemView>(&object).*call)(parent_, host_)) ? S_OK : S_FALSE;
  });
}

HRESULT CFlgGridViewCommOpHelper::ExecEdit(const Variant& id, UINT command) {
  return OpenStored(id, command - kCmdEdit, &IFlgItemView::Edit);
}

HRESULT CFlgGridViewCommOpHelper::ExecDelete(const Variant& id, UINT command) {
  return OpenStored(id, command - kCmdDelete, &IFlgItemView::DeleteItem);
}

HRESULT CFlgGridViewCommOpHelper::ExecShow(const Variant& id, UINT command) {
  return OpenStored(id, command - kCmdShow, &IFlgItemView::Show);
}

HRESULT CFlgGridViewCommOpHelper::ExecPrint(const Variant& id, UINT command) {
  return OpenStored(id, command - kCmdPrint, &IFlgItemView::Print);
}

void CFlgGridViewCommOpHelper::AfterChange(const REFRESH_DATA& notice) {
  if (!list_->IsWindow() || notice.change == ObjectChange::kPrinted) return;
  if (IsOwnType(notice.clsid) && notice.change != ObjectChange::kRefresh) {
    if (!UpdateRow(notice) && !IsQuiet())
      ReportFormattedMessage(L"Pozycja nie będzie widoczna przy aktualnym filtrze.");
  } else if (IsOwnType(notice.clsid) || notice.clsid == CLSID_NULL ||
             std::ranges::count(object_types_, notice.clsid) > 0) {
    list_->RefreshGrid();
  }
}

// False when the filter hides the row. Nobody misses a deleted one.
bool CFlgGridViewCommOpHelper::UpdateRow(const REFRESH_DATA& notice) {
  CBaseGrid& grid = list_->GridByRef();
  if (notice.change == ObjectChange::kInserted) return grid.PostAdd(notice.id);
  if (notice.change == ObjectChange::kUpdated) return grid.PostEdit(notice.id);
  grid.PostDel(notice.id);
  return true;
}

bool CFlgGridViewCommOpHelper::IsQuiet() const {
  const auto option = com::Query<IFlgQuietOption>(host_);
  bool quiet = false;
  return quiet_ || (option && SUCCEEDED(option->IsQuiet(&quiet)) && quiet);
}

HRESULT CFlgGridViewCommOpHelper::ReportObjectMessage(HRESULT hr, IUnknown* object) const {
  return ShowObjectMessages(host_, list_, hr, object);
}

void CFlgGridViewCommOpHelper::ReportFormattedMessage(TextView text) const {
  PokazKomunikatOknu(host_, list_, text);
}
