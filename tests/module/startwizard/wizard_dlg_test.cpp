// What the pages of the first start read and write: the data objects of the sheet and its members.

#include "module/startwizard/wizard_dlg.h"

#include "module/api/startwizard/components.h"
#include "module/host/helpers/wizard_component.h"
#include "module/resources/start_wizard_pages.h"
#include "platform/base/encoding.h"
#include "platform/tessaran/errors.h"
#include "platform/tessaran/sql.h"
#include "tests/support/common/checks.h"
#include "tests/support/module/test_module.h"
#include "tests/support/ui/user.h"

namespace test {
namespace {

class WizardDlgTest : public ModuleTest {
 protected:
  Variant Value(const _RecordsetPtr& rs, TextView column) const {
    EXPECT_TRUE(rs && !rs->IsEOF()) << CString(column);
    return rs && !rs->IsEOF() ? rs->GetValue(column) : Variant();
  }
};

TEST_F(WizardDlgTest, TheGettersFetchEachObjectOnceWithItsParts) {
  CWizardDlg sheet(instance());
  struct Getter {
    HRESULT (CWizardDlg::*get)();
    com::Ptr<IFlgItem> CWizardDlg::*object;
    _RecordsetPtr CWizardDlg::*rs;
    TextView column;
  };
  const Getter getters[] = {
      {&CWizardDlg::GetPodmiot, &CWizardDlg::m_spPodmiot, &CWizardDlg::m_rsPodmiot, L"pd_Id"},
      {&CWizardDlg::GetParamDziennika, &CWizardDlg::m_spParamDziennika, &CWizardDlg::m_rsParamDziennika,
       L"dkpd_NumerLp"},
      {&CWizardDlg::GetParamAnalityk, &CWizardDlg::m_spParamAnalityk, &CWizardDlg::m_rsParamAnalityk,
       L"khp_AnalitykiObsluga"},
      {&CWizardDlg::GetParametry, &CWizardDlg::m_spParametry, &CWizardDlg::m_rsParametry,
       L"kvop_BlokadaRozliczRozrWMarloku"},
      {&CWizardDlg::GetParamRozrachunkow, &CWizardDlg::m_spParamRozrachunkow,
       &CWizardDlg::m_rsParamRozrachunkow, L"dkrp_DomyslnyTermPlat"},
      {&CWizardDlg::GetSzef, &CWizardDlg::m_spSzef, &CWizardDlg::m_rsSzef, L"uz_Identyfikator"},
      {&CWizardDlg::GetObiektKom, &CWizardDlg::m_spObiektKom, &CWizardDlg::m_rsObiektKom, L"kom_Symbol"},
      {&CWizardDlg::GetParamFinansowe, &CWizardDlg::m_spParamFinansowe, &CWizardDlg::m_rsParamFinansowe,
       L"fin_Karta"},
  };
  for (const Getter& getter : getters) {
    SCOPED_TRACE(CString(getter.column));
    EXPECT_EQ((sheet.*getter.get)(), S_OK);
    const com::Ptr<IFlgItem> object = sheet.*getter.object;
    ASSERT_TRUE(object);
    EXPECT_FALSE(Value(sheet.*getter.rs, getter.column).IsEmpty());
    EXPECT_EQ((sheet.*getter.get)(), S_OK);
    EXPECT_EQ((sheet.*getter.object).get(), object.get());
  }
  EXPECT_EQ(Value(sheet.m_rsAdres, L"adr_TypAdresu"), Variant(LONG{2}));
  EXPECT_TRUE(sheet.m_rsTelefony && sheet.m_rsTelefony->IsEOF());
  EXPECT_EQ(Value(sheet.m_rsMetodaVat, L"mv_Rok"), Variant(LONG{1993}));
  _RecordsetPtr ue;
  EXPECT_EQ(CWizardDlg::PodajRecordset(sheet.m_spPodmiot.get(), kPartMetodaVatUe, ue), S_OK);
  EXPECT_EQ(Value(ue, L"mvu_Rok"), Variant(LONG{2004}));

  // The company has no register yet, so there is none to fetch.
  EXPECT_EQ(sheet.GetRejestry(), kErrObjectNotFound);
  EXPECT_FALSE(sheet.m_spRejestry);

  // The first fiscal year is a new object.
  EXPECT_EQ(sheet.GetRokObrotowy(), S_OK);
  ObjectState state = ObjectState::kNone;
  EXPECT_EQ(sheet.m_spRokObrotowy->GetItemState(&state), S_OK);
  EXPECT_EQ(state, ObjectState::kNew);
  EXPECT_FALSE(Value(sheet.m_rsRokObrotowy, L"robr_Symbol").IsNullOrEmpty());
}

TEST_F(WizardDlgTest, WhatThePagesWriteIsSavedWithoutALockOnlyByUpdate) {
  CWizardDlg sheet(instance());
  ASSERT_EQ(sheet.GetPodmiot(), S_OK);
  ASSERT_EQ(sheet.GetParamDziennika(), S_OK);
  sheet.m_rsPodmiot->PutValue(L"pd_Nazwa", Variant(L"Nowa sp. z o.o."));
  sheet.m_rsParamDziennika->PutValue(L"dkpd_NumerLp", Variant(LONG{2}));
  EXPECT_EQ(Rows(L"SELECT pd_Nazwa FROM pd__Podmiot"), "");
  const HRESULT saved = sheet.m_spPodmiot->Update();
  ASSERT_EQ(saved, S_OK) << base::ToUtf8(com::GetErrorInfo()->description);
  ASSERT_EQ(sheet.m_spParamDziennika->Update(), S_OK);
  EXPECT_EQ(Rows(L"SELECT pd_Nazwa FROM pd__Podmiot"), "Nowa sp. z o.o.");
  EXPECT_EQ(Rows(L"SELECT dkpd_NumerLp FROM dkr_ParametrDziennika"), "2");
  EXPECT_EQ(Rows(L"SELECT COUNT(*) FROM drv_blokada"), "0");

  // A company without the full name of its seat is refused; with one, it is named by it.
  sheet.m_rsPodmiot->PutValue(L"pd_Nazwa", Variant(L""));
  sheet.m_rsAdres->PutValue(L"adr_NazwaPelna", Variant(L" "));
  EXPECT_EQ(sheet.m_spPodmiot->Validate(), kErrInvalidData);
  sheet.m_rsAdres->PutValue(L"adr_NazwaPelna", Variant(L"Nowa Spółka z o.o."));
  EXPECT_EQ(sheet.m_spPodmiot->Validate(), S_OK);
  EXPECT_EQ(sheet.m_rsPodmiot->GetValue(L"pd_Nazwa"), Variant(L"Nowa Spółka z o.o."));
}

TEST_F(WizardDlgTest, AsksOnceForCardsAndFindsTheMainBankAccount) {
  CWizardDlg sheet(instance());
  EXPECT_TRUE(sheet.BrakKartyPlatniczej());
  Sql(L"INSERT INTO sl_FormaPlatnosci (fp_Id, fp_Nazwa, fp_Typ) VALUES (10, 'Karta', 1)");
  EXPECT_TRUE(sheet.BrakKartyPlatniczej());
  EXPECT_FALSE(CWizardDlg(instance()).BrakKartyPlatniczej());

  const com::Ptr<IFlgItem> account = sheet.GetRachunekBankowy();
  ASSERT_TRUE(account);
  EXPECT_EQ(sheet.GetRachunekBankowy().get(), account.get());
  ObjectState state = ObjectState::kNone;
  EXPECT_EQ(account->GetItemState(&state), S_OK);
  EXPECT_EQ(state, ObjectState::kEditing);
  EXPECT_EQ(account->UnlockItem(), S_OK);
  Sql(L"UPDATE rb__RachBankowy SET rb_Podstawowy = 0");
  EXPECT_FALSE(CWizardDlg(instance()).GetRachunekBankowy());
}

TEST_F(WizardDlgTest, TheMainBankAccountNeedsAWholePolishNumberAndSavesInAnOpenTransaction) {
  Sql(L"UPDATE rb__RachBankowy SET rb_Nazwa = 'Rachunek podstawowy'");
  CWizardDlg sheet(instance());
  const com::Ptr<IFlgItem> account = sheet.GetRachunekBankowy();
  ASSERT_TRUE(account);
  _RecordsetPtr rs;
  ASSERT_EQ(CWizardDlg::PodajRecordset(account.get(), 0, rs), S_OK);
  const struct {
    TextView number;
    bool accepted;
  } cases[] = {
      {L"61 1090 1014 0000 0712 1981 2874", true},
      {L"PL61109010140000071219812874", true},
      {L"", true},
      {L"DE89370400440532013000", true},
      {L"62 1090 1014 0000 0712 1981 2874", false},
      {L"61 1090 1014 0000 0712 1981 287", false},
  };
  for (const auto& [number, accepted] : cases) {
    SCOPED_TRACE(CString(number));
    rs->PutValue(L"rb_Numer", Variant(number));
    EXPECT_EQ(SUCCEEDED(account->Validate()), accepted);
  }
  rs->PutValue(L"rb_Numer", Variant(L"61 1090 1014 0000 0712 1981 2874"));
  {
    Transaction transaction(connection_.get());
    ASSERT_EQ(account->Update(), S_OK);
    transaction.Commit();
  }
  EXPECT_EQ(Rows(L"SELECT rb_Numer FROM rb__RachBankowy WHERE rb_Id = 1"),
            "61 1090 1014 0000 0712 1981 2874");
}

TEST_F(WizardDlgTest, HoldsItsPagesInOrderWithTheCardAndNumberingPagesByTheirConditions) {
  {
    CWizardDlg sheet(instance());
    EXPECT_EQ(sheet.GetPageCount(), 19);
    EXPECT_TRUE(sheet.FindPageById(kDialogWizPageKarta));
    EXPECT_TRUE(sheet.FindPageById(kDialogWizPageNumeracja));
    EXPECT_EQ(sheet.GetPageAt(15), sheet.FindPageById(kDialogWizPageKarta));
    User user;
    user.ExpectDialog([](Window& w) {
      EXPECT_EQ(w.Items(CFlgWizardDlg::kIdTytuly),
                (std::vector<CString>{L"Witamy!", L"Podmiot\nAdres", L"Podmiot\nTelefony i rachunki",
                                      L"Podmiot\nTyp księgowości", L"Podmiot\nDane VAT", L"Rok obrotowy",
                                      L"Parametry", L"Numeracja", L"Szef", L"Podsumowanie"}));
      w.Close();
    });
    user.AnswerNextMessage(IDYES);
    EXPECT_EQ(sheet.CFlgWizardDlg::Run(), E_FAIL);
  }
  Sql(L"INSERT INTO sl_FormaPlatnosci (fp_Id, fp_Nazwa, fp_Typ) VALUES (10, 'Karta', 1)");
  Sql(L"UPDATE sy_Parametr SET syp_PdmType = 2");
  CWizardDlg sheet(instance());
  EXPECT_EQ(sheet.GetPageCount(), 17);
  EXPECT_FALSE(sheet.FindPageById(kDialogWizPageKarta));
  EXPECT_FALSE(sheet.FindPageById(kDialogWizPageNumeracja));
}

TEST_F(WizardDlgTest, TheFamilysWizardNumbersTheDocumentsOfACompanyInANetwork) {
  EXPECT_FALSE(UruchomKomponentKreatora(instance()));
  EXPECT_FALSE(CWizardDlg(instance()).m_bKomponentNumeracji);
  Sql(L"UPDATE sy_Parametr SET syp_PdmType = 2");
  EXPECT_TRUE(UruchomKomponentKreatora(instance()));
  EXPECT_TRUE(CWizardDlg(instance()).m_bKomponentNumeracji);
}

}  // namespace
}  // namespace test
