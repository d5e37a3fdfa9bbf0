#include "module/api/accounts/pk_info.h"
#include "module/api/registries/karoteki_powiazane_konta.h"
#include "module/registries/windows/dialogs.h"
#include "platform/com/object.h"
#include "tests/module/registries/windows/registry_window_test.h"

namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;

constexpr LONG kDocumentType = 2;
constexpr wchar_t kTyped[] = L"(analityka podana przez użytkownika)";
constexpr wchar_t kSeparator[] = L"---------------------------------------------------";
constexpr wchar_t kBadObject[] = L"Nieprawidłowa definicja obiektu kartotekowego";
constexpr LevelControls kFirst = kLevelControls[0];
constexpr LevelControls kSecond = kLevelControls[1];

// A document with a buyer and a receiver, who are both customers.
class Invoice : public com::Implements<IObiektyKartotekoweNaDokumencie, IIteratorObiektyNaDokumencie> {
 public:
  HRESULT ObiektyKarotekowe(LONG, LONG registry_id,
                            com::Ptr<IIteratorObiektyNaDokumencie>* objects) override {
    customers_ = registry_id == kSourceCustomers;
    return com::Store(objects, this);
  }
  HRESULT IsEmpty(bool* empty) override { return com::Store(empty, !customers_); }
  HRESULT Get(LONG* position) override { return com::Store(position, 0); }
  HRESULT Next(LONG* position, EnumElementDokumentu* object, CString* description, bool* found) override {
    *object = *position == 0 ? ed_NabywcaNaDokumencie : ed_OdbiorcaTowaru;
    *description = *position == 0 ? L"Nabywca" : L"Odbiorca towaru";
    return com::Store(found, (*position)++ < 2);
  }

 private:
  bool customers_ = false;
};

class Scheme : public com::Implements<ISI_DefinicjeAnalityk> {
 public:
  struct Level {
    LONG registry_id;
    SI_UzupelnianieAnalityki kind;
    EnumElementDokumentu element;
    CString analytic;
  };

  HRESULT Puste(bool* empty) override { return com::Store(empty, levels.empty()); }
  HRESULT Zapisz(LONG level, LONG registry_id, SI_UzupelnianieAnalityki kind, EnumElementDokumentu element,
                 TextView analytic) override {
    levels[level] = {registry_id, kind, element, CString(analytic)};
    return S_OK;
  }
  HRESULT Odczytaj(LONG level, LONG* registry_id, SI_UzupelnianieAnalityki* kind,
                   EnumElementDokumentu* element, CString* analytic) override {
    if (!levels.contains(level)) return E_INVALIDARG;
    const Level& stored = levels[level];
    *registry_id = stored.registry_id;
    *kind = stored.kind;
    *element = stored.element;
    return com::Store(analytic, stored.analytic);
  }
  HRESULT Aktualizuj(LONG level, SI_UzupelnianieAnalityki kind, EnumElementDokumentu element,
                     TextView analytic) override {
    return levels.contains(level) ? Zapisz(level, levels[level].registry_id, kind, element, analytic)
                                  : E_INVALIDARG;
  }

  std::map<LONG, Level> levels;
};

class AccountAnalyticsDialogTest : public test::RegistryWindowTest {
 protected:
  AccountAnalyticsDialogTest() {
    AddLinkedAccount(L"201", {kSourceCustomers, projects_});
    scheme_->levels = {{0, {kSourceCustomers, NaPodstawieObiektuZDokumentu, ed_NabywcaNaDokumencie, L""}},
                       {1, {projects_, WpisanieWartosciAnalityki, ed_Brak, L"01"}}};
  }

  int Run(std::function<void(test::Window&)> script, TextView number = L"201") {
    user_.ExpectDialog(std::move(script));
    return RunSIKontoKarotekiPowiazaneDlg(kDocumentType, CPKInfoImpl_Typed(factory()), invoice_, year_,
                                          number, scheme_, nullptr);
  }

