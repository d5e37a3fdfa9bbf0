#pragma once

#include <set>

#include "platform/com/stream.h"
#include "platform/tessaran/windows/dialog/data_exchange.h"
#include "platform/ui/dialog.h"

// The base of the framework's dialogs, pages and panes.
//
// Creation runs LoadDlgCfg (with a profile section), SubclassControls and LoadData, then applies read-only
// mode. OK runs Apply and closes the dialog when that succeeds. Errors are marked at their controls and
// listed in a pane above the buttons; changing a control takes its error away.
class CFlgDialog : public CDialog {
 public:
  explicit CFlgDialog(UINT template_id, CWnd* owner = nullptr) : CDialog(template_id, owner) {}
  ~CFlgDialog() override;

  // The text of a page's tab. Empty means the caption of the template.
  virtual CString GetCaption() const { return {}; }
  // Whether a page that has been created may be shown.
  virtual bool CanCreatePage(CWnd& /*sheet*/) { return true; }
  // The data has changed under the dialog. The base loads it again.
  virtual void OnRefreshDlg() { LoadData(); }

  // These run OnLoadData and OnSaveData, and raise their failures.
  virtual void LoadData();
  virtual void SaveData();

  // Forgets all errors and runs HandleApply. A failure raised there is shown and fails the apply.
  bool Apply();
  // With the check skipped, an apply ends once the controls have been saved without errors.
  void SetSkipCheck(bool skip) { skip_check_ = skip; }
  bool IsCheckSkipped() const { return skip_check_; }
  // The dialog is closing with OK or with Cancel. The base tells the dialogs among its children.
  virtual void HandleOK();
  virtual void HandleCancel();

  // The list that the dialog works on: its own, or one that it shares with a sheet or a data object and that
  // outlives it. Null goes back to its own.
  void SetErrorList(CObjErrorInfoArray* errors) { errors_ = errors ? errors : &own_errors_; }
  CObjErrorInfoArray& errors() const { return *errors_; }
  bool HasErrors() const { return !errors_->empty(); }
  // Sends each record to its control and indicates the first one that has a control.
  virtual void ShowErrors();
  // Lists the records in the error pane of the top-level dialog.
  void AddErrorsToToolWnd();
  // Takes away the marks, also those on pages, and empties the pane. The list stays.
  void RemoveErrors();
  // Marks the record's control. A record that names none, or one that cannot be found, is shown in a box.
  virtual void SendErrorMsgToCtrl(const FLG_OBJECT_ERROR_INFO& record);
  // Focuses the control or, failing that, shows its tip. A click in the error pane comes here too. A sheet
  // overrides this and SendErrorMsgToCtrl to select the page first.
  virtual void IndicateErrorControl(LONG page, HWND holder, LONG control_id);

  // May be called before the window exists.
  void SetReadOnly(bool read_only) override;
  // Exempts a control from read-only mode. IDOK, IDCANCEL and ID_HELP always are.
  void AddCtrlNoDisable(UINT id) { no_disable_.insert(id); }
  // A line above the contents, for example why the dialog is read-only. Empty removes it.
  void SetNotice(TextView text);

  // Set when the user changes a control, here or on a page; cleared by a successful apply.
  bool IsModified() const { return modified_; }
  void SetModified(bool modified = true);
  // Only these controls count as modifying.
  void SetCtrlIdsForModified(std::set<UINT> ids) { modifying_ids_ = std::move(ids); }

  // Under this name the dialog's size, SaveDlgCfg and SaveCustomFiltersCfg are kept for the current user.
  void SetFlxProfileSection(TextView section) { profile_section_ = section; }

  // A drop-down button beside the dialog's buttons, whose choices go to OnScriptMenu. Empty removes it.
  void SetScriptMenu(ui::Menu menu);

  // A dialog with changes that have not been applied asks before they are thrown away, unless it has none
  // worth keeping, as a look-up's choice of filter.
  bool CanCloseUnasked() override;
  void SetAsksBeforeDiscarding(bool asks) { asks_before_discarding_ = asks; }
  void OnNotify(CWnd& control, ui::Event event) override;
  // An override must call this one.
  void OnDestroy() override;

 protected:
  // Overrides must call these.
  void OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  // Prepares the controls and places child windows in their slots.
  virtual void SubclassControls() {}
  virtual void OnLoadData(CFlgDataExchange& /*dx*/) {}
  virtual void OnSaveData(CFlgDataExchange& /*dx*/) {}

  // SaveData; with errors ShowErrors, AddErrorsToToolWnd and false; then BeforeUpdate and OnUpdate, whose
  // failure is shown. A read-only dialog has nothing to apply.
  virtual bool HandleApply();
  // When there are errors, shows and lists them and answers true.
  bool ReportErrors();
  // Takes the error of one control away, as changing that control does.
  void ForgetError(CWnd& control);
  virtual bool BeforeUpdate() { return true; }
  virtual HRESULT OnUpdate() { return S_OK; }

  // Read-only mode reaches a child that is not read-only of its own. Answers whether it was made so.
  virtual bool OnSetCtrlsReadOnly(CWnd& control);
  // Each time the dialog is marked as modified.
  virtual void OnModified() {}
  virtual void OnScriptMenu(UINT /*command*/) {}

  // The stream is null when nothing is saved. After a load that raises, the load is repeated with null.
  virtual void LoadDlgCfg(IStream* /*stream*/) {}
  virtual void SaveDlgCfg(IStream* /*stream*/) {}
  virtual void LoadCustomFiltersCfg(IStream* /*stream*/) {}
  virtual void SaveCustomFiltersCfg(IStream* /*stream*/) {}

  ui::Item Compose(const ui::DialogTemplate& source) const override;

 private:
  CFlgDialog& TopDialog();
  CWnd* FindErrorControl(LONG page, HWND holder, LONG control_id);
  void ApplyReadOnly();
  void ApplyScriptMenu();
  void LoadProfile();
  void SaveProfile();

  CObjErrorInfoArray own_errors_;
  CObjErrorInfoArray* errors_ = &own_errors_;
  std::set<UINT> no_disable_ = {IDOK, IDCANCEL, ID_HELP};
  // The controls that read-only mode has changed, and that leaving it changes back.
  std::set<const CWnd*> made_read_only_;
  std::optional<std::set<UINT>> modifying_ids_;
  CString notice_;
  CString profile_section_;
  ui::Menu script_menu_;
  bool initialized_ = false;
  bool loading_ = false;
  bool modified_ = false;
  bool skip_check_ = false;
  bool asks_before_discarding_ = true;
};
