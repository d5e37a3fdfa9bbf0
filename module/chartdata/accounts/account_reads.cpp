#include "module/chartdata/accounts/account_reads.h"

#include "module/api/errors.h"
#include "module/chartdata/numbers/account_number.h"
#include "module/host/helpers/sp_command.h"
#include "module/host/sql/ado_komenda.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/sql.h"

namespace {

constexpr LONG kCurrencyLength = 3;

constexpr std::pair<TextView, Variant KO_INFO::*> kRecordColumns[] = {
    {L"ko_Id", &KO_INFO::ko_Id},
    {L"ko_Nazwa", &KO_INFO::ko_Nazwa},
    {L"ko_JestLisciem", &KO_INFO::ko_JestLisciem},
    {L"ko_Bilansowe", &KO_INFO::ko_Bilansowe},
    {L"ko_Rozrachunkowe", &KO_INFO::ko_Rozrachunkowe},
    {L"ko_IdKartoteki", &KO_INFO::ko_IdKartoteki},
    {L"ko_IdElementuKartoteki", &KO_INFO::ko_IdElementuKartoteki},
    {L"ko_Walutowe", &KO_INFO::ko_Walutowe},
    {L"ko_Waluta", &KO_INFO::ko_Waluta},
    {L"ko_PodlegaWycenie", &KO_INFO::ko_PodlegaWycenie},
    {L"ko_Powiazane", &KO_INFO::ko_Powiazane},
    {L"ko_Kartotekowe", &KO_INFO::ko_Kartotekowe},
    {L"ko_Pozabilansowe", &KO_INFO::ko_Pozabilansowe},
    {L"ko_Wynikowe", &KO_INFO::ko_Wynikowe},
    {L"ko_Nr", &KO_INFO::ko_Nr},
    {L"ko_IdBiezacejKartoteki", &KO_INFO::ko_IdBiezacejKartoteki},
    {L"ko_IdKategorii", &KO_INFO::ko_IdKategorii},
    {L"ko_KategoriaWymagana", &KO_INFO::ko_KategoriaWymagana},
};

SpCommand RunForAccount(_Connection* connection, TextView procedure, TextView number, LONG year_id,
                        bool with_children) {
  SpCommand command(connection, procedure);
  command.SetParam(L"@IdRoku", year_id);
  command.SetParam(L"@konto", number);
  command.SetParam(L"@bZapisyZDziecmi", with_children);
  command.ExecuteNoRecords();
  return command;
}

}  // namespace

HRESULT RokZamkniety(_Connection* connection, LONG year_id) {
  return com::Guarded([&] {
    const _RecordsetPtr year =
        Select(connection, L"SELECT robr_Zamkniety FROM pd_RokObrotowy WHERE robr_Id=%ld", year_id);
    return year->GetValue(0).BoolOr(false) ? kErrYearClosed : S_OK;
  });
}

CString Konto_ZapytanieDanych(LONG id, LONG year_id, TextView number) {
  return L"SELECT ko_Id,ko_Nazwa,ko_JestLisciem,ko_Bilansowe,ko_Rozrachunkowe,ko_IdKartoteki,"
         L"ko_IdElementuKartoteki, ko_Walutowe, ko_Waluta, ko_PodlegaWycenie,ko_Powiazane, ko_Kartotekowe, "
         L"ko_Pozabilansowe, ko_Wynikowe, ko_Nr, ko_IdBiezacejKartoteki, ko_IdKategorii, "
         L"ko_KategoriaWymagana FROM pk_Borvalin WHERE " +
         (id > 0 ? SqlText(L"ko_Id=%ld", id)
                 : SqlText(L"ko_IdRokuObrotowego=%ld AND ko_Nr='%ls'", year_id, SqlOkStringW(number)));
}

bool ReadAccountRecord(_Connection* connection, TextView query, KO_INFO& record) {
  return S_OK == com::Guarded([&] {
           const _RecordsetPtr rs = OpenRSForScan(connection, query);
           if (rs->IsEOF()) return S_FALSE;
           KO_INFO read;
           for (const auto& [column, member] : kRecordColumns) read.*member = rs->GetValue(column);
           return com::Store(&record, std::move(read));
         });
}

KO_INFO Konto_DaneZWiersza(_Recordset* row) {
  KO_INFO read;
  for (const auto& [column, member] : kRecordColumns) read.*member = row->GetValue(column);
  return read;
}

bool Konto_PodajDaneWgId(_Connection* connection, LONG id, KO_INFO& record) {
  return ReadAccountRecord(connection, Konto_ZapytanieDanych(id, 0, L""), record);
}

