#include "app/components/userobjects/type_ahead.h"

#include "module/api/userobjects/class_ids.h"
#include "platform/base/format.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/sql.h"

namespace app {
namespace {

// Each list offers this many when the caller leaves it open.
constexpr LONG kDefaultMost = 50;

constexpr TypeAheadKind kKinds[] = {
    {CLSID_CoKhInstynkt, CLSID_CoKhLookup,
     L"kh__Kontrahent JOIN adr__Ewid ON adr_IdObiektu = kh_Id AND adr_TypAdresu = 1", L"kh_Id", L"adr_Symbol",
     L"adr_Symbol", L"adr_Nazwa", L"Kontrahenci"},
    {CLSID_CoTwInstynkt, CLSID_CoTwLookup, L"tw__Towar", L"tw_Id", L"tw_Symbol", L"tw_Symbol", L"tw_Nazwa",
     L"Towary i usługi"},
    {CLSID_CoPracInstynkt, CLSID_CoPracLookupZQX, L"pr_Pracownik", L"pr_Id", L"pr_Nazwisko",
     L"pr_Nazwisko + ' ' + pr_Imie", L"pr_Pesel", L"Pracownicy"},
    {CLSID_CoDokumentInstynkt, CLSID_CoDokQXALookup, L"dok__Dokument", L"dok_Id", L"dok_NrPelny",
     L"dok_NrPelny", L"CONVERT(varchar(10), dok_DataWyst, 120)", L"Dokumenty"},
};

}  // namespace

std::span<const TypeAheadKind> TypeAheadKinds() { return kKinds; }

HRESULT RecordTypeAhead::Init(IUnknown* instance, const Variant& context) {
  if (!instance) return E_INVALIDARG;
  return com::Guarded([&] {
    connection_ = SelectConnection(instance);
    condition_ = context.vt() == VT_BSTR ? context.text() : CString();
    if (!list_) list_ = ado::NewRecordset();
  });
}

HRESULT RecordTypeAhead::GetList(_RecordsetPtr* rows) {
  if (!rows) return E_INVALIDARG;
  *rows = list_;
  return list_ ? S_OK : E_POINTER;
}

// The condition is the administrator's SQL, as the field's own.
HRESULT RecordTypeAhead::Open(TextView typed, LONG most) {
  return com::Guarded([&] {
    com::Require(list_ && connection_, E_POINTER);
    const CString narrowed = condition_.empty() ? CString() : base::Format(L" AND (%ls)", condition_);
    const CString sql =
        SqlText(L"SELECT TOP %ld %ls, %ls, %ls FROM %ls WHERE %ls LIKE '%ls%%'%ls ORDER BY %ls",
                most > 0 ? most : kDefaultMost, kind_.id, kind_.text, kind_.description, kind_.from,
                kind_.searched, SqlLikeString(typed), narrowed, kind_.searched);
    com::Check(OpenRS(connection_, list_, sql, adOpenKeyset, adLockReadOnly));
    list_->PutRefActiveConnection(nullptr);
  });
}

}  // namespace app
