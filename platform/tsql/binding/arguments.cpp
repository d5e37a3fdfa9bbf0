#include "platform/tsql/binding/typing.h"
#include "platform/tsql/values/failure.h"

// The types that the parameters of built-in functions take. The server refuses the others before it runs
// anything, and so does this table: a function names each of its parameters by one of its letters.
namespace tsql::plan {
namespace {

struct Parameter {
  char letter;
  // Whether it takes an argument of that type.
  bool (*takes)(const Type& type);
  // The argument as the function reads it.
  ExpressionPtr (*read)(const ExpressionPtr& argument);
  // It takes its kind of type only as it stands, so that NULL, which has no type, cannot give one to a
  // result that takes the first argument's.
  bool strict = false;
};

bool Any(const Type&) { return true; }
bool IsLargeObject(const Type& type) { return type.origin == Type::Origin::kLargeObject; }
// Every value but an image converts to a text.
bool NotImage(const Type& type) { return !(IsLargeObject(type) && IsBinary(type)); }
// Nor does a text, an ntext or an image convert to a number.
bool NotDate(const Type& type) { return !IsDateTime(type) && !IsLargeObject(type); }
bool IsString(const Type& type) {
  return (IsText(type) || IsBinary(type)) && type.origin != Type::Origin::kGuid;
}
bool IsNumberOrText(const Type& type) { return IsNumber(type) || IsText(type); }
bool IsDateOrText(const Type& type) { return IsDateTime(type) || IsText(type); }
bool IsNumberButBit(const Type& type) { return IsNumber(type) && type.kind != TypeKind::kBit; }
bool IsSmallInteger(const Type& type) {
  return IsInteger(type) && type.kind != TypeKind::kBit && type.kind != TypeKind::kBigInt;
}
bool TextOrDateTime(const Type& type) { return !IsDateTime(type) || type == kDateTimeType; }

template <const Type& kType>
ExpressionPtr As(const ExpressionPtr& argument) {
  return Converted(argument, kType);
}
ExpressionPtr AsItIs(const ExpressionPtr& argument) { return argument; }
ExpressionPtr AsTextUnlessBinary(const ExpressionPtr& argument) {
  return IsBinary(argument->type) ? argument : AsText(argument);
}
ExpressionPtr AsTextUnlessDate(const ExpressionPtr& argument) {
  return IsDateTime(argument->type) ? argument : AsText(argument);
}
// A function of dates reads each in its own type.
ExpressionPtr AsDate(const ExpressionPtr& argument) {
  return IsDateTime(argument->type) ? argument : Converted(argument, kDateTimeType);
}

constexpr Parameter kParameters[] = {
    // Anything, as it stands.
    {'a', Any, AsItIs},
    // A part of a date, which the binder has made a number.
    {'p', Any, AsItIs},
    // A text, into which every value converts.
    {'t', NotImage, AsText},
    // A text; or a text or a binary value.
    {'c', IsText, AsText, true},
    {'s', IsString, AsTextUnlessBinary, true},
    // A text into which every value converts, or a datetime, but no other date type.
    {'w', TextOrDateTime, AsTextUnlessDate},
    // An int, or a bigint, into which numbers and texts convert but dates do not.
    {'i', NotDate, As<kIntType>},
    {'l', NotDate, As<kBigIntType>},
    // A tinyint, smallint or int.
    {'k', IsSmallInteger, As<kIntType>, true},
    // A number, read as an int.
    {'m', IsNumber, As<kIntType>, true},
    // A number; or one but a bit.
    {'n', IsNumber, AsNumber, true},
    {'r', IsNumberButBit, AsNumber, true},
    // A number, else a float into which a text converts.
    {'x', IsNumberOrText, AsNumber},
    // A float, into which numbers and texts convert.
    {'f', IsNumberOrText, As<kFloatType>},
    // A value of a date type, or a datetime into which every other value converts.
    {'d', Any, AsDate},
    // The same, into which texts convert but numbers do not.
    {'D', IsDateOrText, AsDate},
};

const Parameter& ParameterOf(char letter) {
  return *std::ranges::find(kParameters, letter, &Parameter::letter);
}

TextView NameOfArgument(const Expression& argument) {
  if (IsNull(argument)) return L"NULL";
  return argument.type == kDateType ? L"date" : NameOf(argument.type);
}

// A function that takes two dates sees them in one type.
void ShareDateType(std::string_view letters, Expressions& arguments) {
  const auto is_date = [&](std::size_t i) { return letters[i] == 'd' || letters[i] == 'D'; };
  Expressions dates;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (is_date(i)) dates.push_back(arguments[i]);
  }
  if (dates.size() < 2) return;
  const Type type = CommonType(dates);
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (is_date(i)) arguments[i] = Converted(arguments[i], type);
  }
}

}  // namespace

ExpressionPtr BuiltInCall(const Function& function, Expressions arguments) {
  std::string letters(function.parameters);
  const std::size_t required = std::min(letters.find('|'), letters.size());
  std::erase(letters, '|');
  if (arguments.size() < required || arguments.size() > letters.size()) {
    Refuse(L"Nieprawidłowa liczba argumentów funkcji %ls.", function.name);
  }
  const bool typed_by_first = function.returns != Function::Returns::kFixed;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const Parameter& parameter = ParameterOf(letters[i]);
    ExpressionPtr& argument = arguments[i];
    // NULL has no type that the result could take on; a NULL of a type that does not convert is refused
    // as a value of that type would be.
    const bool null = IsNull(*argument) && argument->type.origin == Type::Origin::kPlain;
    const bool untyped = null && parameter.strict && i == 0 && typed_by_first;
    if (untyped || !(null || parameter.takes(argument->type))) {
      Refuse(L"Typ danych %ls jest nieprawidłowy dla argumentu %ld funkcji %ls.", NameOfArgument(*argument),
             i + 1, function.name);
    }
    argument = parameter.read(argument);
  }
  ShareDateType(letters, arguments);

  Type type = function.returns == Function::Returns::kFixed        ? function.result
              : function.returns == Function::Returns::kTypeOfLast ? arguments.back()->type
                                                                   : arguments[0]->type;
  if (function.returns == Function::Returns::kPartOfFirst) {
    type.kind = IsBinary(type)    ? TypeKind::kBinary
                : IsUnicode(type) ? TypeKind::kNVarChar
                                  : TypeKind::kVarChar;
  }
  if (function.returns == Function::Returns::kWholeOfFirst && type.kind == TypeKind::kDecimal) type.scale = 0;
  return MakeCall(function.name, type, std::move(arguments));
}

}  // namespace tsql::plan
