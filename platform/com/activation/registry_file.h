#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "platform/base/text.h"

namespace com {

// The user's class registry: keys with named values, kept in one small text file. A key is a path joined
// by backslashes, such as `CLSID\{...}\InprocServer32`; its default value has the empty name. Keys and
// names ignore case.
class RegistryFile {
 public:
  static std::filesystem::path Path();

  // A missing file is an empty registry; a damaged one raises REGDB_E_READREGDB.
  static RegistryFile Read();
  // Reads the file, applies the change and replaces the file atomically. Raises REGDB_E_WRITEREGDB.
  static void Update(const std::function<void(RegistryFile&)>& change);
  // Grows with every Update of this process, so that what was looked up can be kept until then.
  static unsigned Generation();

  bool HasKey(TextView key) const { return keys_.contains(key); }
  std::optional<CString> Value(TextView key, TextView name = {}) const;

  // Both make the key's missing ancestors.
  void CreateKey(TextView key);
  void SetValue(TextView key, TextView name, TextView value);
  // Removes the key with all its subkeys.
  void RemoveKey(TextView key);

 private:
  using Values = std::map<CString, CString, base::LessNoCase>;

  bool Parse(TextView text);
  CString Text() const;

  std::map<CString, Values, base::LessNoCase> keys_;
};

}  // namespace com
