#pragma once

#include "module/moduleui/dialogs/wizard_page.h"
#include "platform/tessaran/windows/wizard/progress_ctrl.h"
#include "platform/tessaran/windows/wizard/summary_list.h"

class CWizardDlg;

// The last page of the first start, "Czas na podsumowanie": each time it is entered it lists every choice of
// the earlier pages, section by section; while the set-up runs, the same list takes its numbered lines, the
// bar advances and the status line tells how the run ended. The list can be printed.
class CWizPage7 : public CFlgWizardPage {
 public:
  explicit CWizPage7(CWizardDlg& sheet);

  CString GetTitle() const override { return L"Podsumowanie"; }
  // Going back starts the bar and the status line again.
  LONG ClearErrors() override;

  ui::DialogTemplate Template() const override;

  CSummaryListBox& lista() const;
  CProgressCtrl& postep() const;
  void UstawStatus(TextView text);
  // The lines of the list as they are shown, for the report of the run.
  std::vector<CString> Linie() const;

 protected:
  void SubclassControls() override;
  void OnLoadData(CFlgDataExchange& dx) override;

 private:
  void Drukuj();
  void DodajPodmiot(int& line);
  void DodajRokObrotowy(int& line);
  void DodajParametry(int& line);
  void DodajKartyINumeracje(int& line);
  void DodajSzefa(int& line);

  CWizardDlg& sheet_;
};
