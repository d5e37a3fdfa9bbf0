#pragma once

#include "module/startwizard/pages/kreator_page.h"

// The company's business profile: its tax office, legal form, the person named on its declarations, the
// type of business (which decides the income tax that later pages and the chart assume) and its kinds.
// All of it goes into the company's row.
class CWizPage3 : public CKreatorPage {
 public:
  explicit CWizPage3(CWizardModel& model);

  ui::DialogTemplate Template() const override;
  CString GetTitle() const override { return L"Podmiot  "; }
  CString GetSubtitle() const override { return L"Typ księgowości"; }

 protected:
  void SubclassControls() override;
  void Load(CFlgDataExchange& dx) override;
  void Save(CFlgDataExchange& dx) override;

 private:
  // A legal person's form has no natural person to sign, and the income tax of a legal person.
  void OnLegalFormChosen();
  void EnablePerson();
  void Add(UINT list, const CLSID& clsid, const Variant& context);
  void FillLists();
};
