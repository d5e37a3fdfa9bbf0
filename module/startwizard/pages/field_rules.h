#pragma once

#include <optional>
#include <span>

#include "module/moduleui/dialogs/wizard_page.h"

// What the set-up of a company refuses in the columns that the first start's pages fill: a page refuses it at
// its field, so that the user mends it there, and a set-up that still fails on a column names the page and
// the field that the column came from.
struct CFieldRule {
  TextView column;
  // The page and its control, as the title list and the field's label show them.
  UINT page_id;
  TextView page;
  UINT control_id;
  TextView field;
  // A blank is refused with `required`, unless that is empty; a number below `least`, when there is one, with
  // `too_small`.
  TextView required;
  std::optional<LONG> least;
  TextView too_small;

  // Why the value breaks the rule; nothing when it keeps it.
  std::optional<CString> Fault(const Variant& value) const;
};

std::span<const CFieldRule> FieldRules();

// Adds the fault of every rule of the page's controls at its control, with the value that the control holds.
// Answers whether there was none.
bool DV_FieldRules(CFlgDataExchange& dx, UINT page_id);

// The first rule that a column of the row breaks; nothing when the row keeps them all.
const CFieldRule* BrokenRule(_Recordset* row);
