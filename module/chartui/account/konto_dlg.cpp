#include "module/chartui/account/konto_dlg.h"

#include "module/accounts/konto/konto.h"
#include "module/chartui/dialogs.h"
#include "module/chartui/fiscal_year.h"
#include "module/resources/konto_dialog.h"

namespace {

CString CaptionOf(CCoKonto& account) {
  if (!account.IsNew()) return L"Konto " + account.GetFieldString(L"ko_Nr");
  return account.parent() ? L"Nowe konto analityczne" : L"Nowe konto syntetyczne";
}

}  // namespace

CKontoDlg::CKontoDlg(CCoKonto& account, CWnd* owner)
    : CFlgObjectPropertyDlg(&account, kDialogKonto, owner),
      account_(account),
      basic_(account),
      other_(account),
      own_(account) {
  AddPage(basic_);
  AddPage(other_);
  if (CKonto_WlasnePP::HasOwnFields(account)) AddPage(own_);
  SetHelpTopic(L"Konto");
}

ui::DialogTemplate CKontoDlg::Template() const {
  return SheetTemplate(CaptionOf(account_), {640, 400}, ui::EditButtons(IsReadOnly()));
}

void CKontoDlg::OnInitDialog() {
  CFlgObjectPropertyDlg::OnInitDialog();
  if (IsReadOnly()) {
    const CString reason =
        WhyChartIsReadOnly(ReadFiscalYearInfo(account_.GetConnection(), account_.year_id()));
    if (!reason.empty()) SetNotice(reason);
    return;
  }
  if (account_.StoredFlag(L"ko_Kartotekowe")) {
    SetNotice(L"To konto utworzono z kartoteki, która nadaje mu numer i nazwę.");
  }
  basic_.FocusFirstField();
}

int RunKontoDlg(CCoKonto& account, HWND parent) { return CKontoDlg(account, parent).DoModal(); }
