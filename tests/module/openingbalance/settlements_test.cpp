#include "module/api/errors.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"
#include "tests/module/openingbalance/balance_test.h"

namespace test {
namespace {

// The settlement documents of the balance's positions, kept by its companion.
class SettlementTest : public BalanceTest {
 protected:
  SettlementTest() {
    last_year_ = AddFiscalYear(2024);
    for (const LONG year : {last_year_, year_}) {
      AddAccount(L"201", {{L"ko_Rozrachunkowe", true}}, year);
      AddAccount(L"202", {{L"ko_Rozrachunkowe", true}}, year);
    }
    Enter({});
    balance_ = FetchBalance();
    com::Check(balance_->LockItem());
    com::Check(balance_->rozrachunki().PodajDokumenty(&documents_));
  }

  IRozrachunkiBO& companion() { return balance_->rozrachunki(); }

  // A new document of the account's debit side, worth `value` in PLN.
  LONG NewDocument(TextView account, LONG type, base::Money value) {
    com::Check(companion().DodajDokument(account, kStronaWn, type));
    documents_->PutValue(L"nzf_WartoscWaluta", value);
    documents_->PutValue(L"WartoscBilansowa", value);
    const LONG id = documents_->GetValue(L"nzf_Id").ToLong();
    com::Check(companion().Przelicz(id));
    return id;
  }

  // The positions of the account's sides at the sums of their documents.
  void PostSums(TextView account) {
    for (const LONG side : {kStronaWn, kStronaMa}) {
      base::Money total;
      com::Check(companion().Suma(account, side, &total));
      com::Check(balance_->ZapiszKwotyPozycji(account, side, total, total, L"PLN", false, true));
    }
  }

  std::string Stored() {
    return Rows(
        L"SELECT nzf_NumerPelny, nzf_Typ, nzf_Wartosc, nzf_Zrodlo, p.dko_Konto, p.dko_Grupa, "
        L"nzd_WartoscBilansowa FROM nz__Finanse INNER JOIN nz_RozDekret ON nzd_IdRozrachunku = nzf_Id "
        L"INNER JOIN dkr_Pozycja p ON p.dko_Id = nzd_IdDekretu WHERE p.dko_Status = 5 "
        L"ORDER BY p.dko_Konto, nzf_NumerPelny");
  }

  // Open documents of the previous year on the account: an invoice of 100, one of 80 that is paid in full,
  // and a liability of 30 on its credit side.
  void BookLastYear(TextView account) {
    Link(AddDocument(39, L"FV 1", Zl(100)), Post(account, kStronaWn, Zl(100), last_year_));
    Link(AddDocument(17, L"KP 9", Zl(80), Zl(80)), Post(account, kStronaWn, Zl(80), last_year_));
    Link(AddDocument(40, L"FZ 1", Zl(30)), Post(account, kStronaMa, Zl(30), last_year_));
  }

  struct Carried {
    base::Money debit;
    base::Money credit;
    bool has_debit = false;
    bool has_credit = false;
  };
  Carried Carry(TextView account, const Variant& side = Variant::Null(), _Recordset* excluded = nullptr) {
    Carried carried;
    com::Check(companion().PrzeniesRozrachunki(
        last_year_, side, *base::DateTime::FromParts({.year = 2024, .month = 12, .day = 31}), account,
        excluded, &carried.debit, &carried.credit, &carried.has_debit, &carried.has_credit));
    return carried;
  }