bool Konto_PodajDaneWgNumeru(_Connection* connection, LONG year_id, TextView number, KO_INFO& record) {
  return ReadAccountRecord(connection, Konto_ZapytanieDanych(0, year_id, number), record);
}

LONG Konto_PodajIdWgNumeru(_Connection* connection, LONG year_id, TextView number) {
  return SelectValue(connection,
                     L"SELECT ko_Id FROM pk_Borvalin WHERE ko_IdRokuObrotowego=%ld AND ko_Nr='%s'", year_id,
                     SqlOkStringW(number))
      .LongOr(0);
}

CString Konto_PodajNumer(_Connection* connection, LONG id) {
  return Select(connection, L"SELECT ko_Nr FROM pk_Borvalin WHERE ko_Id=%ld", id)->GetValue(0).ToText();
}

std::optional<CString> Konto_PodajNumerRodzicaWgId(_Connection* connection, LONG id) {
  return Konto_PodajNumerRodzica(Konto_PodajNumer(connection, id));
}

std::optional<CString> Konto_MinNumerWgWzorca(_Connection* connection, TextView pattern, LONG year_id) {
  const Variant smallest = SelectValue(
      connection, L"SELECT Min(ko_Nr) FROM pk_Borvalin WHERE ko_IdRokuObrotowego=%ld AND ko_Nr like '%ls'",
      year_id, pattern);
  if (smallest.IsNull()) return std::nullopt;
  return Konto_AnalitykaZNumeru(smallest.text());
}

bool Konto_PodkontaNumeru(_Connection* connection, TextView number, LONG year_id) {
  const std::optional<CString> parent = Konto_PodajNumerRodzica(number);
  return parent && Exists(connection,
                          L"SELECT TOP 1 ko_Id FROM pk_Borvalin WHERE ko_IdRokuObrotowego=%ld AND ko_Nr LIKE "
                          L"'%ls-%%' AND ko_Nr<>'%ls'",
                          year_id, SqlLikeString(*parent), SqlOkStringW(number));
}

bool Konto_RokMaKonta(IFlgInstance* instance) {
  return Exists(ActiveConnection(instance), L"SELECT TOP 1 * FROM pk_Borvalin WHERE ko_IdRokuObrotowego=%ld",
                CurrentFiscalYear(instance));
}

Variant Konto_Waluta(_Connection* connection, LONG year_id, TextView number) {
  return CAdoKomenda(connection, adVarChar, kCurrencyLength)
      .Wykonaj(
          SqlText(L"SELECT ?=ko_Waluta FROM pk_Borvalin WHERE ko_IdRokuObrotowego = %ld AND ko_Nr = '%ls'",
                  year_id, SqlOkStringW(number)));
}

bool Konto_PodlegaWycenie(_Connection* connection, LONG year_id, TextView number) {
  return CAdoKomenda(connection, adBoolean)
      .Wykonaj(SqlText(
          L"SELECT ?=ko_PodlegaWycenie FROM pk_Borvalin WHERE ko_IdRokuObrotowego = %ld AND ko_Nr = '%ls'",
          year_id, SqlOkStringW(number)))
      .BoolOr(false);
}

HRESULT Konto_MaZapisy(_Connection* connection, TextView number, LONG year_id, bool& has_entries,
                       bool with_children) {
  return com::Guarded([&] {
    has_entries = RunForAccount(connection, L"spKvo_KontoMaZapisy", number, year_id, with_children)
                      .GetParam(L"@bSaZapisy")
                      .BoolOr(false);
  });
}

AccountUsage Konto_Wykorzystanie(_Connection* connection, TextView number, LONG year_id) {
  SpCommand command = RunForAccount(connection, L"spKvo_WykorzystanieKonta", number, year_id, true);
  const auto used = [&](TextView output) { return command.GetParam(output).BoolOr(true); };
  return {.postings = used(L"@bSaZapisyDekrety"),
          .opening_balance = used(L"@bSaZapisyBO"),
          .statements = used(L"@bUzywaneWSprawozd"),
          .parameters = used(L"@bUzywaneWParam"),
          .automats = used(L"@bUzywaneWAutomatach"),
          .schemes = used(L"@bUzywaneWSchematach"),
          .stamps = used(L"@bUzywaneWPieczeciach")};
}

bool KP_ElementMaZapisy(_Connection* connection, LONG registry_id, LONG element_id) {
  SpCommand command(connection, L"spKvo_KPE_MaZapisy");
  command.SetParam(L"@idKartoteki", registry_id);
  command.SetParam(L"@idElementu", element_id);
  command.ExecuteNoRecords();
  return command.GetParam(L"@bSaZapisy").BoolOr(false);
}