  const LONG projects_ = AddOwnRegistry(L"Projekty", {L"Alfa", L"Beta"});
  com::Ptr<Invoice> invoice_ = com::Make<Invoice>();
  com::Ptr<Scheme> scheme_ = com::Make<Scheme>();
};

TEST_F(AccountAnalyticsDialogTest, ShowsAndStoresTheDefinitions) {
  EXPECT_EQ(Run([](test::Window& w) {
              EXPECT_THAT(w.Items(kFirst.combo),
                          ElementsAre(L"Nabywca", L"Odbiorca towaru", kSeparator, kTyped));
              EXPECT_EQ(w.Text(kFirst.combo), L"Nabywca");
              EXPECT_FALSE(w.IsEditable(kFirst.edit));
              EXPECT_THAT(w.Items(kSecond.combo), ElementsAre(kTyped));
              EXPECT_EQ(w.Text(kSecond.edit), L"01");
              EXPECT_EQ(w.Text(kLevelControls[2].combo), L"(nieużywane)");
              EXPECT_FALSE(w.IsEditable(kLevelControls[2].combo));

              w.Select(kFirst.combo, kTyped);
              EXPECT_TRUE(w.IsEditable(kFirst.edit));
              w.Select(kFirst.combo, L"Odbiorca towaru");
              w.Type(kSecond.edit, L"0299");
              w.Click(IDOK);
            }),
            IDOK);
  EXPECT_THAT(scheme_->levels[0],
              FieldsAre(kSourceCustomers, NaPodstawieObiektuZDokumentu, ed_OdbiorcaTowaru, L""));
  EXPECT_THAT(scheme_->levels[1],
              FieldsAre(projects_, WpisanieWartosciAnalityki, ed_NabywcaNaDokumencie, L"02"));
}

TEST_F(AccountAnalyticsDialogTest, ReportsEachFaultAtItsControl) {
  Run([&](test::Window& w) {
    w.Select(kFirst.combo, kSeparator);
    w.Type(kSecond.edit, L"07");
    w.Click(IDOK);
    EXPECT_EQ(w.ErrorAt(kFirst.combo), kBadObject);
    EXPECT_THAT(w.ErrorAt(kSecond.edit), HasSubstr(L"Podana analityka ('07') nie istnieje"));

    w.Type(kSecond.edit, L"  ");
    w.Click(IDOK);
    EXPECT_EQ(w.ErrorAt(kSecond.edit), L"Nieprawidłowa definicja analityki");

    scheme_->levels.clear();
    w.Select(kFirst.combo, L"Nabywca");
    w.Click(IDOK);
    EXPECT_THAT(w.ErrorAt(kFirst.combo), HasSubstr(L"błąd podczas zapisu"));
    EXPECT_THAT(w.ErrorAt(kSecond.edit), HasSubstr(L"błąd podczas weryfikacji"));
    w.Click(IDCANCEL);
  });
}

TEST_F(AccountAnalyticsDialogTest, AnEmptyComboIsReportedAndStoresNothing) {
  invoice_ = nullptr;
  Run([](test::Window& w) {
    EXPECT_FALSE(w.IsEditable(kSecond.edit));
    w.Click(IDOK);
    EXPECT_EQ(w.ErrorAt(kFirst.combo), kBadObject);
    EXPECT_EQ(w.ErrorAt(kSecond.combo), kBadObject);
    w.Click(IDCANCEL);
  });
  EXPECT_THAT(scheme_->levels[1], FieldsAre(projects_, WpisanieWartosciAnalityki, ed_Brak, L"01"));
}

TEST_F(AccountAnalyticsDialogTest, AMissingAccountHasNothingToStore) {
  EXPECT_EQ(Run(
                [](test::Window& w) {
                  EXPECT_THAT(w.Items(kFirst.combo), ElementsAre());
                  w.Click(IDOK);
                },
                L"999"),
            IDOK);
  EXPECT_EQ(scheme_->levels[1].element, ed_Brak);
}

}  // namespace
