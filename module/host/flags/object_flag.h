#pragma once

#include <optional>

#include "module/host/flags/auto_flag.h"

// The flag and the comment of one data object, as scripts read and change them. They are read at their first
// use and changes wait for ZapiszFlage. `instance` is the object's own, which checks the rights.
class ObjectFlag {
 public:
  explicit ObjectFlag(CObiektZObslugaAutoFlag& object) : object_(object) {}

  // Empty for an object without a flag.
  HRESULT PodajFlage(CString* name);
  HRESULT PodajKomentarzFlagi(CString* comment);
  // `name` is a LIKE pattern that must match one flag of the group; empty takes the flag off.
  HRESULT UstawFlage(IFlgInstance* instance, TextView name);
  HRESULT UstawKomentarzFlagi(IFlgInstance* instance, TextView comment);
  // Writes nothing unless something was set.
  HRESULT ZapiszFlage();
  // For an object that takes on another row.
  void Forget() {
    value_.reset();
    modified_ = false;
  }

 private:
  struct Value {
    LONG id = -1;
    CString name;
    CString comment;
  };

  Value& WczytajFlage();
  void RequireChangeAllowed(IFlgInstance* instance);
  LONG FindFlag(TextView pattern);

  CObiektZObslugaAutoFlag& object_;
  std::optional<Value> value_;
  bool modified_ = false;
};
