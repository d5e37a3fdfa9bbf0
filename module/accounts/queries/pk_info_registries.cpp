// The chart's queries about registries and their elements.

#include "module/accounts/queries/ado_komenda_pk.h"
#include "module/api/accounts/pk_info.h"
#include "module/api/registries/obiekty_kartotekowe.h"
#include "module/chartdata/registries/element_query.h"
#include "module/chartdata/registries/registry_reads.h"
#include "module/host/sql/ado_komenda.h"
#include "platform/tessaran/sql.h"

namespace {

_RecordsetPtr OpenDisconnected(_Connection* connection, TextView query) {
  const _RecordsetPtr rs = OpenRSForScan(connection, query);
  rs->PutRefActiveConnection(nullptr);
  return rs;
}

// For a batch that takes two numbers and then assigns a bit.
bool AskWhether(_Connection* connection, LONG first, LONG second, TextView batch) {
  CAdoKomenda command;
  command.Przygotuj(connection);
  command.DodajParametr(first);
  command.DodajParametr(second);
  command.DodajParametrOutput(adBoolean, sizeof(bool));
  return command.Wykonaj(batch).BoolOr(false);
}

bool ReadElementName(const ChartSource& source, LONG year_id, LONG registry_id, LONG element_id,
                     CString& name) {
  name.clear();
  if (element_id == 0) return false;
  return S_OK == com::Guarded([&] {
           const CString query = KP_ZapytanieListyElementow(
               source.GetDataFactory(),
               {.year_id = year_id, .registry_id = registry_id, .element_id = element_id});
           const _RecordsetPtr element = OpenRSForScan(source.GetConnection(), query);
           if (element->GetRecordCount() != 1) return S_FALSE;
           return com::Store(&name, element->GetValue(L"Nazwa").TextOr(L""));
         });
}

}  // namespace

bool CPKInfo::Kartoteka_Zrodlowa(LONG registry_id, LONG& source_id) const {
  source_id = -1;
  CAdoKomenda command(GetConnection());
  command.DodajParametr(registry_id);
  const Variant found = command.Wykonaj(L"SELECT ?=kw_IdZrodla FROM pk_Kartoteka WHERE kw_Id = ?");
  source_id = found.LongOr(-1);
  return found.IsInteger();
}

_RecordsetPtr CPKInfo::ElementyKP(LONG year_id, LONG registry_id) const {
  CString query;
  const HRESULT hr = com::Guarded([&] {
    query = KP_ZapytanieListyElementow(GetDataFactory(), {.year_id = year_id,
                                                          .registry_id = registry_id,
                                                          .numbers = NumberCondition::kWithNumber,
                                                          .pseudo_rows = true,
                                                          .ordered = true});
  });
  if (FAILED(hr)) throw _com_error(E_POINTER, com::ErrorText(hr));
  return OpenDisconnected(GetConnection(), query);
}

bool CPKInfo::WalutaElemenuKaroteki(LONG source_kind, LONG element_id, CString& currency) const {
  const std::optional<CString> found = KP_WalutaKasyLubRachunku(GetConnection(), source_kind, element_id);
  if (found) currency = *found;
  return found.has_value();
}

bool CPKInfo::NazwaKrtotekiPowiazanej(LONG registry_id, CString& name) const {
  return SUCCEEDED(com::Guarded([&] { name = KP_NazwaKartoteki(GetConnection(), registry_id); }));
}

bool CPKInfo::CzyKartotekaMozeBycWalutowa(LONG source_kind) const {
  return source_kind == kSourceBankAccounts || source_kind == kSourceCashDesks;
}

LONG CPKInfo::DlugoscAnalitykiObjKP(LONG registry_id) const {
  LONG length = 0;
  com::Ignore(com::Guarded([&] { length = KP_DlugoscAnalityki(GetConnection(), registry_id); }));
  return length;
}

LONG CPKInfo::IleElementowKartoteki(LONG registry_id, LONG year_id) const {
  LONG count = -1;
  com::Ignore(com::Guarded([&] {
    const ElementsQuery query = KP_IleElementowKartoteki(GetDataFactory(), year_id, registry_id);
    count = SelectValue(GetConnection(), query.text).ToLong() + query.extra_rows;
  }));
  return count;
}

