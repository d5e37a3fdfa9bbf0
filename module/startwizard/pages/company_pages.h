#pragma once

#include <optional>

#include "module/moduleui/dialogs/dictionary_lists.h"
#include "module/startwizard/pages/kreator_page.h"
#include "platform/tessaran/windows/controls/auto_fill.h"

// The welcome page: what the first start does, and that it cannot be left half done.
class CWizPage1 : public CKreatorPage {
 public:
  explicit CWizPage1(CWizardModel& model);

  ui::DialogTemplate Template() const override;
  CString GetTitle() const override { return L"Witamy!"; }
};

// The company's name, numbers and address, into the rows of the company, its address and its symbol of
// exchange. A NIP, REGON or postal code that does not check is named at its field, and Next stays.
class CWizPage2 : public CKreatorPage {
 public:
  explicit CWizPage2(CWizardModel& model);

  ui::DialogTemplate Template() const override;
  CString GetTitle() const override { return L"Podmiot"; }
  CString GetSubtitle() const override { return L"Adres"; }
  bool OnPageCreated() override;

  // For the summary: what the lists and the commune show since the last save.
  const CString& Wojewodztwo() const { return wojewodztwo_; }
  const CString& Panstwo() const { return panstwo_; }
  CString Gmina() const;

 protected:
  void SubclassControls() override;
  void Load(CFlgDataExchange& dx) override;
  void Save(CFlgDataExchange& dx) override;

 private:
  CDrvAutoFill miejscowosci_;
  std::optional<CGminaSense> gminy_;
  CString wojewodztwo_;
  CString panstwo_;
  // The company's row is being edited elsewhere.
  bool locked_ = false;
};
