#include "platform/tsql/values/functions.h"

#include <map>
#include <random>

#include "platform/base/text.h"
#include "platform/tsql/values/convert.h"
#include "platform/tsql/values/failure.h"

namespace tsql {
namespace {

template <SessionFact kFact>
Value Fact(const Invocation& in) {
  return in.environment.Fact(kFact);
}

Value ConvertArgument(const Invocation& in) {
  return Convert(in.arguments[0], in.call.first, in.call.result, static_cast<int>(in.IntegerOr(1, 0)));
}

// Only a value that does not convert or does not fit gives null.
Value TryConvert(const Invocation& in) {
  try {
    return ConvertArgument(in);
  } catch (const Error& error) {
    const HRESULT code = error._com_error::Error();
    if (code != DB_E_CANTCONVERTVALUE && code != DB_E_DATAOVERFLOW) throw;
    return {};
  }
}

Value Store(const Invocation& in) try {
  return ConvertForStorage(in.arguments[0], in.call.first, in.call.result);
} catch (const _com_error& error) {
  Fail(error.Error(), L"Kolumna '%ls': %ls", in.text(1), error.Description());
}

Value RowCount(const Invocation& in) {
  const Value& count = in.arguments[0];
  if (count.is_null() || count.integer() < 0) Refuse(L"Nieprawidłowa liczba wierszy w klauzuli TOP.");
  return count;
}

Value CallUserFunction(const Invocation& in) {
  return in.environment.CallFunction(in.text(0), in.arguments.subspan(1));
}

Value ObjectId(const Invocation& in) {
  return in.environment.ObjectId(in.text(0), in.arguments.size() > 1 ? base::Trim(in.text(1)) : L"");
}

Value NewId(const Invocation&) {
  std::random_device random;
  CString id = L"xxxxxxxx-xxxx-4xxx-8xxx-xxxxxxxxxxxx";
  for (wchar_t& c : id) {
    if (c == L'x') c = L"0123456789ABCDEF"[random() % 16];
  }
  return id;
}

constexpr Function kSystemFunctions[] = {
    {L"$CONVERT", "a|i", {}, ConvertArgument},
    {L"$TRY", "a|i", {}, TryConvert},
    {L"$STORE", "at", {}, Store},
    {.name = L"$CALL", .run = CallUserFunction, .takes_null = true},
    {.name = L"$ROWS", .parameters = "a", .result = kBigIntType, .run = RowCount, .takes_null = true},
    {L"@@SPID", "", kIntType, Fact<SessionFact::kSpid>},
    {L"@@ROWCOUNT", "", kIntType, Fact<SessionFact::kRowCount>},
    {L"@@LOCK_TIMEOUT", "", kIntType, Fact<SessionFact::kLockTimeout>},
    {L"@@TRANCOUNT", "", kIntType, Fact<SessionFact::kTransactionCount>},
    {L"@@IDENTITY", "", kIntType, Fact<SessionFact::kIdentity>},
    {L"@@ERROR", "", kIntType, Fact<SessionFact::kErrorNumber>},
    {L"@@SERVERNAME", "", kTextType, Fact<SessionFact::kServer>},
    {L"SCOPE_IDENTITY", "", kIntType, Fact<SessionFact::kScopeIdentity>},
    {L"ERROR_MESSAGE", "", kTextType, Fact<SessionFact::kErrorMessage>},
    {L"DB_NAME", "", kNameType, Fact<SessionFact::kDatabase>},
    {L"OBJECT_ID", "t|t", kIntType, ObjectId},
    {.name = L"NEWID", .result = kGuidType, .run = NewId, .varies = true},
};

}  // namespace

const Function* FindFunction(TextView name) {
  static const auto by_name = [] {
    std::map<TextView, const Function*> map;
    for (const auto group : {std::span<const Function>(kSystemFunctions), NumberFunctions(), TextFunctions(),
                             DateFunctions(), CatalogFunctions()}) {
      for (const Function& function : group) map[function.name] = &function;
    }
    return map;
  }();
  const auto found = by_name.find(base::Upper(name));
  return found == by_name.end() ? nullptr : found->second;
}

Value Invoke(const Call& call, Arguments arguments, Environment& environment) {
  if (!call.function->takes_null && arguments.AnyNull()) return {};
  return call.function->run({call, arguments, environment});
}

}  // namespace tsql
