#include "app/components/userobjects/definition_object.h"

#include "module/api/userobjects/class_ids.h"

namespace app {
namespace {

constexpr tagDataInfo kDataSets[] = {
    {CFlgDataSets::kMainPart, 0, 0, L"Definicja", L"fo_ObiektDefinicja", L"fod_Id"},
    {FoDefinitionObject::kTabsPart, 1, 0, L"Zakladki", L"fo_Zakladka", L"foz_Id", L"foz_IdDefinicji", L"*",
     L"", lmImmediate, jmRight},
    {FoDefinitionObject::kFieldsPart, 2, 1, L"Pola", L"fo_Pole", L"fop_Id", L"fop_IdZakladki", L"*", L"",
     lmImmediate, jmRight},
};

constexpr FlgObjectClass kClass{.clsid = CLSID_FoDefinition, .data_sets = kDataSets};

}  // namespace

FoDefinitionObject::FoDefinitionObject() : Extends(kClass) {}

HRESULT FoDefinitionObject::PostFetch(const Variant&) {
  GetRecordset(kTabsPart)->PutSort(L"foz_Kolejnosc ASC, foz_Id ASC");
  return S_OK;
}

HRESULT FoDefinitionObject::ReadText(TextView column, CString* text) {
  return com::Guarded([&] { return com::Store(text, GetFieldString(column), E_INVALIDARG); });
}

HRESULT FoDefinitionObject::GetName(CString* name) { return ReadText(L"fod_Nazwa", name); }
HRESULT FoDefinitionObject::GetValueTable(CString* table) { return ReadText(L"fod_Tabela", table); }
HRESULT FoDefinitionObject::GetKeyColumn(CString* column) { return ReadText(L"fod_KolumnaId", column); }
HRESULT FoDefinitionObject::GetIdentifier(CString* identifier) {
  return ReadText(L"fod_Identyfikator", identifier);
}
HRESULT FoDefinitionObject::GetMessageSource(CString* source) {
  return ReadText(L"fod_ZrodloKomunikatu", source);
}

HRESULT FoDefinitionObject::GetNumberingKind(LONG* kind) {
  return com::Guarded([&] { return com::Store(kind, GetFieldLong(L"fod_TypNumeracji"), E_INVALIDARG); });
}

HRESULT FoDefinitionObject::GetNumberingFormat(LONG* format_id) {
  return com::Guarded([&] {
    return com::Store(format_id, GetFieldValue(L"fod_IdFormatuNumeracji").LongOr(-1), E_INVALIDARG);
  });
}

HRESULT FoDefinitionObject::GetSkipIfEmpty(bool* skip) {
  return com::Guarded([&] { return com::Store(skip, GetFieldBool(L"fod_PomijajPuste"), E_INVALIDARG); });
}

}  // namespace app
