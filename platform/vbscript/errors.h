#pragma once

#include "platform/com/error.h"

namespace vbscript {

// The language's own errors, by the numbers that scripts see in Err.Number.
enum class Fault {
  kInvalidArgument = 5,
  kOverflow = 6,
  kOutOfMemory = 7,
  kBadIndex = 9,
  kFixedArray = 10,
  kDivisionByZero = 11,
  kTypeMismatch = 13,
  kTextTooLong = 14,
  kOutOfStack = 28,
  kUnknownProcedure = 35,
  kObjectNotSet = 91,
  kInvalidNull = 94,
  kObjectRequired = 424,
  kCannotCreateObject = 429,
  kUnknownMember = 438,
  kArgumentRequired = 449,
  kArgumentCount = 450,
  kNotCollection = 451,
  kUnsupportedType = 458,
  kUndefinedVariable = 500,
  kIllegalAssignment = 501,
  kClassNotDefined = 506,

  kSyntax = 1002,
  kExpectedName = 1010,
  kExpectedExpression = 1023,
  kExpectedStatement = 1024,
  kExpectedStatementEnd = 1025,
  kExpectedInteger = 1026,
  kInvalidNumber = 1031,
  kInvalidCharacter = 1032,
  kUnterminatedText = 1033,
  kInvalidExit = 1039,
  kNameRedefined = 1041,
  kParenthesesInCall = 1044,
  kExpectedLiteral = 1045,
  kMultipleDefaults = 1052,
  kEventArguments = 1053,
  kDefaultNotPublic = 1057,
  kDefaultNotGet = 1058,
};

// Counted from 1.
struct Position {
  int line = 0;
  int column = 0;
};

// A syntax error, or a run-time error at the start of the statement that failed. It always has a
// description and a source. The failure of an object keeps its code and text.
class ScriptError : public _com_error {
 public:
  ScriptError(com::ErrorInfo info, Position position) : _com_error(std::move(info)), position_(position) {}

  int line() const { return position_.line; }
  int column() const { return position_.column; }

 private:
  Position position_;
};

// Error numbers 1 to 65535 travel as the codes 0x800Axxxx; any other number is its own code.
HRESULT CodeOfNumber(LONG number);
LONG NumberOfCode(HRESULT code);

// With the code, text and source that the language gives an error that lacks them.
com::ErrorInfo Completed(com::ErrorInfo info);

// `detail`, usually a name, is quoted after the fault's text.
[[noreturn]] void Raise(Fault fault, TextView detail = {});
[[noreturn]] void RaiseSyntax(Fault fault, Position position, TextView detail = {});

inline void Require(bool condition, Fault fault, TextView detail = {}) {
  if (!condition) Raise(fault, detail);
}

// Inside a catch block: the exception being handled, placed at `position` unless it has a place already.
ScriptError CaughtScriptError(Position position);

}  // namespace vbscript
