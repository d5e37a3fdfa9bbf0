#pragma once

#include <functional>

#include "module/host/userfields/fo_field.h"
#include "module/userobjects/windows/field_layout.h"
#include "module/userobjects/windows/with_element.h"
#include "platform/tessaran/windows/dialog/flg_dialog.h"

// The small dialog that shows one field of a user-defined object on its tab: a label and a value control,
// or a check box, a link, a grid. It reads the field's value from the row of values of the object that it
// is bound to, writes each change of the control back at once, and lets the script host refuse a change.
// The field reaches it only through the messages of fo_field.h, which answer at once and nothing once the
// window is gone. A concrete dialog gives its value control and the type in which it exchanges the value.
class CFactoryObjectFieldBaseDlg : public CFlgDialog, public CFactoryObjectWithElement<IFactoryObjectField> {
 public:
  CFactoryObjectFieldBaseDlg();
  ~CFactoryObjectFieldBaseDlg() override;

  ui::DialogTemplate Template() const override;

  // The field's value from the row into the control, and back. A failure is raised.
  virtual void LoadValue();
  virtual void SaveValue();
  // LoadValue, whose failure is shown at the field.
  void LoadValueShowingFailure();
  virtual UINT GetLabelCtrlId() const;
  virtual UINT GetValueCtrlId() const;
  // Tells the field that its window has loaded the object, so that values computed on that event follow.
  virtual void NotifyFieldChanged();
  virtual LONG ReloadValue();
  // 0 the value control, 1 its label.
  virtual LONG GetCtrlId(LONG index) const;
  virtual LONG RefreshChoices() { return 0; }
  // The type in which the value control exchanges the value.
  virtual VARTYPE GetValueType() const = 0;
  virtual CString GetLabelText() const;

  // Makes the window a child of the tab page, as its field number `index`.
  void CreateInPage(CWnd& page, LONG index);
  // The value row of the bound object; null when there is none.
  _RecordsetPtr GetValueRecordset() const;
  // The state of the bound object; none without one.
  ObjectState GetContextState() const;

  IFactoryObjectField& field() const;
  DefinitionKind OwnerKind() const;
  // The object as the field's owner sees it; null when it is not one.
  com::Ptr<IFoObject> Host() const;

 protected:
  // The control that shows the value, and whether the dialog shows the label beside it.
  virtual ui::Item ValueItem() const = 0;
  virtual bool HasOwnLabel() const { return false; }
  virtual void LoadExchange(CFlgDataExchange& dx, const Variant& value);
  virtual void SaveExchange(CFlgDataExchange& dx, Variant& value);

  void OnInitDialog() override;
  void OnCancel() override;
  // Ctrl+Enter saves and closes the dialog that holds the tab, as its OK does.
  bool PreTranslateMessage(const ui::Key& key) override;
  void OnDestroy() override;

  // The change of the value control, which the concrete dialog routes here.
  void OnValueChanged();
  // Whether a value row is bound that the field has a column in.
  bool HasValueRow() const;
  // The control's value, in the dialog's type; nothing when the control holds no valid value.
  std::optional<Variant> ControlValue();
  // Shows the failure at the value control as a field error.
  void ShowFailure(const _com_error& error);
  // The dialog that holds the tab; null outside one.
  CFlgDialog* HoldingDialog() const;

  bool loaded() const { return loaded_; }
  // While the dialog rewrites its own control.
  class Reloading {
   public:
    explicit Reloading(CFactoryObjectFieldBaseDlg& dialog) : dialog_(dialog) { dialog_.reloading_ = true; }
    Reloading(const Reloading&) = delete;
    Reloading& operator=(const Reloading&) = delete;
    ~Reloading() { dialog_.reloading_ = false; }

   private:
    CFactoryObjectFieldBaseDlg& dialog_;
  };

 private:
  // Runs a message's handler; a failure is shown at the field and answers 0.
  LONG Guarded(const std::function<LONG()>& handler);

  bool loaded_ = false;
  bool reloading_ = false;
};
