#pragma once

#include "platform/tessaran/windows/dialog/flg_dialog.h"

// A page of a wizard. It cannot be left while it has field errors, and it scrolls when the wizard is smaller
// than its contents. The wizard decides when it calls what.
class CFlgWizardPage : public CFlgDialog {
 public:
  // What CheckPage and ClearErrors answer, unless an override names a page by its template id.
  static constexpr LONG kNeighbourPage = 0;
  static constexpr LONG kStayOnPage = -1;

  // Without `exchanges_data` the page is loaded only when its window is made, and saved only by CheckPage and
  // CanLeavePage. `value` is for derived pages.
  CFlgWizardPage(UINT template_id, CWnd* owner, bool exchanges_data, LONG value = 0)
      : CFlgDialog(template_id, owner), exchanges_data_(exchanges_data), value_(value) {}

  // The window has been made; it is about to be destroyed.
  virtual bool OnPageCreated() { return InitTitle(); }
  virtual void OnPageDestroying() {}

  // The page is left; it is entered. Both answer whether there are no errors, and show none.
  virtual bool SavePage();
  virtual bool LoadPage();
  virtual bool CanShowPage() { return true; }

  // For going back: forgets the errors.
  virtual LONG ClearErrors();
  // For going on. These two save the controls and show the errors.
  virtual LONG CheckPage();
  virtual bool CanLeavePage();

  virtual CString GetTitle() const { return {}; }
  virtual CString GetSubtitle() const { return L" "; }

  // Each save starts without errors.
  void SaveData() override;

 protected:
  // Makes the title control large and bold.
  virtual bool InitTitle();
  void SetTitleControl(UINT id) { title_id_ = id; }
  // Before the window is made.
  void SetWhiteBackground(bool white) { white_background_ = white; }
  LONG value() const { return value_; }

  ui::Item Compose(const ui::DialogTemplate& source) const override;

 private:
  void ForgetErrors();
  bool SaveAndShowErrors();

  bool exchanges_data_;
  LONG value_;
  UINT title_id_ = 0;
  bool white_background_ = false;
};
