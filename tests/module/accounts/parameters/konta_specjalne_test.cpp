#include "module/accounts/parameters/konta_specjalne.h"

#include "module/accounts/parameters/naming_methods.h"
#include "module/api/class_ids.h"
#include "module/api/errors.h"
#include "module/api/rights.h"
#include "module/chartdata/registries/element_query.h"
#include "module/chartdata/source_kinds.h"
#include "platform/com/activation/classes.h"
#include "tests/support/module/test_chart.h"
#include "tests/support/module/test_edition.h"

namespace {

class YearParametersTest : public test::ChartTest {
 protected:
  YearParametersTest() {
    Sql(L"INSERT INTO kh__Kontrahent (kh_Id, kh_NrAnalitykaD, kh_NrAnalitykaO) VALUES (1, '00001', '00002') "
        L"INSERT INTO adr__Ewid (adr_Id, adr_IdObiektu, adr_TypAdresu, adr_Nazwa, adr_Symbol) "
        L"VALUES (1001, 1, 1, 'Żuk d''Or 5%', 'ZUK')");
  }

  com::Ptr<CCoKontaSpecjalne> Fetch(LONG year_id = 0) {
    const auto parameters = com::Make<CCoKontaSpecjalne>();
    com::Check(parameters->put_IdRokuObrotowego(year_id));
    com::Check(parameters->Fetch(factory(), Variant::Null()));
    return parameters;
  }

  com::Ptr<CCoKontaSpecjalne> Edit(LONG year_id = 0) {
    const auto parameters = Fetch(year_id);
    com::Check(parameters->LockItem());
    return parameters;
  }

  static HRESULT Save(CCoKontaSpecjalne* parameters, TextView column, const Variant& value) {
    parameters->SetField(column, value);
    const HRESULT hr = parameters->Validate();
    return FAILED(hr) ? hr : parameters->Update();
  }

