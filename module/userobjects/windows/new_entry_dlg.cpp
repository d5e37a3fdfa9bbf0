#include "module/userobjects/windows/new_entry_dlg.h"

#include "module/resources/fo_dialogs.h"
#include "platform/base/text.h"

namespace {

constexpr UINT kControlName = 1001;
constexpr int kMostCharacters = 100;

}  // namespace

CNewDictionaryEntryDlg::CNewDictionaryEntryDlg(CWnd* owner) : CFlgDialog(kDialogFoNewEntry, owner) {
  SetAsksBeforeDiscarding(false);
}

ui::DialogTemplate CNewDictionaryEntryDlg::Template() const {
  return {.caption = L"Nowa pozycja słownika",
          .body = ui::Form({ui::Field(L"&Nazwa:", ui::Edit(kControlName).Width(40))}),
          .buttons = ui::OkCancelButtons()};
}

void CNewDictionaryEntryDlg::OnLoadData(CFlgDataExchange& dx) {
  DLV_MaxChars(dx, kControlName, kMostCharacters);
}

void CNewDictionaryEntryDlg::OnSaveData(CFlgDataExchange& dx) {
  if (!DV_Required(dx, kControlName, L"Wpisz nazwę nowej pozycji.")) return;
  DSX_Text(dx, kControlName, name_);
  name_ = base::Trim(name_);
}
