#include "platform/ado/errors.h"

#include "platform/base/format.h"
#include "platform/tsql/errors.h"

namespace ado {
namespace {

constexpr std::pair<HRESULT, TextView> kTexts[] = {
    {adErrInvalidArgument, L"Argument jest niewłaściwego typu lub spoza dopuszczalnego zakresu."},
    {adErrNoCurrentRecord, L"Operacja wymaga bieżącego rekordu, a zestaw rekordów go nie ma."},
    {adErrIllegalOperation, L"Operacja jest niedozwolona w tym kontekście."},
    {adErrFeatureNotAvailable, L"Zestaw rekordów jest tylko do odczytu."},
    {adErrItemNotFound, L"W kolekcji nie ma elementu o podanym numerze."},
    {adErrObjectClosed, L"Operacja jest niedozwolona, gdy obiekt jest zamknięty."},
    {adErrObjectOpen, L"Operacja jest niedozwolona, gdy obiekt jest otwarty."},
    {adErrInvalidConnection, L"Brak połączenia z bazą danych."},
    {DB_E_BADBOOKMARK, L"Zakładka nie wskazuje żadnego z widocznych rekordów."},
    {DB_E_DELETEDROW, L"Rekord został usunięty."},
    {DB_E_CONCURRENCYVIOLATION, L"Rekord został zmieniony lub usunięty od czasu jego odczytania."},
    {XACT_E_XTIONEXISTS, L"Na tym połączeniu trwa już transakcja."},
    {XACT_E_NOTRANSACTION, L"Na tym połączeniu nie trwa żadna transakcja."},
};

CString TextOf(HRESULT code) {
  const auto* found = std::ranges::find(kTexts, code, &std::pair<HRESULT, TextView>::first);
  return found == std::end(kTexts) ? CString() : CString(found->second);
}

const com::ErrorTextSource kTextSource(TextOf);

}  // namespace

void Refuse(HRESULT code) { throw _com_error(code, TextOf(code)); }

void RefuseName(TextView name) {
  throw _com_error(adErrItemNotFound, base::Format(L"W kolekcji nie ma elementu „%ls”.", name));
}

}  // namespace ado