  void AddLinked(TextView number, const Variant& first, const Variant& second = Variant::Null(),
                 LONG year_id = 0) {
    CString report;
    com::Check(test::Account().konto()->PodlaczListeKartotek(factory(), AddAccount(number, {}, year_id),
                                                             false, first, second, {}, {}, {}, &report));
  }
};

TEST_F(YearParametersTest, EveryNamingMethodMakesAValidQuery) {
  for (const KartotekaSourceKind& kind : KP_TabelaRodzajowZrodel()) {
    if (kind.id == kSourceOwnElements) continue;
    EXPECT_FALSE(SpecialAccountNamingMethods(kind.id).empty());
    for (const NamingMethod& row : SpecialAccountNamingMethods(kind.id)) {
      Sql(SqlText(L"UPDATE pk_Parametry SET %ls = %ld", SpecialAccountColumn(kind.id), row.method));
      const CString query = KP_ZapytanieListyElementow(factory(), {.registry_id = kind.id});
      EXPECT_NE(query.find(row.expression), CString::npos);
      EXPECT_NO_THROW(Select(connection_, query));
    }
  }
}

TEST_F(YearParametersTest, RefusesUnknownKindsAndMethods) {
  const auto parameters = Fetch();
  LONG method = 0;
  CString expression;
  EXPECT_EQ(parameters->get_Sposob(13, &method), E_INVALIDARG);
  EXPECT_EQ(parameters->put_Sposob(95, kByName), E_INVALIDARG);
  ASSERT_EQ(parameters->put_Sposob(kSourceSuppliers, kByNameAndNumber), S_OK);
  EXPECT_EQ(parameters->get_SposobPole(kSourceSuppliers, &expression), E_INVALIDARG);
}

TEST_F(YearParametersTest, SpecialAccountsAreLeavesOfTheObjectsOwnYear) {
  const LONG next = AddFiscalYear(2026);
  AddAccount(L"490");
  for (const TextView number : {L"640", L"750", L"750-1"}) AddAccount(number, {}, next);
  const std::pair<TextView, HRESULT> cases[] = {
      {L"", S_OK},
      {L"640", S_OK},
      {L"750-1", S_OK},
      {L"490", kErrAccountNotFound},
      {L"64", kErrAccountNotFound},
      {L"x' OR ko_Nr='640", kErrAccountNotFound},
      {L"750", kErrNotLeafAccount},
  };
  for (const auto& [number, fault] : cases) {
    SCOPED_TRACE(testing::PrintToString(number));
    const auto parameters = Fetch(next);
    parameters->SetField(L"ksp_ZrealDodatnichRoznicKursFin", number);
    EXPECT_EQ(parameters->Validate(), FAILED(fault) ? kErrAccountNotFound : S_OK);
    EXPECT_EQ(parameters->first_error(), fault);
  }
}

TEST_F(YearParametersTest, AnAccountThatCannotBeCheckedDoesNotPass) {
  const auto parameters = Fetch();
  parameters->SetField(L"ksp_KorektaZaokraglen", L"761");
  Sql(L"DROP TABLE nz_RozDekret DROP TABLE dkr_BilansOtwarciaDostawy DROP TABLE dkr_RoznicaKursowa "
      L"DROP TABLE dkr_Pozycja DROP TABLE pk_UzycieKonta DROP TABLE spr_PozycjaKonto DROP TABLE pk_Borvalin");
  EXPECT_TRUE(FAILED(parameters->Validate()));
}

TEST_F(YearParametersTest, ReportsEveryFaultAtOnce) {
  DenyAccess(kAccessContractorSymbol);
  const auto parameters = Fetch();
  parameters->SetField(L"ksp_RozliczanieKosztow", L"490");
  parameters->SetField(L"ksp_RozrachDostDet", L"1");
  parameters->SetField(L"ksp_RozrachOdbDet", L"1");
  parameters->SetField(L"ksp_NKK_Odb", kBySymbolAndName);

  EXPECT_EQ(parameters->Validate(), kErrAccountNotFound);
  std::vector<CString> messages;
  for (const auto& error : parameters->errors()) messages.push_back(error.message);
  EXPECT_THAT(messages,
              testing::ElementsAre(
                  L"Brak konta w planie kont.", L"Analityka dostawcy jest już używana przez kontrahenta.",
                  L"Nie możesz użyć symbolu kontrahenta przy tworzeniu nazwy kont dostawców ani "
                  L"odbiorców.\nTa funkcja jest wyłączona: Symbol kontrahenta w nazwach kont."));
  EXPECT_EQ(parameters->GetFieldString(L"ksp_RozrachOdbDet"), L"00001");
}

TEST_F(YearParametersTest, EachSaveOfOneObjectStartsFromTheSaveBefore) {
  AddLinked(L"201", kSourceCustomers);
  AddLinked(L"202", kSourceSuppliers);
  const auto parameters = Edit();

  ASSERT_EQ(Save(parameters, L"ksp_RozrachDostDet", L"9"), S_OK);
  EXPECT_EQ(Chart(), "201; 201-00002; 202; 202-00001; 202-00009");
  ASSERT_EQ(Save(parameters, L"ksp_RozrachDostDet", L"99999"), S_OK);
  EXPECT_EQ(Chart(), "201; 201-00002; 202; 202-00001; 202-99999");
  ASSERT_EQ(Save(parameters, L"ksp_RozrachDostDet", L""), S_OK);
  EXPECT_EQ(Chart(), "201; 201-00002; 202; 202-00001");

  ASSERT_EQ(Save(parameters, L"ksp_NKK_Dost", kByNameAndSymbol), S_OK);
  EXPECT_EQ(Chart(L"ko_Nazwa"), "Konto 201; Żuk d'Or 5%; Konto 202; Żuk d'Or 5% (ZUK)");
  ASSERT_EQ(Save(parameters, L"ksp_NKK_Dost", kByName), S_OK);
  EXPECT_EQ(Chart(L"ko_Nazwa"), "Konto 201; Żuk d'Or 5%; Konto 202; Żuk d'Or 5%");
}

TEST_F(YearParametersTest, AnAccountEditedElsewhereUndoesTheWholeSave) {
  AddLinked(L"201", kSourceCustomers);
  AddLinked(L"202", kSourceSuppliers);
  LockElsewhere(kObjectKonto, AccountId(L"201-00002"));
  const auto parameters = Edit();
  parameters->SetField(L"ksp_NKK_Dost", kBySymbol);

  EXPECT_EQ(Save(parameters, L"ksp_NKK_Odb", kBySymbol), E_FAIL);
  EXPECT_THAT(com::ErrorText(E_FAIL), testing::HasSubstr(L"Obcy"));
  EXPECT_EQ(Rows(L"SELECT ksp_NKK_Dost, ksp_NKK_Odb FROM pk_Parametry"), "0|0");
  EXPECT_EQ(FetchAccount(L"202-00001").Get(L"ko_Nazwa"), L"Żuk d'Or 5%");

  ASSERT_EQ(Save(parameters, L"ksp_NKK_Odb", kByName), S_OK);
  EXPECT_EQ(FetchAccount(L"202-00001").Get(L"ko_Nazwa"), L"ZUK");
}

TEST_F(YearParametersTest, SeesPostingsBelowACollectiveAccountOfAnUpperLevel) {
  ASSERT_EQ(Save(Edit(), L"ksp_RozrachDostDet", L"99999"), S_OK);
  AddLinked(L"202", kSourceSuppliers, AddOwnRegistry(L"Oddziały", {L"Łódź"}));
  AddPosting(L"202-00001-01");
  EXPECT_FALSE(Fetch()->suppliers_have_postings());

  AddPosting(L"202-99999-01");
  EXPECT_TRUE(Fetch()->suppliers_have_postings());
  EXPECT_FALSE(Fetch()->customers_have_postings());
}

TEST_F(YearParametersTest, ANewRowWorksOnTheCurrentYear) {
  AddLinked(L"202", kSourceSuppliers);
  Sql(L"DELETE FROM pk_Parametry");
  const auto parameters = com::Make<CCoKontaSpecjalne>();
  ASSERT_EQ(parameters->New(factory(), Variant::Null()), S_OK);
  EXPECT_EQ(parameters->year_id(), year_);

  ASSERT_EQ(Save(parameters, L"ksp_RozrachDostDet", L"7"), S_OK);
  EXPECT_EQ(Chart(), "202; 202-00001; 202-00007");
}

TEST_F(YearParametersTest, AClosedYearCannotBeEdited) {
  EXPECT_EQ(Fetch()->CanEdit(), S_OK);
  EXPECT_EQ(Fetch(AddFiscalYear(2024, true))->CanEdit(), kErrYearClosed);
}

TEST_F(YearParametersTest, NeitherAMalformedCollectiveNumberNorAClosedYearIsSaved) {
  const auto parameters = Edit();
  EXPECT_EQ(Save(parameters, L"ksp_RozrachOdbDet", L"9-9"), kErrAccountNotFound);
  EXPECT_EQ(parameters->first_error(), kErrInvalidAccountNumber);

  CloseFiscalYear(year_);
  EXPECT_EQ(Save(parameters, L"ksp_RozrachOdbDet", L"99999"), kErrYearClosed);
  EXPECT_EQ(Rows(L"SELECT ksp_RozrachOdbDet FROM pk_Parametry"), "");
}

// The window in which the user picks `year_id`; without one they cancel it.
class YearChoice : public com::Extends<CComFlgObject, IParametryRokuObrotowego> {
 public:
  explicit YearChoice(std::optional<LONG> year_id) : Extends(FlgObjectClass{}), year_id_(year_id) {}