  LONG last_year_ = 0;
  com::Ptr<CCoBilansOtwarcia> balance_;
  _RecordsetPtr documents_;
};

TEST_F(SettlementTest, DocumentsOfAPositionAreSavedWithTheBalanceUnderIdsOfTheirOwn) {
  const LONG temporary = NewDocument(L"201", 39, Zl(120));
  documents_->PutValue(L"nzf_NumerPelny", L"FV 7");
  com::Check(companion().Zmieniony(temporary));
  PostSums(L"201");
  EXPECT_LT(temporary, 0);
  ASSERT_EQ(SaveAsTheEditorDoes(*balance_), S_OK);

  EXPECT_EQ(Stored(), "FV 7|39|120.0000|5|201|1|120.0000");
  EXPECT_EQ(Positions(), "201|1|120.0000|NULL|PLN|1.0000");
  documents_->MoveFirst();
  EXPECT_EQ(documents_->GetValue(L"nzf_Id"), SelectValue(connection_, L"SELECT nzf_Id FROM nz__Finanse"));
  EXPECT_EQ(documents_->GetValue(L"Status").ToLong(), kDokumentZapisany);

  // Read back with the balance, for the same sum.
  base::Money total;
  com::Check(FetchBalance()->rozrachunki().Suma(L"201", kStronaWn, &total));
  EXPECT_EQ(total, Zl(120));
}

TEST_F(SettlementTest, DocumentsWithoutAPositionKeepTheBalanceFromBeingSaved) {
  NewDocument(L"202", 39, Zl(10));
  Add(*balance_, L"201 Wn 5");

  EXPECT_EQ(balance_->Update(), kErrDokumentyBezPozycji);
  EXPECT_EQ(com::ErrorText(kErrDokumentyBezPozycji),
            L"Dokumenty rozliczeniowe konta 202 po stronie Wn nie mają pozycji w bilansie otwarcia.");
  EXPECT_EQ(Positions(), "");
  EXPECT_EQ(Rows(L"SELECT COUNT(*) FROM nz__Finanse"), "0");
}

TEST_F(SettlementTest, FailedSaveLeavesTheDocumentsToTheNextOne) {
  const LONG id = NewDocument(L"201", 39, Zl(50));
  PostSums(L"201");
  ASSERT_TRUE(companion().MoznaEdytowac(id) == S_OK);
  documents_->PutValue(L"nzf_IdWaluty", L"XYZ");
  EXPECT_TRUE(FAILED(balance_->Update()));
  EXPECT_EQ(Rows(L"SELECT COUNT(*) FROM nz__Finanse"), "0");

  documents_->PutValue(L"nzf_IdWaluty", L"PLN");
  ASSERT_EQ(balance_->Update(), S_OK);
  EXPECT_EQ(Stored(), "|39|50.0000|5|201|1|50.0000");
}

TEST_F(SettlementTest, TransferAttachesTheDocumentsStillOpenAtTheYearsEnd) {
  BookLastYear(L"201");
  const Carried carried = Carry(L"201");
  EXPECT_EQ(carried.debit, Zl(100));
  EXPECT_EQ(carried.credit, Zl(30));
  EXPECT_TRUE(carried.has_debit && carried.has_credit);

  com::Check(
      balance_->ZapiszKwotyPozycji(L"201", kStronaWn, carried.debit, carried.debit, L"PLN", true, true));
  com::Check(
      balance_->ZapiszKwotyPozycji(L"201", kStronaMa, carried.credit, carried.credit, L"PLN", true, true));
  ASSERT_EQ(balance_->Update(), S_OK);
  com::Check(companion().PoPrzeniesieniuKonta());
  EXPECT_EQ(Stored(), "FV 1|39|100.0000|NULL|201|1|100.0000; FZ 1|40|30.0000|NULL|201|2|30.0000");

  // Already in the balance: a second run carries nothing twice.
  EXPECT_FALSE(Carry(L"201").has_debit);
}

TEST_F(SettlementTest, OneSidedTransferTakesTheOtherSidesDocumentsOff) {
  BookLastYear(L"201");
  const Carried carried = Carry(L"201", Variant(kStronaWn));
  EXPECT_EQ(carried.debit, Zl(70));
  EXPECT_FALSE(carried.has_credit);

  const _RecordsetPtr excluded = ado::NewRecordset();
  excluded->AppendField(L"nzf_Id", adInteger);
  excluded->OpenFabricated();
  excluded->AddNew();
  excluded->PutValue(L"nzf_Id",
                     SelectValue(connection_, L"SELECT nzf_Id FROM nz__Finanse WHERE nzf_NumerPelny='FV 1'"));
  excluded->Update();
  com::Check(companion().PoPrzeniesieniuKonta());
  EXPECT_EQ(Carry(L"201", Variant::Null(), excluded).debit, Zl(0));
}

TEST_F(SettlementTest, AccountLeftWithoutPositionsDropsWhatItsTransferAttached) {
  BookLastYear(L"201");
  Carry(L"201");
  com::Check(companion().PoPrzeniesieniuKonta());

  bool has = true;
  com::Check(companion().MaDokumenty(L"201", kStronaWn, &has));
  EXPECT_FALSE(has);
  Add(*balance_, L"202 Wn 5");
  ASSERT_EQ(balance_->Update(), S_OK);
  EXPECT_EQ(Rows(L"SELECT COUNT(*) FROM nz_RozDekret"), "3");
}

TEST_F(SettlementTest, OnlyDocumentsMadeInABalanceWithNothingPaidAreItsToChange) {
  BookLastYear(L"201");
  Carry(L"201");
  const LONG made_here = NewDocument(L"201", 39, Zl(5));
  PostSums(L"201");
  ASSERT_EQ(balance_->Update(), S_OK);
  const LONG carried =
      SelectValue(connection_, L"SELECT nzf_Id FROM nz__Finanse WHERE nzf_NumerPelny='FV 1'").ToLong();
  const LONG stored =
      SelectValue(connection_, L"SELECT nzf_Id FROM nz__Finanse WHERE nzf_Zrodlo = 5").ToLong();
  EXPECT_NE(made_here, stored);

  EXPECT_EQ(companion().MoznaEdytowac(carried), S_FALSE);
  EXPECT_EQ(companion().MoznaUsunac(stored), S_OK);
  EXPECT_EQ(companion().UsunDokument(carried), kErrDokumentNieDoUsuniecia);
  EXPECT_EQ(companion().MoznaEdytowac(12345), kErrDokumentNieWBilansie);

  Variant bookmark;
  EXPECT_EQ(companion().Odlacz(L"201", kStronaMa, carried, &bookmark), kErrDokumentNieWBilansie);
  ASSERT_EQ(companion().Odlacz(L"201", kStronaWn, carried, &bookmark), S_OK);
  ASSERT_EQ(companion().UsunDokument(stored), S_OK);
  PostSums(L"201");
  ASSERT_EQ(balance_->Update(), S_OK);
  EXPECT_EQ(Stored(), "FZ 1|40|30.0000|NULL|201|2|30.0000");
  EXPECT_EQ(Rows(L"SELECT nzf_NumerPelny FROM nz__Finanse ORDER BY nzf_NumerPelny"), "FV 1; FZ 1; KP 9");
  EXPECT_EQ(Positions(), "201|1|NULL|NULL|PLN|1.0000; 201|2|NULL|30.0000|PLN|1.0000");
}

TEST_F(SettlementTest, DetachedDocumentCanBeAttachedAgainElsewhere) {
  BookLastYear(L"201");
  const LONG invoice =
      SelectValue(connection_, L"SELECT nzf_Id FROM nz__Finanse WHERE nzf_NumerPelny='FV 1'").ToLong();
  Variant bookmark;
  ASSERT_EQ(companion().Dolacz(L"201", kStronaWn, invoice, &bookmark), S_OK);
  EXPECT_EQ(companion().Dolacz(L"202", kStronaWn, invoice, &bookmark), kErrDokumentJuzWBilansie);
  EXPECT_EQ(companion().Dolacz(L"202", kStronaWn, 98765, &bookmark), kErrDokumentNieIstnieje);
  PostSums(L"201");
  ASSERT_EQ(balance_->Update(), S_OK);

  ASSERT_EQ(companion().Odlacz(L"201", kStronaWn, invoice, &bookmark), S_OK);
  ASSERT_EQ(companion().Dolacz(L"202", kStronaWn, invoice, &bookmark), S_OK);
  documents_->PutBookmark(bookmark);
  EXPECT_EQ(documents_->GetValue(L"Konto").text(), L"202");
  PostSums(L"201");
  PostSums(L"202");
  ASSERT_EQ(balance_->Update(), S_OK);
  EXPECT_EQ(Stored(), "FV 1|39|100.0000|NULL|202|1|100.0000");
}

TEST_F(SettlementTest, DocumentsStandingAgainstTheirSideLowerItsSum) {
  NewDocument(L"201", 39, Zl(100));
  NewDocument(L"201", 40, Zl(30));
  NewDocument(L"201", 17, Zl(20));
  base::Money total;
  com::Check(companion().Suma(L"201", kStronaWn, &total));
  EXPECT_EQ(total, Zl(50));
}

TEST_F(SettlementTest, ValidationRefusesDocumentsWithoutValueOrOfTheNewYear) {
  const LONG id = NewDocument(L"201", 39, Zl(0));
  documents_->PutValue(L"nzf_NumerPelny", L"FV 3");
  PostSums(L"201");
  Add(*balance_, L"202 Wn 1");
  EXPECT_EQ(balance_->Validate(), kErrDokumentBezWartosci);
  CString fault;
  EXPECT_EQ(balance_->GetErrorText(0, &fault), S_OK);
  EXPECT_EQ(fault, L"Dokument rozliczeniowy FV 3 konta 201 nie ma wartości.");

  documents_->PutValue(L"WartoscBilansowa", Zl(5));
  documents_->PutValue(L"nzf_Data", balance_->year_start());
  com::Check(companion().Zmieniony(id));
  EXPECT_EQ(balance_->Validate(), kErrDokumentPoRozpoczeciuRoku);
}

TEST_F(SettlementTest, EditingReadsTheDocumentsAsAnotherWorkstationLeftThem) {
  NewDocument(L"201", 39, Zl(10));
  PostSums(L"201");
  ASSERT_EQ(balance_->Update(), S_OK);
  ASSERT_EQ(balance_->UnlockItem(), S_OK);
  Sql(L"UPDATE nz_RozDekret SET nzd_WartoscBilansowa = 11");

  ASSERT_EQ(balance_->LockItem(), S_OK);
  documents_ = nullptr;
  com::Check(companion().PodajDokumenty(&documents_));
  documents_->MoveFirst();
  EXPECT_EQ(documents_->GetValue(L"WartoscBilansowa").ToMoney(), Zl(11));
}

class NoCompanion final : public com::Implements<IFlgWnd> {
 public:
  HRESULT GetWindow(HWND* window) override { return com::Store(window, nullptr); }
};

TEST_F(SettlementTest, BalanceWithoutItsCompanionSavesNothing) {
  const com::ClassRegistration stand_in(CLSID_RozrachunkiBO, L"", [] { return com::Make<NoCompanion>(); });
  const auto balance = NewBalance();
  EXPECT_TRUE(FAILED(balance->Fetch(factory(), Variant(year_))));
  EXPECT_EQ(balance->New(factory(), Variant(year_)), E_POINTER);
}

}  // namespace
}  // namespace test
