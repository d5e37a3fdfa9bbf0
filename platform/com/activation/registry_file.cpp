#include "platform/com/activation/registry_file.h"

#include <system_error>

#include "platform/base/encoding.h"
#include "platform/base/files.h"
#include "platform/base/format.h"
#include "platform/com/error.h"

// The file: a first line that names the format, "[key]" lines each followed by its "name=value" lines,
// and a last line by which a cut-off file is told from a short one.
namespace com {
namespace {

constexpr TextView kFirstLine = L"# Kalvero class registry 1\n";
constexpr TextView kLastLine = L"# end\n";

unsigned generation = 0;

CString Escaped(TextView value) { return base::Replace(base::Replace(value, L"%", L"%25"), L"\n", L"%0A"); }
CString Unescaped(TextView value) { return base::Replace(base::Replace(value, L"%0A", L"\n"), L"%25", L"%"); }

}  // namespace

std::filesystem::path RegistryFile::Path() { return base::UserConfigDirectory() / "registry"; }

RegistryFile RegistryFile::Read() {
  RegistryFile registry;
  try {
    if (!std::filesystem::exists(Path()) || registry.Parse(base::FromUtf8(base::ReadFile(Path()))))
      return registry;
  } catch (const std::system_error& error) {
    throw _com_error(REGDB_E_READREGDB, base::FromUtf8(error.what()));
  }
  throw _com_error(REGDB_E_READREGDB,
                   base::Format(L"Plik rejestru %ls jest uszkodzony. Usuń go, a program utworzy go od nowa.",
                                base::FromUtf8(Path().string())));
}

void RegistryFile::Update(const std::function<void(RegistryFile&)>& change) {
  RegistryFile registry = Read();
  change(registry);
  try {
    base::ReplaceFile(Path(), base::ToUtf8(registry.Text()));
  } catch (const std::system_error& error) {
    throw _com_error(REGDB_E_WRITEREGDB, base::FromUtf8(error.what()));
  }
  ++generation;
}

unsigned RegistryFile::Generation() { return generation; }

std::optional<CString> RegistryFile::Value(TextView key, TextView name) const {
  const auto values = keys_.find(key);
  if (values == keys_.end()) return std::nullopt;
  const auto value = values->second.find(name);
  return value == values->second.end() ? std::nullopt : std::optional(value->second);
}

void RegistryFile::CreateKey(TextView key) {
  if (const std::size_t parent = key.rfind(L'\\'); parent != TextView::npos) CreateKey(key.substr(0, parent));
  keys_.try_emplace(CString(key));
}

void RegistryFile::SetValue(TextView key, TextView name, TextView value) {
  CreateKey(key);
  keys_[CString(key)][CString(name)] = value;
}

void RegistryFile::RemoveKey(TextView key) {
  const CString prefix = base::Upper(key) + L'\\';
  std::erase_if(keys_,
                [&](const auto& entry) { return (base::Upper(entry.first) + L'\\').starts_with(prefix); });
}

bool RegistryFile::Parse(TextView text) {
  if (!text.starts_with(kFirstLine) || !text.ends_with(kLastLine)) return false;
  text.remove_prefix(kFirstLine.size());
  text.remove_suffix(kLastLine.size());
  Values* values = nullptr;
  for (const CString& line : base::Split(text, L'\n')) {
    const std::size_t equals = line.find(L'=');
    if (line.starts_with(L'[') && line.ends_with(L']')) {
      values = &keys_[line.substr(1, line.size() - 2)];
    } else if (values && equals != CString::npos) {
      (*values)[line.substr(0, equals)] = Unescaped(line.substr(equals + 1));
    } else if (!line.empty()) {
      return false;
    }
  }
  return true;
}

CString RegistryFile::Text() const {
  CString text(kFirstLine);
  for (const auto& [key, values] : keys_) {
    text += L'[' + key + L"]\n";
    for (const auto& [name, value] : values) text += name + L'=' + Escaped(value) + L'\n';
  }
  return text.append(kLastLine);
}

}  // namespace com
