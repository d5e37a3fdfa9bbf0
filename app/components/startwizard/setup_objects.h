#pragma once

#include <span>

#include "app/components/startwizard/row_dialog.h"
#include "module/host/object/flg_object.h"

namespace app {

// One of the data objects that a company's first start fills: the company with its address, phones and VAT
// settlement methods, one row of parameters, a register or a payment form. The company and the parameters are
// fetched with the id 1. All are saved as they stand, without a lock, for a company is set up by one user.
struct SetupObjectClass {
  FlgObjectClass object;
  // The columns that must not be empty when the object is saved, with the text of the fault.
  struct Required {
    TextView column;
    TextView message;
    LONG part = CFlgDataSets::kMainPart;
  };
  std::span<const Required> required;
  // What a new object starts with.
  struct Default {
    TextView column;
    LONG value;
  };
  std::span<const Default> defaults;
  // A column that, left empty, takes the value of another one when the object is saved.
  struct Copy {
    TextView column;
    TextView from;
    LONG from_part = CFlgDataSets::kMainPart;
  };
  std::span<const Copy> copies;
  // A column of the main table whose value no two objects share, with the text of the fault.
  struct Unique {
    TextView column;
    TextView message;
  };
  std::span<const Unique> unique;
  // The window in which the user enters the object or changes it, titled `title`, with a line for each of
  // `fields`; none for an object that only the pages fill.
  TextView title;
  std::span<const RowField> fields;
};

std::span<const SetupObjectClass> SetupObjectClasses();

class SetupObject : public CComFlgObject {
 public:
  explicit SetupObject(const SetupObjectClass& description);

  // Writes a fetched object too: its class takes no lock.
  HRESULT Update() override;

 protected:
  HRESULT InitNew(const Variant& parameter) override;
  HRESULT OnValidate() override;
  // Saves the object at once, as a whole, when the user confirms it; a failure keeps the window open and
  // says why.
  int Edit(CWnd* parent) override;

 private:
  const SetupObjectClass& description_;
};

}  // namespace app
