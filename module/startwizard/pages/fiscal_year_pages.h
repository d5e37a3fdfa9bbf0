#pragma once

#include "module/startwizard/pages/kreator_page.h"

// The accounting form, the first fiscal year and how its chart is made. Its Next leads to the branch of
// the chosen form and way: the tax book's parameters, the groups of a new chart, the company to copy from,
// or the report variants of a year without a chart.
class CWizPage4 : public CKreatorPage {
 public:
  explicit CWizPage4(CWizardModel& model);

  ui::DialogTemplate Template() const override;
  CString GetTitle() const override { return L"Rok obrotowy"; }
  LONG CheckPage() override;

  // For the summary: how the chart is made.
  const CString& SposobGenerowania() const { return sposob_; }

 protected:
  void SubclassControls() override;
  void Load(CFlgDataExchange& dx) override;
  void Save(CFlgDataExchange& dx) override;

 private:
  // The form chosen decides whether a chart can be made at all.
  void OnFormChosen();
  void OnModeChosen();

  CString sposob_;
};

// The account groups 0 to 8 of a new template chart, all checked at first.
class CWizPage4_1 : public CKreatorPage {
 public:
  explicit CWizPage4_1(CWizardModel& model);

  ui::DialogTemplate Template() const override;
  CString GetTitle() const override { return L"Rok obrotowy"; }
  LONG CheckPage() override;
  LONG ClearErrors() override;

 protected:
  void Load(CFlgDataExchange& dx) override;
  void Save(CFlgDataExchange& dx) override;
};
