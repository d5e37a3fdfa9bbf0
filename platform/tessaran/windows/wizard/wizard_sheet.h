#pragma once

#include <vector>

#include "platform/tessaran/windows/dialog/flg_dialog.h"

class CWizardSheet;

// The controls of a wizard sheet.
inline constexpr UINT kIdWizardBack = 12323;
inline constexpr UINT kIdWizardNext = 12324;
inline constexpr UINT kIdWizardFinish = 12325;
inline constexpr UINT kIdWizardPages = 12327;
inline constexpr UINT kIdWizardStrip = 2098;

// A page of a wizard sheet: a pane made from its template on its first visit. Its template's caption is the
// sheet's title while it is shown.
class CWizardPage : public CFlgDialog {
 public:
  // What OnWizardNext and OnWizardBack answer, when they do not name a page by its template id.
  static constexpr LONG kNeighbourPage = 0;
  static constexpr LONG kStayOnPage = -1;

  explicit CWizardPage(UINT template_id) : CFlgDialog(template_id) {}

  // Null until the page is added to a sheet.
  CWizardSheet* sheet() const { return sheet_; }

  // The page is about to be shown, each time. Its window exists.
  virtual void OnSetActive() {}
  // The page is about to be left, for Next or for Back; false keeps it.
  virtual bool OnKillActive() { return true; }
  // Where Next and Back lead: a neighbour, nowhere, or the page of that template id.
  virtual LONG OnWizardNext() { return kNeighbourPage; }
  virtual LONG OnWizardBack() { return kNeighbourPage; }
  // Finish; false keeps the wizard open.
  virtual bool OnWizardFinish() { return true; }

 private:
  friend class CWizardSheet;
  CWizardSheet* sheet_ = nullptr;
};

// A wizard: one page at a time in a stack beside a picture strip, with the buttons "< Wstecz", "Dalej >",
// "Zakończ", "Anuluj" and "Pomoc" under them. The buttons run the hooks of the page that is shown; a page
// may change them, relabel them and jump to another page by its template id. DoModal answers kFinished
// after Finish and IDCANCEL after Cancel, which Esc and the close box give only while Cancel is enabled.
class CWizardSheet : public CFlgDialog {
 public:
  // The flags of SetWizardButtons.
  static constexpr ULONG kBack = 1;
  static constexpr ULONG kNext = 2;
  static constexpr ULONG kFinish = 4;
  static constexpr ULONG kDisabledFinish = 8;
  // What DoModal answers after Finish.
  static constexpr int kFinished = 0x3025;

  CWizardSheet(UINT template_id, TextView caption, CWnd* owner = nullptr);
  ~CWizardSheet() override;

  // Before the window is made, in their order. The sheet does not own them; they must outlive it.
  void AddPage(CWizardPage& page);
  int GetPageCount() const { return static_cast<int>(pages_.size()); }
  // -1 before the window is made.
  int GetActiveIndex() const { return active_; }
  CWizardPage* GetActivePage() const;
  // -1 for a page of another sheet; the index of the page of that template id, or -1.
  int GetPageIndex(const CWizardPage& page) const;
  int FindPage(UINT template_id) const;
  // Shows the page, made on its first visit, after the one shown has agreed to be left. Answers whether it
  // is shown.
  bool SetActivePage(int index);

  // Which of Back, Next and Finish are offered. Finish, or a disabled Finish, takes the place of Next.
  void SetWizardButtons(ULONG flags);
  // One of the buttons above, IDCANCEL or ID_HELP.
  CWnd& Button(UINT id) const { return Get<CWnd>(id); }

  // Lets the windows paint and take input while long work runs on this thread. Meanwhile the sheet can be
  // closed only by its Cancel button, and only if that is enabled.
  void PumpMessages();

  ui::DialogTemplate Template() const override;
  bool CanCloseUnasked() override;

 protected:
  void OnInitDialog() override;
  void OnCancel() override;
  ui::Item Compose(const ui::DialogTemplate& source) const override;

 private:
  void Next();
  void Back();
  void Finish();
  // Follows an answer of OnWizardNext or OnWizardBack.
  void Follow(LONG target, int step);
  void Show(int index);

  CString caption_;
  std::vector<CWizardPage*> pages_;
  int active_ = -1;
};
