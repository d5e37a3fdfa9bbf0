// Loading every balance account of the year's chart that has no row yet, for the user to key in.

#include "module/openingbalance/windows/editor/bo_edit_grid.h"
#include "platform/base/scope_exit.h"
#include "platform/tessaran/sql.h"
#include "platform/ui/waiting/wait_cursor.h"

namespace {

// Up to so many accounts are loaded without a progress bar.
constexpr LONG kBezPostepu = 100;

LONG StepSize(LONG count) {
  if (count <= 1000) return 1;
  return count <= 10000 ? 10 : 100;
}

}  // namespace

void CBOEditGrid::WczytajWszystkieKonta() {
  const CWaitCursor wait;
  if (!TransferCurrentCell()) return;
  const int first_added = PodajWierszDopisywania();
  UstawBiezacaKomorke(first_added, kKolumnaKonto);

  // The accounts already in the grid are left out by the database.
  const _ConnectionPtr connection = balance_.GetConnection();
  Execute(connection,
          L"IF object_id('tempdb..#tmp_BOKonta') IS NOT NULL DROP TABLE #tmp_BOKonta CREATE TABLE "
          L"#tmp_BOKonta ( IDENT INT NOT NULL )");
  for (int row = 0; row < first_added; ++row) {
    if (const Variant key = Wartosc(row, L"ko_Id"); key.vt() == VT_I4)
      Execute(connection, L"INSERT INTO #tmp_BOKonta ( IDENT ) VALUES( %ld )", key.ToLong());
  }
  const _RecordsetPtr missing = ado::NewRecordset();
  missing->Open(
      SqlText(L"SELECT ko_Id,ko_Nr,ko_Nazwa,ko_Rozrachunkowe,ko_IdKartoteki,ko_IdElementuKartoteki FROM "
              L"pk_Borvalin WHERE ko_Bilansowe=1 AND ko_JestLisciem=1 AND ko_IdRokuObrotowego=%ld AND "
              L"ko_Id NOT IN ( SELECT IDENT FROM #tmp_BOKonta ) ORDER BY ko_Nr",
              year_id_),
      connection, adOpenStatic, adLockReadOnly);
  const LONG count = missing->GetRecordCount();
  if (count == 0) return;

  com::Ptr<IFlgProgress> progress;
  if (count > kBezPostepu) {
    if (host_) progress = host_->Postep();
    if (!progress) {
      Message(L"Nie można wczytać tylu kont naraz: program nie pokazuje postępu pracy.",
              MB_OK | MB_ICONEXCLAMATION);
      return;
    }
    com::Check(progress->Begin());
    com::Check(progress->SetTitle(L"Wczytywanie wszystkich kont bilansowych"));
    com::Check(progress->BeginStage(L"", 1, count / StepSize(count)));
  }
  const base::ScopeExit finished([&] {
    if (!progress) return;
    com::Ignore(progress->EndStage());
    com::Ignore(progress->ClearTitle());
    com::Ignore(progress->End());
  });
  // Whatever happens, the rows added so far are shown.
  const base::ScopeExit shown([&] {
    current_ = {std::min(first_added, static_cast<int>(PodajWierszDopisywania())), KolumnaZId(kKolumnaKonto)};
    PokazWszystko();
  });
  const LONG step = StepSize(count);
  LONG counter = 0;
  LONG position = 0;
  for (missing->MoveFirst(); !missing->IsEOF(); missing->MoveNext()) {
    const Variant number = missing->GetValue(L"ko_Nr");
    if (number.TextOr(L"").empty()) continue;
    if (progress) {
      if (++counter == step) {
        counter = 0;
        com::Check(progress->SetPosition(++position));
      }
      com::Check(progress->SetMessage(L"Konto: " + number.text()));
    }
    accounts_->AddNew();
    accounts_->PutValue(fields_.id, missing->GetValue(L"ko_Id"));
    accounts_->PutValue(fields_.nr, number);
    accounts_->PutValue(fields_.nazwa, missing->GetValue(L"ko_Nazwa"));
    accounts_->PutValue(fields_.rozrachunkowe, missing->GetValue(L"ko_Rozrachunkowe").BoolOr(false));
    accounts_->PutValue(fields_.wn, base::Money());
    accounts_->PutValue(fields_.ma, base::Money());
    accounts_->PutValue(fields_.waluta, false);
    accounts_->PutValue(fields_.kartoteka, missing->GetValue(L"ko_IdKartoteki"));
    accounts_->PutValue(fields_.element, missing->GetValue(L"ko_IdElementuKartoteki"));
    accounts_->Update();
  }
}
