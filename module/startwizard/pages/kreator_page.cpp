#include "module/startwizard/pages/kreator_page.h"

#include "module/resources/start_wizard_pages.h"
#include "platform/ui/controls/buttons.h"

CKreatorPage::CKreatorPage(CWizardModel& model, UINT template_id)
    : CFlgWizardPage(template_id, nullptr, false), model_(model) {
  SetTitleControl(kControlWizNaglowek);
  SetWhiteBackground(true);
}

ui::DialogTemplate CKreatorPage::PageTemplate(TextView heading, ui::Item body) const {
  return {.caption = CString(heading),
          .body = ui::Column({ui::Label(heading, kControlWizNaglowek), std::move(body).Grow()})};
}

void CKreatorPage::OnLoadData(CFlgDataExchange& dx) {
  try {
    Load(dx);
  } catch (const _com_error&) {
    // What was loaded before stands; the rest shows the controls' defaults.
  }
}

void CKreatorPage::OnSaveData(CFlgDataExchange& dx) {
  try {
    Save(dx);
  } catch (const _com_error& error) {
    dx.AddError(ui::kNoId, error.ErrorMessage());
  }
}

int CKreatorPage::GetRadio(std::span<const UINT> group) const {
  for (std::size_t i = 0; i < group.size(); ++i) {
    if (IsChecked(group[i])) return static_cast<int>(i);
  }
  return -1;
}

void CKreatorPage::SetRadio(std::span<const UINT> group, int index) {
  for (std::size_t i = 0; i < group.size(); ++i) SetChecked(group[i], static_cast<int>(i) == index);
}

bool CKreatorPage::IsChecked(UINT id) const { return Get<CCheckBox>(id).GetCheck(); }

void CKreatorPage::SetChecked(UINT id, bool checked) { Get<CCheckBox>(id).SetCheck(checked); }

void CKreatorPage::Enable(UINT id, bool enable) { Get(id).EnableWindow(enable); }

CString OnOffText(bool on) { return on ? L"włączone" : L"wyłączone"; }

HRESULT ValidateItem(IFlgItem* item, CString* opis) {
  const HRESULT valid = item->Validate();
  if (SUCCEEDED(valid)) return valid;
  const CString general = com::ErrorText(valid);
  opis->clear();
  LONG count = 0;
  com::Ignore(item->GetErrorCount(&count));
  for (LONG i = 0; i < count; ++i) {
    CString text;
    if (item->GetErrorText(i, &text) == S_OK && !text.empty()) *opis += (opis->empty() ? L"" : L"\n") + text;
  }
  if (opis->empty()) *opis = general;
  return valid;
}
