#include "module/moduleui/dialogs/wizard_page.h"

ui::Item CFlgWizardPage::Compose(const ui::DialogTemplate& source) const {
  const ui::Item contents = CFlgDialog::Compose(source);
  return ui::Column({ui::Scroll(white_background_ ? ui::Card(contents) : contents).Grow()});
}

bool CFlgWizardPage::InitTitle() {
  if (CWnd* title = GetDlgItem(title_id_)) title->SetFont(ui::Font::kLarge);
  return true;
}

void CFlgWizardPage::ForgetErrors() {
  RemoveErrors();
  errors().clear();
}

void CFlgWizardPage::SaveData() {
  ForgetErrors();
  CFlgDialog::SaveData();
}

bool CFlgWizardPage::SavePage() {
  if (!exchanges_data_) return true;
  SaveData();
  return !HasErrors();
}

bool CFlgWizardPage::LoadPage() {
  if (!exchanges_data_) return true;
  LoadData();
  return !HasErrors();
}

LONG CFlgWizardPage::ClearErrors() {
  ForgetErrors();
  return kNeighbourPage;
}

LONG CFlgWizardPage::CheckPage() { return SaveAndShowErrors() ? kNeighbourPage : kStayOnPage; }

bool CFlgWizardPage::CanLeavePage() { return SaveAndShowErrors(); }

bool CFlgWizardPage::SaveAndShowErrors() {
  SaveData();
  return !ReportErrors();
}
