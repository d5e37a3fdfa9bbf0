#include "app/components/startwizard/account_placement.h"

#include "module/api/startwizard/components.h"
#include "platform/com/object.h"
#include "platform/tessaran/errors.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"

namespace app {
namespace {

// The balance sheet, the profit and loss account, the cash flow statement and the declaration PIT-5 / CIT-2.
constexpr LONG kAllReports = 0xF;

void CheckYear(_Connection* connection, LONG year_id, LONG reports) {
  com::Require((reports & ~kAllReports) == 0, E_INVALIDARG);
  if (!Exists(connection, L"SELECT 1 FROM pd_RokObrotowy WHERE robr_Id = %ld", year_id))
    throw _com_error(kErrObjectNotFound, L"Nie ma roku obrotowego, którego konta mają być umiejscowione.");
}

// The template's positions hold synthetic accounts, whose sub-accounts the reports take with them.
void FromTemplate(_Connection* target, LONG year_id, LONG reports) {
  if (reports == 0) return;
  Execute(target,
          L"INSERT INTO spr_Definicja (sprd_IdRoku, sprd_Rodzaj, sprd_Nazwa) SELECT %ld, sprwd_Rodzaj, "
          L"sprwd_Nazwa FROM spr_WzorzecDefinicji WHERE (sprwd_Rodzaj & %ld) <> 0",
          year_id, reports);
  Execute(
      target,
      L"INSERT INTO spr_Pozycja (sprp_IdDefinicji, sprp_Symbol, sprp_Nazwa, sprp_Kolejnosc) SELECT sprd_Id, "
      L"sprwp_Symbol, sprwp_Nazwa, sprwp_Kolejnosc FROM spr_WzorzecPozycji JOIN spr_Definicja ON "
      L"sprd_Rodzaj = sprwp_Rodzaj WHERE sprd_IdRoku = %ld AND (sprd_Rodzaj & %ld) <> 0",
      year_id, reports);
  Execute(
      target,
      L"INSERT INTO spr_PozycjaKonto (sprk_IdPozycji, sprk_IdKonta) SELECT sprp_Id, ko_Id FROM "
      L"spr_WzorzecKonta JOIN spr_Definicja ON sprd_Rodzaj = sprwk_Rodzaj JOIN spr_Pozycja ON "
      L"sprp_IdDefinicji = sprd_Id AND sprp_Symbol = sprwk_Symbol JOIN pk_Borvalin ON ko_IdRokuObrotowego = "
      L"sprd_IdRoku AND ko_Poziom = 0 AND ko_Nr = sprwk_Konto WHERE sprd_IdRoku = %ld AND (sprd_Rodzaj & "
      L"%ld) <> 0",
      year_id, reports);
}

// Copies the definitions of the source year that `reports` asks for, and answers which kinds it had. An
// account is placed where the account of its number was; one that the new chart lacks is left out.
LONG Copy(_Connection* source, LONG source_year_id, _Connection* target, LONG year_id, LONG reports) {
  LONG copied = 0;
  for (_Recordset& definition : CRsRange(Select(source,
                                                L"SELECT sprd_Rodzaj, sprd_Nazwa FROM spr_Definicja WHERE "
                                                L"sprd_IdRoku = %ld AND (sprd_Rodzaj & %ld) <> 0",
                                                source_year_id, reports))) {
    const LONG kind = definition.GetValue(L"sprd_Rodzaj").ToLong();
    Execute(target,
            L"INSERT INTO spr_Definicja (sprd_IdRoku, sprd_Rodzaj, sprd_Nazwa) VALUES (%ld, %ld, '%ls')",
            year_id, kind, SqlOkStringW(definition.GetValue(L"sprd_Nazwa").ToText()));
    copied |= kind;
  }
  if (copied == 0) return 0;
  for (_Recordset& position : CRsRange(Select(
           source,
           L"SELECT sprd_Rodzaj, sprp_Symbol, sprp_Nazwa, sprp_Kolejnosc FROM spr_Pozycja JOIN "
           L"spr_Definicja ON sprd_Id = sprp_IdDefinicji WHERE sprd_IdRoku = %ld AND (sprd_Rodzaj & %ld) "
           L"<> 0",
           source_year_id, copied))) {
    Execute(target,
            L"INSERT INTO spr_Pozycja (sprp_IdDefinicji, sprp_Symbol, sprp_Nazwa, sprp_Kolejnosc) SELECT "
            L"sprd_Id, "
            L"'%ls', '%ls', %ld FROM spr_Definicja WHERE sprd_IdRoku = %ld AND sprd_Rodzaj = %ld",
            SqlOkStringW(position.GetValue(L"sprp_Symbol").ToText()),
            SqlOkStringW(position.GetValue(L"sprp_Nazwa").ToText()),
            position.GetValue(L"sprp_Kolejnosc").ToLong(), year_id,
            position.GetValue(L"sprd_Rodzaj").ToLong());
  }
  for (_Recordset& placed : CRsRange(Select(
           source,
           L"SELECT sprd_Rodzaj, sprp_Symbol, ko_Nr FROM spr_PozycjaKonto JOIN spr_Pozycja ON sprp_Id = "
           L"sprk_IdPozycji JOIN spr_Definicja ON sprd_Id = sprp_IdDefinicji JOIN pk_Borvalin ON ko_Id = "
           L"sprk_IdKonta WHERE sprd_IdRoku = %ld AND (sprd_Rodzaj & %ld) <> 0",
           source_year_id, copied))) {
    Execute(
        target,
        L"INSERT INTO spr_PozycjaKonto (sprk_IdPozycji, sprk_IdKonta) SELECT sprp_Id, ko_Id FROM spr_Pozycja "
        L"JOIN spr_Definicja ON sprd_Id = sprp_IdDefinicji JOIN pk_Borvalin ON ko_IdRokuObrotowego = "
        L"sprd_IdRoku AND ko_Nr = '%ls' WHERE sprd_IdRoku = %ld AND sprd_Rodzaj = %ld AND sprp_Symbol = "
        L"'%ls'",
        SqlOkStringW(placed.GetValue(L"ko_Nr").ToText()), year_id, placed.GetValue(L"sprd_Rodzaj").ToLong(),
        SqlOkStringW(placed.GetValue(L"sprp_Symbol").ToText()));
  }
  return copied;
}

class AccountPlacement final : public com::Implements<IUmiejscowienieKont> {
 public:
  HRESULT Umiejscow(IUnknown* instance, LONG year_id, LONG reports) override {
    return com::Guarded([&] {
      const _ConnectionPtr target = ActiveConnection(instance);
      CheckYear(target.get(), year_id, reports);
      FromTemplate(target.get(), year_id, reports);
    });
  }

  HRESULT UmiejscowNaPodstawie(IUnknown* instance, _Connection* source, LONG source_year_id, LONG year_id,
                               LONG reports) override {
    if (!source) return E_POINTER;
    return com::Guarded([&] {
      const _ConnectionPtr target = ActiveConnection(instance);
      CheckYear(source, source_year_id, reports);
      CheckYear(target.get(), year_id, reports);
      const LONG copied = Copy(source, source_year_id, target.get(), year_id, reports);
      FromTemplate(target.get(), year_id, reports & ~copied);
    });
  }
};

}  // namespace

com::Ptr<IUnknown> MakeAccountPlacement() { return com::Make<AccountPlacement>(); }

}  // namespace app
