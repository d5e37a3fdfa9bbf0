#pragma once

#include "module/userobjects/windows/field_base_dlg.h"

// The field dialogs of the simple types. The tab page chooses one by the field's type (object_page.cpp).

// A text: one line, or a box of the field's rows.
class CFactoryObjectFieldEditDlg : public CFactoryObjectFieldBaseDlg {
 public:
  CFactoryObjectFieldEditDlg();
  VARTYPE GetValueType() const override { return VT_BSTR; }

 protected:
  ui::Item ValueItem() const override;
  void LoadExchange(CFlgDataExchange& dx, const Variant& value) override;
};

// A whole number or an amount, in the Polish way of writing it.
class CFactoryObjectFieldCurrencyDlg : public CFactoryObjectFieldBaseDlg {
 public:
  CFactoryObjectFieldCurrencyDlg();
  VARTYPE GetValueType() const override;

 protected:
  ui::Item ValueItem() const override;
};

class CFactoryObjectFieldDateDlg : public CFactoryObjectFieldBaseDlg {
 public:
  CFactoryObjectFieldDateDlg();
  VARTYPE GetValueType() const override { return VT_DATE; }

 protected:
  ui::Item ValueItem() const override;
};

// The check box's caption is the field's name.
class CFactoryObjectFieldCheckDlg : public CFactoryObjectFieldBaseDlg {
 public:
  CFactoryObjectFieldCheckDlg();
  VARTYPE GetValueType() const override { return VT_BOOL; }

 protected:
  ui::Item ValueItem() const override;
  bool HasOwnLabel() const override { return true; }
};

// A label shows the field's text; an empty place nothing. Neither has a value.
class CFactoryObjectFieldLabelDlg : public CFactoryObjectFieldBaseDlg {
 public:
  VARTYPE GetValueType() const override { return VT_EMPTY; }
  CString GetLabelText() const override;
  void LoadValue() override {}
  void SaveValue() override {}

 protected:
  ui::Item ValueItem() const override;
  bool HasOwnLabel() const override { return true; }
};

// A choice among the rows of the field's SQL, whose first column is the id and the second the text.
class CFactoryObjectFieldSelectDlg : public CFactoryObjectFieldBaseDlg {
 public:
  CFactoryObjectFieldSelectDlg();
  VARTYPE GetValueType() const override { return VT_I4; }
  LONG RefreshChoices() override;

 protected:
  ui::Item ValueItem() const override;
  void SubclassControls() override;
  // Fills the list from the SQL with its condition. A stored choice that the condition hides is kept.
  void FillChoiceList(_Recordset* row);
  // The ids that the list offers.
  std::vector<LONG> ListedIds() const;
};

// A choice among a dictionary's entries, to which the user may add one.
class CFactoryObjectFieldSlownikDlg : public CFactoryObjectFieldSelectDlg {
 public:
  CFactoryObjectFieldSlownikDlg();

 protected:
  ui::Item ValueItem() const override;

 private:
  void OnAddDictionaryElement();
};

// A choice of a member of the staff. A field without a value offers the staff member of the user who works
// in the program.
class CFactoryObjectFieldPersonelDlg : public CFactoryObjectFieldSelectDlg {
 public:
  CFactoryObjectFieldPersonelDlg();

 protected:
  void LoadExchange(CFlgDataExchange& dx, const Variant& value) override;

 private:
  // kNoId for none.
  LONG default_staff_member_;
};

struct LookupKind;

// A record of another kind, looked up by the text that names it (F2, F4 or the button): an account of the
// year's chart, a contractor, a goods item, an employee or a document. The field's SQL narrows the records
// that its type-ahead list and its look-up window offer.
class CFactoryObjectFieldInstynktDlg : public CFactoryObjectFieldBaseDlg {
 public:
  explicit CFactoryObjectFieldInstynktDlg(const LookupKind& kind);
  VARTYPE GetValueType() const override { return VT_I4; }

 protected:
  ui::Item ValueItem() const override;
  void SubclassControls() override;
  void LoadExchange(CFlgDataExchange& dx, const Variant& value) override;

 private:
  const LookupKind& kind_;
};
