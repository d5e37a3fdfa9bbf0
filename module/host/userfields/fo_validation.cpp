#include "module/host/userfields/fo_validation.h"

#include "module/api/userobjects/errors.h"
#include "module/host/object/flg_object.h"
#include "module/host/userfields/fo_definition.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"

namespace {

struct FieldMessage {
  HRESULT code;
  TextView on_tab;
  TextView elsewhere;
};

constexpr FieldMessage kMessages[] = {
    {kErrFieldRequired, L"Pole jest wymagane", L"Należy wypełnić wszystkie wymagane pola"},
    {kErrFieldNotUnique, L"Wartość pola musi być unikalna", L"Wartość pola musi być unikalna"},
    {kErrNumberTaken, L"Podany numer jest już wykorzystywany.", L"Nadany numer jest już wykorzystywany."},
    {kErrChoiceNotInList, L"Wybranej wartości nie ma już na liście.",
     L"Wybranej wartości nie ma już na liście."},
    {kErrContractorMissing, L"Wskazany kontrahent nie istnieje.", L"Wskazany kontrahent nie istnieje."},
    {kErrGoodsMissing, L"Wskazany towar nie istnieje.", L"Wskazany towar nie istnieje."},
    {kErrAccountMissing, L"Wskazane konto nie istnieje.", L"Wskazane konto nie istnieje."},
    {kErrEmployeeMissing, L"Wskazany pracownik nie istnieje.", L"Wskazany pracownik nie istnieje."},
    {kErrDocumentMissing, L"Wskazany dokument nie istnieje.", L"Wskazany dokument nie istnieje."},
    {kErrDefinitionColumnMissing, L"Tabela wartości nie ma kolumny tego pola.",
     L"Tabela wartości nie ma kolumny jednego z pól."},
};

struct ErrorPlace {
  Variant key;
  HWND window = nullptr;
  LONG control = 0;
};

ErrorPlace PlaceOf(IFactoryObjectField& field) {
  auto* context = dynamic_cast<IFieldDialogContext*>(&field);
  const LONG key = context && context->GetDialogKey() >= 0 ? context->GetDialogKey() : field.GetId();
  if (!context || !field.GetWidocznoscZakladka()) return {key};
  return {key, context->GetDialogWnd(), context->GetControlId()};
}

Variant ValueOf(CComFlgObject& holder, IFactoryObjectField& field) {
  const _RecordsetPtr row = Obiekt_PodajRecordset(static_cast<IFlgItem*>(&holder));
  com::Require(row, E_POINTER);
  return row->GetValue(field.GetKolumna().value_or(L""));
}

}  // namespace

CString KomunikatBleduPola(const IFactoryObjectField& field, HRESULT hr) {
  for (const FieldMessage& message : kMessages) {
    if (message.code == hr)
      return CString(field.GetWidocznoscZakladka() ? message.on_tab : message.elsewhere);
  }
  return {};
}

CString RefusalText(IFactoryObjectField& field, HRESULT hr, _Recordset* row) {
  if (hr != kErrChoiceNotInList || !row) return {};
  const LONG index = row->FindField(field.GetKolumna().value_or(L""));
  if (index < 0) return {};
  const FieldPtr value = row->GetField(index);
  const bool stored = value->GetOriginalValue() == value->GetValue();
  return stored ? L"Wybranej wartości nie ma już na liście." : L"Wybranej wartości nie ma na liście.";
}

void AddFieldError(CComFlgObject& holder, IFactoryObjectField& field, HRESULT hr, TextView given) {
  const CString message = given.empty() ? KomunikatBleduPola(field, hr) : CString(given);
  if (message.empty()) return;
  const ErrorPlace place = PlaceOf(field);
  holder.AddErrorEx(place.key, place.window, place.control, message, hr);
}

HRESULT SprawdzWymaganePole(CComFlgObject& holder, IFactoryObjectField& field) {
  const ErrorPlace place = PlaceOf(field);
  return holder.ValidateRequiredEx(field.GetKolumna().value_or(L""), place.key, place.window, place.control,
                                   KomunikatBleduPola(field, kErrFieldRequired), CFlgDataSets::kMainPart,
                                   kErrFieldRequired);
}

HRESULT SprawdzUnikalnePole(CComFlgObject& holder, IFactoryObjectField& field) {
  return com::Guarded([&] {
    const Variant value = ValueOf(holder, field);
    if (value.IsNullOrEmpty()) return S_OK;
    const CFactoryObjectDefinition* owner = field.GetOwner();
    com::Require(owner, E_POINTER);
    const _RecordsetPtr others =
        Select(holder.GetConnection(), L"SELECT %ls FROM %ls WHERE %ls <> %ld", *field.GetKolumna(),
               owner->value_table(), owner->key_column(), holder.GetObjectId());
    for (_Recordset& row : CRsRange(others)) {
      if (row.GetValue(0) != value) continue;
      if (field.GetWidocznoscZakladka()) AddFieldError(holder, field, kErrFieldNotUnique);
      return kErrFieldNotUnique;
    }
    return S_OK;
  });
}
