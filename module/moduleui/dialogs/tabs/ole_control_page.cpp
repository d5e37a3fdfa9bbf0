#include "module/moduleui/dialogs/tabs/ole_control_page.h"

#include "module/moduleui/dialogs/property_dlg.h"
#include "platform/base/format.h"
#include "platform/com/activation/classes.h"

template <class P>
ui::DialogTemplate CFlgOleControlPageBase<P>::Template() const {
  return {.caption = tab_.caption.empty() ? base::Format(L"Zakładka #%d", tab_.ordinal) : tab_.caption,
          .body = ui::Slot(kControlPageSlot).Grow(),
          .margins = {0, 0}};
}

template <class P>
void CFlgOleControlPageBase<P>::Create(CWnd& parent) {
  if (tab_.control != CLSID_NULL) ui::RunShowingErrors(&parent, [&] { P::Create(parent); });
}

template <class P>
void CFlgOleControlPageBase<P>::OnInitDialog() {
  control_ = com::Create<IFlgControl>(tab_.control);
  HWND window = nullptr;
  com::Check(control_->CreateControlWindow(this, &window));
  com::Require(window, E_POINTER);
  this->PlaceChild(kControlPageSlot, *window);
  P::OnInitDialog();

  CallControl(L"Inicjuj", {Variant(tab_.init_object.get())});
  tab_.init_object = nullptr;
  CallControl(L"PoUtworzeniu");
}

template <class P>
bool CFlgOleControlPageBase<P>::OnKillActivePage() {
  CallControl(L"NaDeaktywacje");
  return true;
}

template <class P>
void CFlgOleControlPageBase<P>::PostNcDestroy() {
  control_ = nullptr;
  P::PostNcDestroy();
}

template <class P>
Variant CFlgOleControlPageBase<P>::CallControl(TextView method, std::vector<Variant> args) {
  Variant result;
  if (const auto dispatch = com::Query<IDispatch>(control_.get())) {
    com::Ignore(com::Guarded([&] { result = com::Call(dispatch, method, std::move(args)); }));
  }
  return result;
}

// The window of a removed tab is only hidden, but its input is no longer part of the sheet.
template <class P>
void CFlgOleControlPageBase<P>::TellUnlessRemoved(TextView method) {
  const CWnd* sheet = this->GetParent();
  const auto* strip = sheet ? dynamic_cast<CFlgPropertyTab*>(sheet->GetDlgItem(kSheetTabStrip)) : nullptr;
  if (strip && strip->GetPageIndex(this) != CTabCtrl::kNone) CallControl(method);
}

template class CFlgOleControlPageBase<CFlgObjectPropertyPage>;
template class CFlgOleControlPageBase<CFlgPropertyPage>;

bool CFlgObjectOleControlPage::OnSetActivePage() {
  const Variant answer = CallControl(L"NaAktywacje");
  return answer.vt() != VT_BOOL || answer.ToBool();
}

bool CFlgOleControlPage::OnSetActivePage() {
  if (auto* sheet = dynamic_cast<CFlgPropertyDlg*>(GetParent())) sheet->OnControlPageActivated();
  return true;
}
