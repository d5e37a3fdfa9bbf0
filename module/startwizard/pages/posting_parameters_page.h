#pragma once

#include <vector>

#include "module/startwizard/pages/kreator_page.h"

// The global parameters of postings: how settlements are made and settled when entries reach settlement
// accounts, and how the circle of costs is checked. They go into the settlement parameters' row.
class CWizPage6 : public CKreatorPage {
 public:
  explicit CWizPage6(CWizardModel& model);

  ui::DialogTemplate Template() const override;
  CString GetTitle() const override { return L"Parametry"; }

  // For the summary, in its order: making settlements, the transaction's number, the term of payment,
  // settling, the circle of costs, the suggested rate of a currency.
  const std::vector<CString>& Podsumowanie() const { return podsumowanie_; }

 protected:
  void SubclassControls() override;
  void Load(CFlgDataExchange& dx) override;
  void Save(CFlgDataExchange& dx) override;

 private:
  std::vector<CString> podsumowanie_;
};
