#pragma once

#include "platform/tessaran/windows/dialog/flg_dialog.h"

// Asks for the name of a new entry of a dictionary.
class CNewDictionaryEntryDlg : public CFlgDialog {
 public:
  explicit CNewDictionaryEntryDlg(CWnd* owner);

  ui::DialogTemplate Template() const override;
  // What was typed, trimmed; valid after IDOK.
  const CString& name() const { return name_; }

 protected:
  void OnLoadData(CFlgDataExchange& dx) override;
  void OnSaveData(CFlgDataExchange& dx) override;

 private:
  CString name_;
};