  HRESULT put_ChoosingYear(bool choosing) override { return com::Store(&choosing_, choosing); }
  HRESULT get_IdRokuObrotowego(LONG* year_id) override { return com::Store(year_id, *year_id_); }
  HRESULT Fetch(IFlgDataFactory*, const Variant& id) override {
    return id == Variant(1) ? S_OK : E_INVALIDARG;
  }
  HRESULT Edit(IFlgWnd*, IFlgInstance*) override { return choosing_ && year_id_ ? S_OK : S_FALSE; }

 private:
  using CComFlgObject::Edit;

  std::optional<LONG> year_id_;
  bool choosing_ = false;
};

TEST_F(YearParametersTest, AHostWithoutACurrentYearAsksForOneUnlessSilent) {
  const LONG next_year = AddFiscalYear(2026);
  const auto host = com::Make<test::EditionFactory<>>(factory(), IKalvero::kIid);
  std::optional<LONG> chosen;
  const com::ClassRegistration window(CLSID_ParametryRokuObrotowego, L"",
                                      [&] { return com::Make<YearChoice>(chosen); });

  const auto parameters = com::Make<CCoKontaSpecjalne>();
  EXPECT_EQ(parameters->Fetch(host, year_), kErrYearChoiceCancelled);
  chosen = next_year;
  ASSERT_EQ(parameters->Fetch(host, year_), S_OK);
  EXPECT_EQ(parameters->GetFieldLong(L"ksp_IdRoku"), next_year);

  ASSERT_EQ(parameters->SetHostValue(1), S_OK);
  ASSERT_EQ(parameters->Fetch(host, year_), S_OK);
  EXPECT_EQ(parameters->GetFieldLong(L"ksp_IdRoku"), year_);
}

}  // namespace
