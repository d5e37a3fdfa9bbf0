#pragma once

#include "platform/ado/ado.h"
#include "platform/tessaran/reporting/error_record.h"
#include "platform/ui/window.h"

// One pass of moving values between a dialog's controls and its data. DLX_ functions load a control and DSX_
// functions read it back; DV_ functions check it. What the user got wrong is added to the errors and leaves
// the target as it was. An id that the dialog lacks, or a control of another kind, raises E_INVALIDARG.
class CFlgDataExchange {
 public:
  CFlgDataExchange(CObjErrorInfoArray& errors, CWnd& window, UINT template_id)
      : errors_(errors), window_(window), template_id_(template_id) {}

  CWnd& window() const { return window_; }

  // The error is shown at the control and keeps the dialog open.
  void AddError(UINT control_id, TextView message);

 private:
  CObjErrorInfoArray& errors_;
  CWnd& window_;
  UINT template_id_;
};

// Any control with a text.
void DLX_Text(CFlgDataExchange& dx, UINT id, TextView text);
void DSX_Text(CFlgDataExchange& dx, UINT id, CString& text);
void DLV_MaxChars(CFlgDataExchange& dx, UINT id, int characters);

// Check boxes and radio buttons.
void DLX_Check(CFlgDataExchange& dx, UINT id, bool checked);
void DSX_Check(CFlgDataExchange& dx, UINT id, bool& checked);

// Combo boxes and list boxes, by the items' numbers or by index.
void CB_ResetContent(CFlgDataExchange& dx, UINT id);
void CB_Add(CFlgDataExchange& dx, UINT id, TextView text, LONG data);
// Adds an item for each row: the first column is its number, the second its text.
void CB_Fill(CFlgDataExchange& dx, UINT id, _Recordset* rows);
void DLX_CBIdent(CFlgDataExchange& dx, UINT id, LONG data);
void DLX_CBIndex(CFlgDataExchange& dx, UINT id, int index);
// Answers false, and leaves `data` alone, when nothing is selected.
bool DSX_CBIdent(CFlgDataExchange& dx, UINT id, LONG& data);

// Any control, in the type that suits it: VT_BSTR for a text, VT_BOOL for a check, VT_I4 for a number edit
// and for a list's item, VT_CY, VT_DATE, the id for a look-up edit (which is loaded by its own SetValue).
// Null is a blank number, amount, date or look-up and a list without a selection. DSX_Value answers false
// after an error.
void DLX_Value(CFlgDataExchange& dx, UINT id, const Variant& value);
bool DSX_Value(CFlgDataExchange& dx, UINT id, Variant& value);

// The same with a column of the current row. A text control is limited to the column's length. The column is
// written only when the control shows something else than it holds.
void DLX_Field(CFlgDataExchange& dx, UINT id, _Recordset* row, TextView column);
void DSX_Field(CFlgDataExchange& dx, UINT id, _Recordset* row, TextView column);

// Adds the error when the control is blank or has nothing selected. Answers whether it is filled.
bool DV_Required(CFlgDataExchange& dx, UINT id, TextView message = L"To pole musi być wypełnione.");
