#include "app/commands/demo/demo_settlements.h"

#include "platform/tessaran/instance.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"

namespace app {
namespace {

enum DocumentType : LONG { kBankReceipt = 19, kBankPayment = 20, kReceivable = 39, kLiability = 40 };

struct Document {
  TextView account;
  // The descriptions of the postings that it stands behind begin so.
  TextView postings;
  DocumentType type;
  TextView number;
  LONG value;
  // What is left of it at the end of the year.
  LONG open;
};

constexpr Document kDocuments[] = {
    {L"202-00011", L"Zakup samochodu dostawczego", kLiability, L"FZ 1", 59'040, 0},
    {L"202-00011", L"Zapłata za samochód", kBankPayment, L"WB 2", 59'040, 0},
    {L"202-00001", L"Zakup tarcicy", kLiability, L"FZ 2", 31'980, 11'980},
    {L"202-00001", L"Częściowa zapłata za tarcicę", kBankPayment, L"WB 4", 20'000, 0},
    {L"201-00015", L"Sprzedaż towarów", kReceivable, L"FS 1", 50'430, 0},
    {L"201-00015", L"Zapłata odbiorcy", kBankReceipt, L"WB 7", 50'430, 0},
    {L"201-00021", L"Montaż mebli", kReceivable, L"FS 2", 14'760, 14'760},
    {L"230-00001", L"Wynagrodzenie za grudzień", kLiability, L"LP 12", 6'200, 6'200},
};

void AddDocument(IFlgDataFactory* factory, LONG year_id, TextView symbol, const Document& document) {
  const _ConnectionPtr connection = ActiveConnection(factory);
  const _RecordsetPtr postings = Select(
      connection,
      L"SELECT dko_Id, dko_DataDekretacji, ko_IdBiezacejKartoteki, ko_IdElementuKartoteki FROM dkr_Pozycja "
      L"INNER JOIN pk_Borvalin ON ko_IdRokuObrotowego=dko_IdRoku AND ko_Nr=dko_Konto "
      L"WHERE dko_IdRoku=%ld AND dko_Konto='%ls' AND dko_Opis LIKE '%ls%%' ORDER BY dko_Id",
      year_id, SqlOkStringW(document.account), SqlLikeString(document.postings));
  com::Require(!postings->IsEOF(), E_UNEXPECTED);
  // Receivables and liabilities keep what is open, payments what of them is used.
  const bool keeps_open = document.type == kReceivable || document.type == kLiability;
  const base::Money value = base::Money::FromInteger(document.value);
  const base::Money open = base::Money::FromInteger(document.open);
  const LONG id = NewIdFor(factory, L"nz__Finanse");
  Execute(connection,
          L"INSERT INTO nz__Finanse (nzf_Id, nzf_Typ, nzf_TypObiektu, nzf_IdObiektu, nzf_Data, "
          L"nzf_TerminPlatnosci, "
          L"nzf_Wartosc, nzf_WartoscPierwotna, nzf_Splata, nzf_NumerPelny, nzf_Transakcja) "
          L"VALUES (%ld, %ld, %ls, %ls, %ls, DATEADD(day, 14, %ls), %ls, %ls, %ls, '%ls', '%ls')",
          id, document.type, VariantToSql(postings->GetValue(2)), VariantToSql(postings->GetValue(3)),
          VariantToSql(postings->GetValue(1)), VariantToSql(postings->GetValue(1)),
          VariantToSql(keeps_open ? open : value), VariantToSql(value),
          VariantToSql(keeps_open ? base::Money() : value - open),
          SqlOkStringW(base::Format(L"%ls/%ls", document.number, symbol)), SqlOkStringW(document.number));
  for (_Recordset& posting : CRsRange(postings)) {
    Execute(connection,
            L"INSERT INTO nz_RozDekret (nzd_Id, nzd_IdDekretu, nzd_IdRozrachunku) VALUES (%ld, %ld, %ld)",
            NewIdFor(factory, L"nz_RozDekret"), posting.GetValue(0).ToLong(), id);
  }
}

}  // namespace

void AddDemoSettlements(IFlgDataFactory* factory, LONG year_id) {
  const CString symbol = SelectValue(ActiveConnection(factory),
                                     L"SELECT robr_Symbol FROM pd_RokObrotowy WHERE robr_Id=%ld", year_id)
                             .ToText();
  for (const Document& document : kDocuments) AddDocument(factory, year_id, symbol, document);
}

}  // namespace app
