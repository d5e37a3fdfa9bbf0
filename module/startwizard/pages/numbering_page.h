#pragma once

#include "module/startwizard/pages/kreator_page.h"

// The form of document numbers, which parts follow the running number, and how gaps are filled, with an
// example of two numbers that follows every click. Its save prepares the statement that the apply step runs;
// nothing is written here.
class CWizPageNumeracja : public CKreatorPage {
 public:
  explicit CWizPageNumeracja(CWizardModel& model);

  ui::DialogTemplate Template() const override;
  CString GetTitle() const override { return L"Numeracja"; }
  LONG ClearErrors() override;

  // Since the last save: the statement, and the summary's "Format:" and "Luki:".
  const CString& SqlNumeracji() const { return sql_; }
  const CString& Format() const { return format_; }
  const CString& Luki() const { return luki_; }

 protected:
  void Load(CFlgDataExchange& dx) override;
  void Save(CFlgDataExchange& dx) override;

 private:
  void RefreshExample();

  CString sql_;
  CString format_;
  CString luki_;
};
