#include "module/chartui/informer/informator_dlg.h"

#include "module/api/class_ids.h"
#include "module/api/rights.h"
#include "module/host/reporting/show_messages.h"
#include "module/resources/informer_dialog.h"
#include "platform/com/activation/classes.h"
#include "platform/ui/formats.h"

namespace {

// A window as the parent of a data object's dialog.
class ParentWindow : public com::Implements<IFlgWnd> {
 public:
  explicit ParentWindow(HWND window) : window_(window) {}
  HRESULT GetWindow(HWND* window) override { return com::Store(window, window_); }

 private:
  HWND window_;
};

base::DateTime DateOr(const Variant& date, base::DateTime fallback) {
  return date.vt() == VT_DATE ? date.ToDate().Date() : fallback;
}

}  // namespace

CInformatorDlg::CInformatorDlg(IFlgInstance* instance, LONG account_id, CWnd* owner, bool allow_edit)
    : CFlgPropertyDlg(kDialogInformator, owner),
      account_id_(account_id),
      allow_edit_(allow_edit),
      subject_{.instance = instance} {
  AddPage(postings_);
  AddPage(periods_);
  AddPage(balance_);
  AddPage(usage_);
  SetFlxProfileSection(L"InformatorKonta");
  SetHelpTopic(L"Informator_konta");
  OnCommand(kControlInformatorPopraw, [this] { EditAccount(); });
}

void CInformatorDlg::UstawDaty(const Variant& from, const Variant& to, const Variant& as_of) {
  from_ = from;
  to_ = to;
  as_of_ = as_of;
}

ui::DialogTemplate CInformatorDlg::Template() const {
  ui::DialogTemplate sheet = SheetTemplate(L"Informator konta", {860, 620}, ui::CloseButtons());
  const ui::Item heading = ui::Column({ui::Paragraph({}, kControlInformatorKonto).WithFont(ui::Font::kLarge),
                                       ui::Label({}, kControlInformatorOpis).WithFont(ui::Font::kMuted)});
  sheet.body = ui::Column({heading.Spacing(2), sheet.body});
  if (allow_edit_) {
    sheet.buttons.insert(
        sheet.buttons.begin(),
        {ui::Link(kControlInformatorPopraw, L"&Popraw konto", ui::Icon::kEdit), ui::Stretch()});
  }
  return sheet;
}

void CInformatorDlg::ReadAccount() {
  subject_.account = ReadInformedAccount(ActiveConnection(subject_.instance), account_id_);
}

void CInformatorDlg::OnInitDialog() {
  ReadAccount();
  const FiscalYearInfo& year = subject_.account.year;
  subject_.from = DateOr(from_, year.first_day);
  subject_.to = DateOr(to_, year.last_day);
  subject_.as_of = DateOr(as_of_, year.last_day);
  CFlgPropertyDlg::OnInitDialog();
}

void CInformatorDlg::OnLoadData(CFlgDataExchange& dx) {
  const auto& [number, name, year] = subject_.account;
  DLX_Text(dx, kControlInformatorKonto, number + L"  " + name);
  DLX_Text(dx, kControlInformatorOpis,
           base::Format(L"Rok obrotowy %ls (%ls – %ls), kwoty łącznie z kontami analitycznymi", year.symbol,
                        ui::DateText(year.first_day), ui::DateText(year.last_day)));
  // A user without the right sees the link disabled; the account's own refusal would only say so later.
  const bool may_edit = SUCCEEDED(subject_.instance->CheckPermission(kRightEditAccount, nullptr));
  if (allow_edit_) Get(kControlInformatorPopraw).EnableWindow(!year.closed && may_edit);
}

void CInformatorDlg::EditAccount() {
  const auto account = com::Create<IFlgItem>(CLSID_CoKonto);
  HRESULT hr = account->Fetch(DataFactoryOf(subject_.instance), account_id_);
  if (SUCCEEDED(hr)) {
    hr = com::Demand<IFlgItemView>(account)->Edit(com::Make<ParentWindow>(this), subject_.instance);
  }
  if (FAILED(hr)) com::Ignore(ShowObjectMessages(subject_.instance, this, hr, account));
  if (hr != S_OK) return;
  ReadAccount();
  LoadData();
  OnRefreshDlg();
}
