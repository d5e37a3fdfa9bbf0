#pragma once

#include <functional>
#include <vector>

#include "module/host/object/flg_object.h"
#include "platform/tessaran/windows/dialog/flg_dialog.h"

// A dialog that edits or shows one data object. OK saves the controls into the object, has it validated and
// has it saved; the object's field errors are the dialog's. An object that is neither new nor locked opens
// read-only, under its notice if it has one.
//
//   class CKasaDlg : public CFlgObjectDlg {
//    public:
//     CKasaDlg(CCoKasa& kasa, CWnd* owner) : CFlgObjectDlg(&kasa, kKasaDialog, owner) {
//       BindField(kSymbol, L"ks_Symbol");
//     }
//     ui::DialogTemplate Template() const override { ... }
//   };
//
// The object's main window is a top-level dialog whose owner is not bound to the same object. Only that one
// fires the object's script events and offers its script menu.
class CFlgObjectDlg : public CFlgDialog {
 public:
  // The object may be null. It must outlive the dialog.
  CFlgObjectDlg(CComFlgObject* object, UINT template_id, CWnd* owner = nullptr);
  ~CFlgObjectDlg() override;

  // Before the window exists. It decides on read-only mode, once.
  virtual void SetObject(CComFlgObject* object);
  CComFlgObject* object() const { return object_; }
  // When off, OK validates the object but leaves saving it to the caller.
  void SetSaveObject(bool save) { save_object_ = save; }

  // A view of the object's data sets and their rows.
  virtual void ShowObjectDetails();

  bool OnCmdMsg(UINT id, CCmdUI* update) override;
  bool PreTranslateMessage(const ui::Key& key) override;
  bool OnContextMenu(std::optional<ui::Point> position) override;
  // Overrides must call these.
  void OnShowWindow(bool shown) override;
  void OnDestroy() override;
  void PostNcDestroy() override;

 protected:
  // Ties a control to a column of the object; see DLX_Field. The two hooks below move the bound fields, so an
  // override calls them: after it has filled its lists, and before it uses the values.
  void BindField(UINT control_id, TextView column, LONG part = CFlgDataSets::kMainPart);
  void OnLoadData(CFlgDataExchange& dx) override;
  void OnSaveData(CFlgDataExchange& dx) override;

  void OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  // SaveAllControls, CheckObject, the errors, BeforeUpdate, OnUpdate.
  bool HandleApply() override;
  // SaveData, and in a sheet its pages too.
  virtual void SaveAllControls() { SaveData(); }
  // The object's Validate. An override may add confirmations: a failure keeps the dialog open without a word.
  virtual HRESULT CheckObject();
  // The object's Update.
  HRESULT OnUpdate() override;
  virtual void ShowObjectError(HRESULT hr);
  // A caption that replaces the template's. The base has one for a parameter item.
  virtual bool GetObjectCaption(CString& caption);

  bool OnSetCtrlsReadOnly(CWnd& control) override;
  void OnScriptMenu(UINT command) override;

 private:
  struct BoundField {
    UINT control_id;
    CString column;
    LONG part;
  };
  using ScriptEvent = std::function<HRESULT(ObjectWindowEvents&, LONG* action)>;

  bool IsObjectEditable() const;
  void JoinObject();
  void LeaveObject();
  // Answers whether the step may go on.
  bool Fire(const ScriptEvent& event);
  bool FireButton(LONG button);
  void FireHidden();

  CComFlgObject* object_ = nullptr;
  std::vector<BoundField> bound_fields_;
  // The object's window before this one took its place.
  HWND former_window_ = nullptr;
  bool save_object_ = true;
  bool main_window_ = false;
  bool hiding_fired_ = false;
};
