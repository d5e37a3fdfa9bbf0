#include "platform/tessaran/messages.h"

#include <algorithm>
#include <vector>

#include "platform/base/text.h"
#include "platform/com/error.h"

namespace {

constexpr DrvMessage kFrameworkMessages[] = {
    {kErrObjectLocked, L"Obiekt jest zablokowany przez użytkownika %s na stanowisku %s.",
     L"Obiekt jest zablokowany przez innego użytkownika."},
    {kErrChangedByAnotherUser, L"%s Dane zostały w międzyczasie zmienione przez innego użytkownika."},
    {kErrInvalidData, L"%s Baza danych nie przyjęła podanych wartości."},
    {kErrIntegrityViolation, L"%s Operacja naruszyłaby spójność danych."},
    {kErrPermissionDenied, L"%s Brak uprawnień do wykonania tej operacji."},
    {kErrCommandTimeout, L"%s Baza danych nie odpowiedziała w wyznaczonym czasie."},
    {kErrLockTimeout, L"%s Baza danych jest zajęta przez innego użytkownika. Spróbuj ponownie za chwilę."},
    {kErrDatabase, L"%s Operacja na bazie danych nie powiodła się."},
    {kErrObjectNotFound, L"%s Nie znaleziono obiektu. Mógł zostać usunięty przez innego użytkownika."},
    {kErrBadCommand, L"%s Baza danych odrzuciła polecenie."},
    {kErrCannotBeginTransaction, L"%s Nie można rozpocząć transakcji."},
    {kErrCannotCommitTransaction, L"%s Nie można zatwierdzić transakcji. Zmiany nie zostały zapisane."},

    {kErrAttributeNotFound, L"Obiekt nie ma atrybutu o podanej nazwie."},
    {kErrRequiredOwnFieldEmpty, L"Proszę wypełnić wszystkie wymagane pola własne."},
    {kErrChangeBlocked, L"Tych danych nie można zmienić."},
    {kErrEditRetry, L"Edycja została przerwana i trzeba ją powtórzyć."},
    {kErrNotInProductProfile, L"Profil użytkownika nie obejmuje programu, do którego należy ten obiekt."},
    {kErrDialogCancelled, L"Użytkownik anulował operację."},
    {kErrAlreadyReported, L"Operacja nie została wykonana. %s"},
    {kErrSynchronisationLocked, L"Obiekt jest zablokowany przez trwającą synchronizację."},
    {kErrUserFieldNotFound, L"Obiekt nie ma takiego pola własnego."},
    {kErrUserObjectsUnavailable, L"Do obiektu dołączono zakładki własne, których ten program nie obsługuje."},

    {kErrFlagsNotSupported, L"Obiektów tego rodzaju nie można flagować."},
    {kErrNoRightToFlag, L"Brak uprawnień do zmiany flagi."},
    {kErrFlagOnNewObject, L"Flagę można nadać dopiero po zapisaniu obiektu."},
    {kErrUnknownFlag, L"Podana nazwa nie wskazuje dokładnie jednej flagi."},
    {kErrNoFlagToComment, L"Komentarz można dodać tylko do obiektu, który ma flagę."},

    {kErrCannotLoadListItem, L"Nie można wczytać elementu listy."},
    {kErrScriptCancelledNew, L"Rozszerzenie anulowało utworzenie obiektu."},
    {kErrScriptCancelledLoad, L"Rozszerzenie anulowało wczytanie obiektu."},
    {kErrScriptCancelledSave, L"Rozszerzenie anulowało zapis obiektu."},
    {kErrScriptCancelledDelete, L"Rozszerzenie anulowało usunięcie obiektu."},
    {kErrScriptCancelledPrint, L"Rozszerzenie anulowało wydruk."},
    {kErrScriptFailed, L"Podczas wykonywania rozszerzenia wystąpił błąd."},
    {kErrObjectHasNoId, L"Obiekt nie ma jeszcze identyfikatora. Najpierw go zapisz."},
    {kErrInvalidObjectId, L"Identyfikator obiektu musi być liczbą dodatnią."},
    {kErrTabCaptionTooLong, L"Nazwa zakładki może mieć najwyżej 50 znaków."},
};

// Built on first use, because modules add their tables while statics are still being initialised.
std::vector<std::span<const DrvMessage>>& Tables() {
  static std::vector<std::span<const DrvMessage>> tables{kFrameworkMessages};
  return tables;
}

const DrvMessage* FindMessage(HRESULT code) {
  for (const auto table : Tables()) {
    const auto found = std::ranges::find(table, code, &DrvMessage::code);
    if (found != table.end()) return &*found;
  }
  return nullptr;
}

CString TextOfBareCode(HRESULT code) {
  return FindMessage(code) ? CDrvSmartMessage(code).Format() : CString();
}

const com::ErrorTextSource kTextSource(TextOfBareCode);

}  // namespace

CDrvMessageTable::CDrvMessageTable(std::span<const DrvMessage> messages) : messages_(messages) {
  Tables().push_back(messages_);
}

CDrvMessageTable::~CDrvMessageTable() {
  const auto mine = std::ranges::find(Tables(), messages_.data(), &std::span<const DrvMessage>::data);
  Tables().erase(mine);
}

CString CDrvSmartMessage::FormatList(std::span<const TextView> inserts) const {
  const DrvMessage* message = FindMessage(code_);
  if (!message) return com::GeneralErrorText(code_);
  if (inserts.empty() && !message->bare_text.empty()) return CString(message->bare_text);

  CString text;
  TextView rest = message->text;
  std::size_t next = 0;
  for (auto mark = rest.find(L"%s"); mark != TextView::npos; mark = rest.find(L"%s"), ++next) {
    text += rest.substr(0, mark);
    if (next < inserts.size()) text += inserts[next];
    rest.remove_prefix(mark + 2);
  }
  text += rest;
  // An empty insert at either end leaves its separating blank behind.
  return base::Trim(text);
}
