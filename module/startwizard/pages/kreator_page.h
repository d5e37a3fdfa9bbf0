#pragma once

#include <functional>
#include <span>

#include "module/moduleui/dialogs/wizard_page.h"
#include "module/startwizard/pages/wizard_model.h"

// A page of a company's first start: its heading large and bold on a white ground, loaded once when its
// window is made, so that going back and forth keeps what was typed, and saved on Next.
//
// A failure raised while the page saves is one more error of the page: Next stays, and the user reads why.
// A failure while it loads leaves the fields loaded before it as they are.
class CKreatorPage : public CFlgWizardPage {
 public:
  CKreatorPage(CWizardModel& model, UINT template_id);

 protected:
  CWizardModel& model() const { return model_; }

  // The heading over the body.
  ui::DialogTemplate PageTemplate(TextView heading, ui::Item body) const;

  // What the pages load and save.
  virtual void Load(CFlgDataExchange& /*dx*/) {}
  virtual void Save(CFlgDataExchange& /*dx*/) {}

  // The index of the checked radio button of the group, or -1; and checking the one of that index.
  int GetRadio(std::span<const UINT> group) const;
  void SetRadio(std::span<const UINT> group, int index);
  bool IsChecked(UINT id) const;
  void SetChecked(UINT id, bool checked);
  void Enable(UINT id, bool enable);

 private:
  void OnLoadData(CFlgDataExchange& dx) final;
  void OnSaveData(CFlgDataExchange& dx) final;

  CWizardModel& model_;
};

// "włączone" or "wyłączone", as the summary shows a switch.
CString OnOffText(bool on);
