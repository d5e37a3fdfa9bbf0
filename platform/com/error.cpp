#include "platform/com/error.h"

#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/base/encoding.h"
#include "platform/base/format.h"

_com_error::_com_error(HRESULT code, CString description)
    : _com_error(com::ErrorInfo{code, std::move(description)}) {}

_com_error::_com_error(com::ErrorInfo info) : info_(std::move(info)), what_(base::ToUtf8(ErrorMessage())) {}

CString _com_error::ErrorMessage() const {
  return info_.description.empty() ? com::GeneralErrorText(info_.code) : info_.description;
}

namespace com {
namespace {

thread_local std::optional<ErrorInfo> thread_error;

std::vector<const ErrorTextSource*>& TextSources() {
  static std::vector<const ErrorTextSource*> sources;
  return sources;
}

constexpr std::pair<HRESULT, TextView> kGeneralTexts[] = {
    {E_NOTIMPL, L"Operacja nie jest obsługiwana."},
    {E_NOINTERFACE, L"Obiekt nie obsługuje wymaganego interfejsu."},
    {E_POINTER, L"Brak wymaganego obiektu."},
    {E_ABORT, L"Operacja została przerwana."},
    {E_FAIL, L"Operacja nie powiodła się."},
    {E_UNEXPECTED, L"Wystąpił nieoczekiwany błąd."},
    {E_ACCESSDENIED, L"Odmowa dostępu."},
    {E_OUTOFMEMORY, L"Za mało pamięci."},
    {E_INVALIDARG, L"Nieprawidłowy argument."},
    {DISP_E_MEMBERNOTFOUND, L"Obiekt nie obsługuje tej właściwości lub metody."},
    {DISP_E_PARAMNOTFOUND, L"Nie znaleziono argumentu."},
    {DISP_E_TYPEMISMATCH, L"Niezgodność typów."},
    {DISP_E_UNKNOWNNAME, L"Obiekt nie ma właściwości ani metody o tej nazwie."},
    {DISP_E_BADVARTYPE, L"Nieprawidłowy typ wartości."},
    {DISP_E_OVERFLOW, L"Wartość jest poza dopuszczalnym zakresem."},
    {DISP_E_BADINDEX, L"Indeks jest poza zakresem."},
    {DISP_E_BADPARAMCOUNT, L"Nieprawidłowa liczba argumentów."},
    {DISP_E_PARAMNOTOPTIONAL, L"Brak wymaganego argumentu."},
    {DISP_E_DIVBYZERO, L"Dzielenie przez zero."},
    {STG_E_DISKISWRITEPROTECTED, L"Nie można zapisać: plik lub katalog jest tylko do odczytu."},
    {STG_E_READFAULT, L"Zapisane dane są niekompletne lub uszkodzone."},
    {STG_E_MEDIUMFULL, L"Brak miejsca na dysku."},
    {STG_E_DOCFILECORRUPT, L"Plik bazy danych jest uszkodzony."},
    {CLASS_E_NOAGGREGATION, L"Klasa nie obsługuje agregacji."},
    {CLASS_E_CLASSNOTAVAILABLE, L"Moduł nie udostępnia tej klasy."},
    {REGDB_E_CLASSNOTREG, L"Klasa nie jest zarejestrowana."},
    {CO_E_CLASSSTRING, L"Nieprawidłowa nazwa klasy."},
    {CO_E_OBJNOTCONNECTED, L"Obiekt już nie istnieje."},
    {CONNECT_E_NOCONNECTION, L"Odbiorca zdarzeń nie jest podłączony."},
    {CONNECT_E_CANNOTCONNECT, L"Nie można podłączyć odbiorcy zdarzeń."},
};

}  // namespace

void SetErrorInfo(ErrorInfo info) { thread_error = std::move(info); }

std::optional<ErrorInfo> GetErrorInfo() {
  // Mostly there is none, as when an object is released.
  if (!thread_error) return std::nullopt;
  return std::exchange(thread_error, std::nullopt);
}

const ErrorInfo* PeekErrorInfo(HRESULT code) {
  return thread_error && thread_error->code == code ? &*thread_error : nullptr;
}

HRESULT Fail(HRESULT code, CString description) {
  SetErrorInfo({code, std::move(description)});
  return code;
}

ErrorTextSource::ErrorTextSource(CString (*text_of)(HRESULT)) : text_of_(text_of) {
  TextSources().push_back(this);
}

ErrorTextSource::~ErrorTextSource() { std::erase(TextSources(), this); }

CString GeneralErrorText(HRESULT code) {
  for (const ErrorTextSource* source : TextSources()) {
    if (CString text = source->TextOf(code); !text.empty()) return text;
  }
  for (const auto& [known, text] : kGeneralTexts) {
    if (known == code) return CString(text);
  }
  return base::Format(L"Błąd 0x%08lX.", static_cast<ULONG>(code));
}

CString ErrorText(HRESULT code) {
  const ErrorInfo* info = PeekErrorInfo(code);
  return info && !info->description.empty() ? info->description : GeneralErrorText(code);
}

void Throw(HRESULT code) { throw _com_error(code); }

void Raise(HRESULT code) {
  if (PeekErrorInfo(code)) throw _com_error(*GetErrorInfo());
  throw _com_error(code);
}

HRESULT CaughtError() noexcept {
  try {
    throw;
  } catch (const _com_error& error) {
    // A bare code also wipes what an earlier failure left, which would otherwise describe this one.
    thread_error = error.Description().empty() ? std::nullopt : std::optional(error.Info());
    return error.Error();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (const std::overflow_error& error) {
    return Fail(DISP_E_OVERFLOW, base::FromUtf8(error.what()));
  } catch (const std::domain_error& error) {
    return Fail(DISP_E_DIVBYZERO, base::FromUtf8(error.what()));
  } catch (const std::exception& error) {
    return Fail(E_FAIL, base::FromUtf8(error.what()));
  } catch (...) {
    return Fail(E_FAIL, GeneralErrorText(E_UNEXPECTED));
  }
}

}  // namespace com
