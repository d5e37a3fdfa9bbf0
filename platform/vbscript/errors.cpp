#include "platform/vbscript/errors.h"

#include <map>

#include "platform/base/format.h"

namespace vbscript {
namespace {

constexpr std::uint32_t kScriptFacility = 0x800A0000;
constexpr std::uint32_t kNumberMask = 0xFFFF;
constexpr wchar_t kSyntaxSource[] = L"Błąd kompilacji VBScript";
constexpr wchar_t kRuntimeSource[] = L"Błąd wykonania VBScript";

// Empty for a number that is no fault of the language.
TextView TextOf(Fault fault) {
  static const std::map<Fault, TextView> texts{
      {Fault::kInvalidArgument, L"Nieprawidłowe wywołanie procedury lub nieprawidłowy argument"},
      {Fault::kOverflow, L"Przepełnienie"},
      {Fault::kOutOfMemory, L"Za mało pamięci"},
      {Fault::kBadIndex, L"Indeks poza zakresem"},
      {Fault::kFixedArray, L"Tablica ma stały rozmiar"},
      {Fault::kDivisionByZero, L"Dzielenie przez zero"},
      {Fault::kTypeMismatch, L"Niezgodność typów"},
      {Fault::kTextTooLong, L"Za długi tekst"},
      {Fault::kOutOfStack, L"Za mało miejsca na stosie"},
      {Fault::kUnknownProcedure, L"Niezdefiniowana procedura lub funkcja"},
      {Fault::kObjectNotSet, L"Zmienna obiektowa nie jest ustawiona"},
      {Fault::kInvalidNull, L"Nieprawidłowe użycie wartości Null"},
      {Fault::kObjectRequired, L"Wymagany jest obiekt"},
      {Fault::kCannotCreateObject, L"Nie można utworzyć obiektu"},
      {Fault::kUnknownMember, L"Obiekt nie obsługuje tej właściwości lub metody"},
      {Fault::kArgumentRequired, L"Argument nie jest opcjonalny"},
      {Fault::kArgumentCount, L"Nieprawidłowa liczba argumentów"},
      {Fault::kNotCollection, L"Obiekt nie jest kolekcją"},
      {Fault::kUnsupportedType, L"Zmienna używa typu automatyzacji nieobsługiwanego w języku VBScript"},
      {Fault::kUndefinedVariable, L"Niezdefiniowana zmienna"},
      {Fault::kIllegalAssignment, L"Niedozwolone przypisanie"},
      {Fault::kClassNotDefined, L"Niezdefiniowana klasa"},
      {Fault::kSyntax, L"Błąd składni, oczekiwano"},
      {Fault::kExpectedName, L"Oczekiwano identyfikatora"},
      {Fault::kExpectedExpression, L"Oczekiwano wyrażenia"},
      {Fault::kExpectedStatement, L"Oczekiwano instrukcji"},
      {Fault::kExpectedStatementEnd, L"Oczekiwano końca instrukcji"},
      {Fault::kExpectedInteger, L"Oczekiwano stałej całkowitej"},
      {Fault::kInvalidNumber, L"Nieprawidłowa liczba lub data"},
      {Fault::kInvalidCharacter, L"Nieprawidłowy znak"},
      {Fault::kUnterminatedText, L"Niezakończony tekst"},
      {Fault::kInvalidExit, L"Nieprawidłowa instrukcja Exit"},
      {Fault::kNameRedefined, L"Ponowna definicja nazwy"},
      {Fault::kParenthesesInCall, L"Nie można używać nawiasów przy wywołaniu procedury bez słowa Call"},
      {Fault::kExpectedLiteral, L"Oczekiwano literału"},
      {Fault::kMultipleDefaults, L"Klasa może mieć tylko jedną domyślną właściwość lub metodę"},
      {Fault::kEventArguments, L"Class_Initialize i Class_Terminate nie mają argumentów"},
      {Fault::kDefaultNotPublic, L"Domyślny element klasy musi być też publiczny (Public)"},
      {Fault::kDefaultNotGet, L"Domyślną właściwością może być tylko Property Get"},
  };
  const auto found = texts.find(fault);
  return found == texts.end() ? TextView() : found->second;
}

// The general automation failures that scripts know by a number of the language.
HRESULT Translate(HRESULT code) {
  static const std::map<HRESULT, Fault> faults{
      {DISP_E_OVERFLOW, Fault::kOverflow},
      {E_OUTOFMEMORY, Fault::kOutOfMemory},
      {DISP_E_BADINDEX, Fault::kBadIndex},
      {DISP_E_DIVBYZERO, Fault::kDivisionByZero},
      {DISP_E_TYPEMISMATCH, Fault::kTypeMismatch},
      {DISP_E_UNKNOWNNAME, Fault::kUnknownMember},
      {DISP_E_MEMBERNOTFOUND, Fault::kUnknownMember},
      {DISP_E_PARAMNOTOPTIONAL, Fault::kArgumentRequired},
      {DISP_E_BADPARAMCOUNT, Fault::kArgumentCount},
  };
  const auto found = faults.find(code);
  return found == faults.end() ? code : CodeOfNumber(static_cast<LONG>(found->second));
}

com::ErrorInfo Describe(Fault fault, TextView detail, TextView source) {
  com::ErrorInfo info;
  info.code = CodeOfNumber(static_cast<LONG>(fault));
  info.description =
      detail.empty() ? CString(TextOf(fault)) : base::Format(L"%s: '%s'", TextOf(fault), detail);
  info.source = source;
  return info;
}

}  // namespace

com::ErrorInfo Completed(com::ErrorInfo info) {
  info.code = Translate(info.code);
  if (info.description.empty()) info.description = TextOf(static_cast<Fault>(NumberOfCode(info.code)));
  if (info.description.empty()) info.description = com::GeneralErrorText(info.code);
  if (info.source.empty()) info.source = kRuntimeSource;
  return info;
}

HRESULT CodeOfNumber(LONG number) {
  const auto bits = static_cast<std::uint32_t>(number);
  return com::Code(bits <= kNumberMask ? kScriptFacility | bits : bits);
}

LONG NumberOfCode(HRESULT code) {
  const auto bits = static_cast<std::uint32_t>(code);
  return static_cast<LONG>((bits & ~kNumberMask) == kScriptFacility ? bits & kNumberMask : bits);
}

void Raise(Fault fault, TextView detail) { throw _com_error(Describe(fault, detail, kRuntimeSource)); }

void RaiseSyntax(Fault fault, Position position, TextView detail) {
  throw ScriptError(Describe(fault, detail, kSyntaxSource), position);
}

ScriptError CaughtScriptError(Position position) {
  try {
    throw;
  } catch (const ScriptError& error) {
    return error;
  } catch (const _com_error& error) {
    return ScriptError(Completed(error.Info()), position);
  } catch (const std::overflow_error&) {
    return ScriptError(Describe(Fault::kOverflow, {}, kRuntimeSource), position);
  } catch (...) {
    const HRESULT code = com::CaughtError();
    return ScriptError(Completed(com::GetErrorInfo().value_or(_com_error(code).Info())), position);
  }
}

}  // namespace vbscript
