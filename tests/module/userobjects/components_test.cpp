#include "module/api/rights.h"
#include "module/api/userobjects/class_ids.h"
#include "module/api/userobjects/errors.h"
#include "platform/tessaran/interfaces/lookup.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"
#include "tests/module/userobjects/user_objects_fixture.h"

namespace test {
namespace {

class ComponentsTest : public UserObjectsTest {
 protected:
  ComponentsTest() {
    Sql(L"INSERT INTO sl_FormatNumeracji (fn_Id, fn_Nazwa, fn_Wzorzec) VALUES (1, 'Budżety', 'B/%n/2025') "
        L"ALTER TABLE fo_BudzetKonta ADD bk_Numer varchar(30) NULL "
        L"INSERT INTO fo_Pole (fop_Id, fop_IdZakladki, fop_Typ, fop_Nazwa, fop_Kolumna, fop_KolumnaParametr) "
        L"VALUES (80, 1, 9, 'Numer', 'bk_Numer', 'p_Format')");
  }

  static CString Number(bool reserve, LONG format_id = 1) {
    const auto numbering = com::Create<IFoNumbering>(CLSID_FoNumbering);
    CString number;
    const HRESULT hr =
        reserve ? numbering->ReserveNumber(CRtInstance::GetDataFactory(), nullptr, format_id, &number)
                : numbering->PredictNumber(CRtInstance::GetDataFactory(), nullptr, format_id, &number);
    com::Check(hr);
    return number;
  }
};

TEST_F(ComponentsTest, NumbersComeFromTheFormatAndAreGivenOnce) {
  EXPECT_EQ(Number(false), L"B/1/2025");
  EXPECT_EQ(Number(true), L"B/1/2025");
  EXPECT_EQ(Number(true), L"B/2/2025");
  EXPECT_EQ(Number(false), L"B/3/2025");
  EXPECT_RAISES(Number(true, 9), kErrNoNumberingFormat);
}

// A row of parameters given to New fills the fields that name its columns; the number field takes a format.
TEST_F(ComponentsTest, AParameterFormatBecomesTheObjectsNumberAndANumberIsNotGivenTwice) {
  const _RecordsetPtr parameters = ado::NewRecordset();
  parameters->AppendField(L"p_Format", adInteger);
  parameters->OpenFabricated();
  parameters->AddNew();
  parameters->PutValue(L"p_Format", 1);
  const auto first = com::Create<IFlgItem>(CLSID_FoObject);
  com::Check(com::Demand<IFoDefinitionBinding>(first)->SetDefinitionId(1));
  ASSERT_EQ(first->New(factory(), Variant(parameters.get())), S_OK);
  EXPECT_EQ(Obiekt_PodajRecordset(first)->GetValue(L"bk_Numer"), Variant(L"B/1/2025"));
  Obiekt_PodajRecordset(first)->PutValue(L"bk_Opiekun", L"Nowak");
  com::Check(com::Demand<IFoObject>(first)->SetMainObject(4711, -1));
  ASSERT_EQ(first->Validate(), S_OK);
  ASSERT_EQ(first->Update(), S_OK);

  const Account account = NewAccount(L"201");
  SetValue(account, L"Opiekun", L"Nowak");
  SetValue(account, L"Numer", L"B/1/2025");
  EXPECT_EQ(account.Save(), kErrNumberTaken);
  EXPECT_EQ(Host(account).errors().at(0).message, L"Podany numer jest już wykorzystywany.");
}

TEST_F(ComponentsTest, ADictionaryTakesEntriesFromThoseWhoMayChangeIt) {
  const auto dictionary = com::Create<IFoDictionary>(CLSID_FoDictionary);
  LONG entry = 0;
  ASSERT_EQ(dictionary->AddEntry(nullptr, factory(), 1, L" Celowy ", &entry), S_OK);
  EXPECT_EQ(
      Rows(SqlText(L"SELECT slp_IdSlownika, slp_Nazwa FROM sl_SlownikPozycja WHERE slp_Id = %ld", entry)),
      "1|Celowy");
  EXPECT_EQ(dictionary->AddEntry(nullptr, factory(), 7, L"Inny", &entry), E_INVALIDARG);

  LogInWithRights({kRightShow});
  EXPECT_EQ(dictionary->CheckRights(nullptr, factory(), 1), E_ACCESSDENIED);
  EXPECT_EQ(dictionary->AddEntry(nullptr, factory(), 1, L"Zakazany", &entry), E_ACCESSDENIED);
}

TEST_F(ComponentsTest, TypeAheadListsOfferTheRecordsThatBeginWithWhatWasTyped) {
  Sql(L"INSERT INTO tw__Towar (tw_Id, tw_Symbol, tw_Nazwa) VALUES (1, 'KAWA', 'Kawa ziarnista'), "
      L"(2, 'KAKAO', 'Kakao'), (3, 'HERB''ATA', 'Herbata')");
  const auto list = com::Create<IFlgInstynkt>(CLSID_CoTwInstynkt);
  ASSERT_EQ(list->Init(instance(), {}), S_OK);
  const auto offered = [&](TextView typed) {
    com::Check(list->Open(typed, 0));
    _RecordsetPtr rows;
    com::Check(list->GetList(&rows));
    return RowsText(rows);
  };
  EXPECT_EQ(offered(L"KA"), "2|KAKAO|Kakao; 1|KAWA|Kawa ziarnista");
  EXPECT_EQ(offered(L"herb'"), "3|HERB'ATA|Herbata");
  EXPECT_EQ(offered(L"%"), "");
}

}  // namespace
}  // namespace test
