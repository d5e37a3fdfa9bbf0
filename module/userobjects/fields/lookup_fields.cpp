#include "module/userobjects/fields/lookup_fields.h"

#include <algorithm>

#include "module/api/class_ids.h"
#include "module/api/userobjects/class_ids.h"
#include "module/api/userobjects/errors.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/sql.h"

namespace {

constexpr LookupKind kLookupKinds[] = {
    {FoFieldType::kContractor, CLSID_CoKhInstynkt, CLSID_CoKhLookup, L"kh__Kontrahent", L"kh_Id",
     kErrContractorMissing, 0,
     L"SELECT adr_Symbol FROM adr__Ewid WHERE adr_IdObiektu = %ld AND adr_TypAdresu = 1"},
    {FoFieldType::kGoods, CLSID_CoTwInstynkt, CLSID_CoTwLookup, L"tw__Towar", L"tw_Id", kErrGoodsMissing, 0,
     L"SELECT tw_Symbol FROM tw__Towar WHERE tw_Id = %ld"},
    {FoFieldType::kAccount, CLSID_CoKontoInstynkt, CLSID_CoKontoLookup, L"pk_Borvalin", L"ko_Id",
     kErrAccountMissing, 4, L"SELECT ko_Nr FROM pk_Borvalin WHERE ko_Id = %ld"},
    {FoFieldType::kEmployee, CLSID_CoPracInstynkt, CLSID_CoPracLookupZQX, L"pr_Pracownik", L"pr_Id",
     kErrEmployeeMissing, 3, L"SELECT pr_Nazwisko + ' ' + pr_Imie FROM pr_Pracownik WHERE pr_Id = %ld"},
    {FoFieldType::kDocument, CLSID_CoDokumentInstynkt, CLSID_CoDokQXALookup, L"dok__Dokument", L"dok_Id",
     kErrDocumentMissing, -1, L"SELECT dok_NrPelny FROM dok__Dokument WHERE dok_Id = %ld"},
};

}  // namespace

const LookupKind* FindLookupKind(FoFieldType type) {
  const auto found = std::ranges::find(kLookupKinds, type, &LookupKind::type);
  return found != std::end(kLookupKinds) ? &*found : nullptr;
}

const LookupKind& LookupKindOf(FoFieldType type) {
  const LookupKind* kind = FindLookupKind(type);
  com::Require(kind, E_INVALIDARG);
  return *kind;
}

CString LookupText(const LookupKind& kind, LONG id) {
  return SelectValue(CRtInstance::GetConnection(), kind.text_sql, id).TextOr(L"");
}

HRESULT CFactoryObjectInstynktField::CheckValue(const Variant& value) {
  if (value.vt() != VT_I4) return S_OK;
  const Variant exists =
      SelectValue(CRtInstance::GetConnection(),
                  L"SELECT CASE WHEN EXISTS (SELECT * FROM %ls WHERE %ls = %ld) THEN 1 ELSE 0 END",
                  kind_.table, kind_.key_column, value.ToLong());
  return exists.LongOr(0) == 1 ? S_OK : kind_.not_found;
}
