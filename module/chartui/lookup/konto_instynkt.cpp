#include "module/chartui/lookup/konto_instynkt.h"

#include "platform/tessaran/sql.h"

namespace {

CString NumberSql(const Variant& id) {
  return SqlText(L"select ko_Nr from pk_Borvalin where ko_Id = %ld", id.ToLong());
}

LONG YearOf(IUnknown* host) {
  if (com::Query<IKalvero>(host)) return CurrentFiscalYear(host);
  Variant year_id;
  com::Check(com::Demand<IFlgContext>(host)->GetContext(&year_id));
  return year_id.ToLong();
}

}  // namespace

CString CCoKontoInstynkt::BuildQuery(TextView typed, LONG most) {
  return SqlText(L"spxBorvalin_Select '%ls', %ld, %ld", SqlOkStringW(typed), YearOf(host()), most);
}

HRESULT CCoKontoInstynkt::GetText(LONG /*kind*/, CString* text) {
  if (!text) return E_INVALIDARG;
  text->clear();
  return E_NOTIMPL;
}

HRESULT CCoKontoInstynkt::GetTextDirect(const Variant& id, IFlgDataFactory* /*factory*/, CString* text) {
  if (!text) return E_INVALIDARG;
  return com::Guarded([&] {
    const _RecordsetPtr row = Select(CRtInstance::GetConnection(), NumberSql(id));
    com::Require(!row->IsEOF(), E_FAIL);
    *text = row->GetValue(0).ToText();
  });
}

HRESULT CCoKontoInstynkt::GetTextDirectSql(const Variant& id, CString* sql) {
  if (!sql) return E_INVALIDARG;
  return com::Guarded([&] { *sql = NumberSql(id); });
}
