#pragma once

#include <vector>

#include "module/startwizard/pages/kreator_page.h"

// The pages after the fiscal year on the branches that make a chart, copy one or make none: the variants of
// the new year's profit and loss account and cash flow statement, and which report definitions are made or
// copied. All go on to the accounting registers.
class CVariantsPage : public CKreatorPage {
 public:
  CVariantsPage(CWizardModel& model, UINT template_id, UINT back);

  CString GetTitle() const override { return L"Rok obrotowy"; }
  LONG CheckPage() override;
  LONG ClearErrors() override;

 protected:
  // The two lists of variants, for the page's layout.
  static ui::Item Variants();
  void Load(CFlgDataExchange& dx) override;
  void Save(CFlgDataExchange& dx) override;
  // The four boxes of the definitions into the mask.
  void SaveDefinitions();
  void SelectVariants(const Variant& rzis, const Variant& przeplywy);

 private:
  UINT back_;
};

// After the groups of a new chart: which definitions to generate, all at first.
class CWizPage4a : public CVariantsPage {
 public:
  explicit CWizPage4a(CWizardModel& model);
  ui::DialogTemplate Template() const override;

 protected:
  void Load(CFlgDataExchange& dx) override;
  void Save(CFlgDataExchange& dx) override;
};

// Without a chart: the variants alone.
class CWizPage4d : public CVariantsPage {
 public:
  explicit CWizPage4d(CWizardModel& model);
  ui::DialogTemplate Template() const override;
};

// The variants and the definitions to carry over, which no way of the wizard leads to.
class CWizPage4b : public CVariantsPage {
 public:
  explicit CWizPage4b(CWizardModel& model);
  ui::DialogTemplate Template() const override;
};

// The company of this data directory, and the fiscal year in it, whose chart is copied. The companies are
// those marked as this program's, of the same version, that have a year; the current one is never offered.
// Their names go into SQL only as quoted names and literals.
class CWizPage4c : public CVariantsPage {
 public:
  explicit CWizPage4c(CWizardModel& model);
  ui::DialogTemplate Template() const override;
  bool OnPageCreated() override;

  // Looks for the companies, as the page does once it is first shown.
  void Scan();

 protected:
  void Load(CFlgDataExchange& dx) override;
  void Save(CFlgDataExchange& dx) override;

 private:
  struct Podmiot {
    CString nazwa;
    CString baza;
  };
  std::vector<Podmiot> ListCompanies();
  void OnCompanyChosen();
  void OnYearChosen();
  // The database of the chosen company; empty without one.
  CString ChosenDatabase() const;

  std::vector<Podmiot> podmioty_;
};