bool CPKInfo::DaneKarotekiRozrachunkowej(LONG registry_id, LONG& source_kind) const {
  bool known = false;
  LONG kind = registry_id;
  bool settles = CKartRozrachInfo::KartotekaRozrachunkowa(kind, known);
  if (!known)
    settles = Kartoteka_Zrodlowa(registry_id, kind) && CKartRozrachInfo::KartotekaRozrachunkowa(kind, known);
  if (settles) source_kind = kind;
  return settles;
}

bool CPKInfo::PrawidlowaAnalitykaKP(LONG year_id, LONG registry_id, TextView analytic) const {
  const _RecordsetPtr elements = ElementyKP(year_id, registry_id);
  if (elements->IsEOF()) return false;
  elements->Find(SqlText(L"Analityka='%ls'", SqlOkStringW(analytic)));
  return !elements->IsEOF();
}

bool CPKInfo::CzyZdefiniowanoKartotekiFiltrowane(LONG registry_id) const {
  return AskWhether(GetConnection(), kRegistryFiltered, registry_id,
                    L"declare @typKartoteki int\ndeclare @badanaKartoteka int\n\n"
                    L"set @typKartoteki = ?\nset @badanaKartoteka = ?\n\n"
                    L"select ? = convert( \n   bit\n  , case when \n   exists(\n"
                    L"     select kw_Id from pk_Kartoteka \n     where kw_IdZrodla = @badanaKartoteka\n"
                    L"     and kw_Id<>kw_IdZrodla\n     and kw_Typ=@typKartoteki )\n"
                    L"    then 1\n    else 0\n   end\n  )\n;\n");
}

_RecordsetPtr CPKInfo::KartotekiFiltrowaneKartoteki(LONG registry_id) const {
  CAdoKomendaPK command(GetConnection(),
                        L"declare @idKartZrodlowej int\nset @idKartZrodlowej = ?\n"
                        L"select kw_Id from pk_Kartoteka\nwhere kw_Typ = ?\n"
                        L"and kw_IdZrodla = @idKartZrodlowej\nand kw_Id <> kw_IdZrodla\n;\n");
  return command.DodajParametr(registry_id).DodajParametr(kRegistryFiltered).OtworzRS();
}

bool CPKInfo::CzyElementNalezyDoKartotekiFiltrowanej(LONG registry_id, LONG element_id) const {
  CString query;
  const HRESULT hr = com::Guarded(
      [&] { query = KP_ZapytanieCzlonkostwaElementu(GetDataFactory(), registry_id, element_id); });
  // Only an unknown registry is a "no": on that answer the callers delete the element's accounts.
  if (hr == adErrNoCurrentRecord) return false;
  com::Check(hr);
  return Exists(GetConnection(), query);
}

bool CPKInfo::ElementWystepujeWFiltrowanejKartotece(LONG registry_id, LONG element_id) const {
  return AskWhether(GetConnection(), registry_id, element_id,
                    L"declare @kartotekaPowiazana int\ndeclare @elementKartoteki int\n\n"
                    L"set @kartotekaPowiazana = ?\nset @elementKartoteki = ?\n\n"
                    L"select ? = CONVERT( bit, \n case when exists(\n   select ko_Id\n"
                    L"   from pk_Borvalin inner join pd_RokObrotowy \n"
                    L"   on (ko_IdRokuObrotowego=robr_Id AND robr_Zamkniety=0)\n"
                    L"   where ko_IdBiezacejKartoteki = @kartotekaPowiazana\n"
                    L"   and ko_IdElementuKartoteki = @elementKartoteki\n   )\n"
                    L"  then 1\n  else 0\n end\n)\n;\n");
}

bool CPKInfo::NazwaObiektuKartotekowego(LONG year_id, LONG registry_id, LONG element_id,
                                        CString& name) const {
  return ReadElementName(*this, year_id, registry_id, element_id, name);
}

bool CObiektyKartotekowe::NazwaObiektuKartotekowego(LONG year_id, LONG registry_id, LONG element_id,
                                                    CString& name) const {
  return ReadElementName(*this, year_id, registry_id, element_id, name);
}
