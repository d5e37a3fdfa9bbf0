#pragma once

#include <memory>
#include <vector>

#include "module/moduleui/dialogs/wizard_page.h"
#include "platform/tessaran/interfaces/data_factory.h"
#include "platform/tessaran/windows/wizard/wizard_sheet.h"

class CWizardFrame;

// A wizard whose pages stand one at a time beside the list of their titles, with "< Wstecz", "Dalej >",
// "Wykonaj", "Anuluj" and "Pomoc" under them. Each page decides where Back and Next lead (by a template id,
// the neighbour or nowhere); the sheet keeps the path that the user took. "Wykonaj" leads to the last page
// and there checks every page on the path, shows the first one with faults and otherwise runs the derived
// sheet's OnUpdate. After a successful run the button reads "Zamknij" and ends the wizard with kIdWykonaj.
//
// The pages are members of the derived sheet, added in its constructor; the sheet does not own them.
class CFlgWizardDlg : public CWizardSheet {
 public:
  static constexpr UINT kIdWstecz = kIdWizardBack;
  static constexpr UINT kIdDalej = kIdWizardNext;
  static constexpr UINT kIdWykonaj = kIdWizardFinish;
  static constexpr UINT kIdTytuly = 1010;

  // The modes of SetButtons.
  enum ButtonMode { kFirstPage = 2, kMiddlePage = 3, kSinglePage = 4, kLastPage = 5, kBackOnly = 9 };

  // `instance` is the host's; its data factory, when it has one, is kept beside it.
  CFlgWizardDlg(IUnknown* instance, UINT template_id, TextView caption, CWnd* parent = nullptr,
                int start_page = 0);
  ~CFlgWizardDlg() override;

  // Before the window is made.
  void AddPage(CFlgWizardPage& page);

  const com::Ptr<IUnknown>& instance() const { return instance_; }
  // Empty when the instance has no data factory.
  const com::Ptr<IFlgDataFactory>& data_factory() const { return data_factory_; }

  int GetPageCount() const { return static_cast<int>(pages_.size()); }
  CFlgWizardPage* GetFirstPage() const { return GetPageAt(0); }
  CFlgWizardPage* GetCurrentPage() const;
  // Null outside the list.
  CFlgWizardPage* GetPageAt(int index) const;
  CFlgWizardPage* FindPageById(UINT template_id) const;
  // Shows the page after the one shown agreed to be left. False when it cannot be shown.
  bool ShowPage(CFlgWizardPage& page);
  // The pages that lead to the one shown, from the first, in the order in which the user went through them.
  std::vector<CFlgWizardPage*> GetPath() const;

  void SetButtons(int mode);
  // The buttons as the place of the page shown wants them.
  void UpdateButtons();
  void EnableBack(bool enable) { EnableButton(kIdWstecz, enable); }
  void EnableNext(bool enable) { EnableButton(kIdDalej, enable); }
  void EnableFinish(bool enable) { EnableButton(kIdWykonaj, enable); }
  void EnableCancel(bool enable) { EnableButton(IDCANCEL, enable); }
  void SetFinishText(TextView text);

  // The set-up has been carried out: "Wykonaj" now closes the wizard.
  virtual bool IsDone() const { return done_; }
  // Runs the wizard until it is carried out, answering S_OK, or cancelled, answering E_FAIL. A failure
  // that escapes the run ends it as cancelled.
  virtual HRESULT Run();
  // What the user is asked before the wizard is cancelled.
  virtual CString GetCancelQuestion() const { return L"Czy na pewno zakończyć pracę programu?"; }

  ui::DialogTemplate Template() const override;
  bool CanCloseUnasked() override;

 protected:
  // When the wizard is closed after its run.
  virtual void WriteReport() {}
  virtual void SelectCurrentTitle();
  // Before the pages are checked for "Wykonaj".
  virtual void OnBeforeApply() {}

  // Whether the derived sheet closes the wizard at once after the run.
  void SetCloseAfterApply(bool close) { close_after_apply_ = close; }

  void OnInitDialog() override;
  void OnCancel() override;
  ui::Item Compose(const ui::DialogTemplate& source) const override;

 private:
  friend class CWizardFrame;

  void EnableButton(UINT id, bool enable);
  // The hooks of the frames.
  void Entered(CWizardFrame& frame);
  bool Execute();
  // The first page on the path that has faults, which it shows; null when there is none.
  CFlgWizardPage* FirstInvalidPage();
  void FillTitleList();
  int IndexOf(const CFlgWizardPage& page) const;

  com::Ptr<IUnknown> instance_;
  com::Ptr<IFlgDataFactory> data_factory_;
  int start_page_;
  std::vector<CFlgWizardPage*> pages_;
  std::vector<std::unique_ptr<CWizardFrame>> frames_;
  std::vector<int> path_;
  // The page that Back is leaving, until the page it leads to is entered.
  const CFlgWizardPage* backing_from_ = nullptr;
  bool done_ = false;
  bool close_after_apply_ = false;
};
