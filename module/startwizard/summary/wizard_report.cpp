#include "module/api/startwizard/components.h"
#include "module/host/helpers/permissions.h"
#include "module/startwizard/run_report.h"
#include "module/startwizard/wizard_dlg.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/interfaces/instance.h"

// The company is set up whatever happens here: a failure is shown and the wizard still ends with success.
void CWizardDlg::WriteReport() {
  const HRESULT told = com::Guarded([&] {
    const auto companion = com::Create<ITowarzyszKreatora>(CLSID_TowarzyszKreatora);
    com::Check(companion->KreatorZakonczony(com::Demand<IFlgSessionInfo>(instance()).get()));
  });
  std::vector<CString> problems;
  if (FAILED(told)) {
    problems.push_back(L"Nie udało się powiadomić pozostałych programów o zakończeniu kreatora: " +
                       com::ErrorText(told));
  }
  const HRESULT written = com::Guarded([&] {
    ZapiszRaport(PodajKodProgramu(instance().get()), podsumowanie().Linie(), base::DateTime::Now());
  });
  if (FAILED(written)) {
    const std::optional<com::ErrorInfo> info = com::GetErrorInfo();
    problems.push_back(info && !info->description.empty() ? info->description : com::ErrorText(written));
  }
  if (problems.empty()) return;
  CString text = L"Podmiot został przygotowany do pracy, ale:";
  for (const CString& problem : problems) text += L"\n- " + problem;
  ui::ShowMessage({.owner = this, .caption = L"Informacja", .text = text, .style = MB_OK | MB_ICONWARNING});
}
