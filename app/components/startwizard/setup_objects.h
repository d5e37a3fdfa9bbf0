#pragma once

#include <span>

#include "module/host/object/flg_object.h"

namespace app {

// One of the data objects that a company's first start fills: the company with its address, phones and VAT
// settlement methods, or one row of parameters. Each is fetched with the id 1 and saved as it stands, without
// a lock, for a company is set up by one user.
struct SetupObjectClass {
  FlgObjectClass object;
  // The columns that must not be empty when the object is saved, with the text of the fault.
  struct Required {
    TextView column;
    TextView message;
  };
  std::span<const Required> required;
};

std::span<const SetupObjectClass> SetupObjectClasses();

class SetupObject : public CComFlgObject {
 public:
  explicit SetupObject(const SetupObjectClass& description);

  // Writes a fetched object too: its class takes no lock.
  HRESULT Update() override;

 protected:
  HRESULT OnValidate() override;

 private:
  const SetupObjectClass& description_;
};

}  // namespace app
