#pragma once

#include "module/userobjects/windows/field_base_dlg.h"

// A link of a tab, whose click runs the link's SQL with the object's values in it. The script host hears of
// the click, may refuse the link, and hears whether it ran. A link has no value; its caption is the field's
// window name.
class CFactoryObjectLinkBaseDlg : public CFactoryObjectFieldBaseDlg {
 public:
  CFactoryObjectLinkBaseDlg();

  VARTYPE GetValueType() const override { return VT_EMPTY; }
  void LoadValue() override {}
  void SaveValue() override {}
  // Answers whether the link ran. A failure is raised.
  virtual bool OnLinkClicked();

 protected:
  bool HasOwnLabel() const override { return true; }
};

// As a hyperlink.
class CFactoryObjectFieldLinkDlg final : public CFactoryObjectLinkBaseDlg {
 protected:
  ui::Item ValueItem() const override;
};

// As a button, when the field asks for one.
class CFactoryObjectFieldButtonDlg final : public CFactoryObjectLinkBaseDlg {
 protected:
  ui::Item ValueItem() const override;
};
