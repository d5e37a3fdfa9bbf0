#include "platform/postgresql/location.h"

#include <libpq-fe.h>

#include <filesystem>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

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

// The passwords that an address holds as it was typed: after the user's name and a colon before the host,
// and as the value of `password=` among its parameters.
std::vector<std::string_view> PasswordsIn(std::string_view address) {
  std::vector<std::string_view> passwords;
  const std::size_t scheme = address.find("://");
  const std::size_t start = scheme == std::string_view::npos ? 0 : scheme + 3;
  const std::size_t end = std::min(address.find_first_of("/?", start), address.size());
  const std::string_view authority = address.substr(start, end - start);
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
    if (const std::size_t colon = authority.find(':'); colon < at)
      passwords.push_back(authority.substr(colon + 1, at - colon - 1));
  }
  constexpr std::string_view kParameter = "password=";
  for (std::size_t at = address.find(kParameter, end); at != std::string_view::npos;
       at = address.find(kParameter, at + 1)) {
    if (at == 0 || (address[at - 1] != '?' && address[at - 1] != '&')) continue;
    const std::size_t from = at + kParameter.size();
    passwords.push_back(address.substr(from, address.find('&', from) - from));
  }
  std::erase_if(passwords, [](std::string_view password) { return password.empty(); });
  return passwords;
}

// The text with every one of the passwords in it masked.
std::string Masked(std::string text, std::span<const std::string_view> passwords) {
  for (const std::string_view password : passwords) {
    for (std::size_t at = text.find(password); at != std::string::npos; at = text.find(password, at + 3))
      text.replace(at, password.size(), "***");
  }
  return text;
}

}  // namespace

CString Location::Name() const {
  std::string query;
  for (const auto& [keyword, value] : settings) {
    // The passphrase of the client's key is as secret as the password.
    if (keyword == "sslpassword") continue;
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
    // libpq's word on it may quote the password too.
    std::string reason = error ? error : "brak pamięci";
    PQfreemem(error);
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' ')) reason.pop_back();
    const std::vector<std::string_view> passwords = PasswordsIn(location);
    tsql::Fail(E_INVALIDARG, L"Nieprawidłowy adres serwera %ls: %ls",
               base::FromUtf8(Masked(location, passwords)), base::FromUtf8(Masked(reason, passwords)));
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
