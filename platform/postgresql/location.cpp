#include "platform/postgresql/location.h"

#include <libpq-fe.h>

#include <filesystem>
#include <memory>

#include "platform/base/encoding.h"
#include "platform/base/format.h"
#include "platform/tsql/values/failure.h"

namespace postgresql {
namespace {

constexpr char kDefaultPrefix[] = "kalvero";

bool IsAddress(std::string_view location) {
  return location.starts_with("postgresql://") || location.starts_with("postgres://");
}

// A folder in which a server has made its socket.
bool IsSocketFolder(const std::string& location) {
  std::error_code ignored;
  if (!location.starts_with('/') || !std::filesystem::is_directory(location, ignored)) return false;
  for (const auto& entry : std::filesystem::directory_iterator(location, ignored)) {
    if (entry.path().filename().native().starts_with(".s.PGSQL.") && entry.is_socket(ignored)) return true;
  }
  return false;
}

// Percent-encoded but for letters, digits and `signs`.
std::string Escaped(std::string_view text, std::string_view signs) {
  std::string escaped;
  for (const char c : text) {
    const bool plain = std::isalnum(static_cast<unsigned char>(c)) || signs.find(c) != std::string_view::npos;
    escaped += plain ? std::string(1, c) : base::ToUtf8(base::Format(L"%%%02X", c & 0xFF));
  }
  return escaped;
}

}  // namespace

CString Location::Name() const {
  std::string query;
  for (const auto& [keyword, value] : settings) {
    query.append(query.empty() ? "?" : "&").append(keyword).append("=").append(Escaped(value, "-._~/"));
  }
  return base::FromUtf8("postgresql:///" + Escaped(prefix, "-._~") + query);
}

std::optional<Location> ParseLocation(TextView text) {
  const std::string location = base::ToUtf8(text);
  if (IsSocketFolder(location)) return Location{.settings = {{"host", location}}, .prefix = kDefaultPrefix};
  if (!IsAddress(location)) return std::nullopt;

  char* error = nullptr;
  const std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)> options(
      PQconninfoParse(location.c_str(), &error), PQconninfoFree);
  if (!options) {
    const CString reason = error ? base::FromUtf8(error) : L"brak pamięci";
    PQfreemem(error);
    tsql::Fail(E_INVALIDARG, L"Nieprawidłowy adres serwera %ls: %ls", text, reason);
  }
  Location parsed{.prefix = kDefaultPrefix};
  for (const PQconninfoOption* option = options.get(); option->keyword; ++option) {
    if (!option->val) continue;
    const std::string_view keyword = option->keyword;
    if (keyword == "dbname") {
      if (*option->val) parsed.prefix = option->val;
    } else if (keyword == "password") {
      parsed.password = option->val;
    } else {
      parsed.settings.emplace_back(keyword, option->val);
    }
  }
  return parsed;
}

}  // namespace postgresql
