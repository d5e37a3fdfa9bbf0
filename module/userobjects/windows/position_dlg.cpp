#include "module/userobjects/windows/position_dlg.h"

#include "module/resources/fo_dialogs.h"
#include "module/userobjects/windows/object_page.h"

CFoPositionDlg::CFoPositionDlg(IFoObject& position, const CFactoryObjectDefinition& definition,
                               TextView caption, CWnd* owner)
    : CFlgObjectPropertyDlg(nullptr, kDialogFoPosition, owner), position_(&position), caption_(caption) {
  for (const FoTabPtr& tab : definition.tabs()) {
    auto page = std::make_unique<CFactoryObjectCustomPage>(&position);
    page->SetElement(tab.get());
    page->set_page_index(static_cast<LONG>(pages_.size()));
    AddPage(*page);
    pages_.push_back(std::move(page));
  }
}

CFoPositionDlg::~CFoPositionDlg() { DestroyWindow(); }

ui::DialogTemplate CFoPositionDlg::Template() const { return SheetTemplate(caption_, {420, 260}); }

bool CFoPositionDlg::HandleApply() {
  SaveAllControls();
  const HRESULT checked = CheckObject();
  RemoveErrors();
  return !ReportErrors() && SUCCEEDED(checked);
}

// The position names the column of the field that it refused; the field's dialog shows why.
HRESULT CFoPositionDlg::CheckObject() {
  const auto item = com::Demand<IFlgItem>(position_);
  const HRESULT hr = item->Validate();
  if (SUCCEEDED(hr)) return hr;
  CString message;
  LONG count = 0;
  if (SUCCEEDED(item->GetErrorCount(&count)) && count > 0) com::Ignore(item->GetErrorText(0, &message));
  if (message.empty()) message = _com_error(hr).ErrorMessage();
  CString column;
  com::Ignore(position_->GetErrorColumn(&column));
  for (const auto& page : pages_) {
    for (const auto& panel : page->panels()) {
      if (panel->field().GetKolumna() != column) continue;
      AddErrorRecord(errors(), {.control_id = static_cast<LONG>(panel->GetValueCtrlId()),
                                .message = message,
                                .holder = panel.get()});
      return hr;
    }
  }
  ShowObjectError(hr);
  return hr;
}
