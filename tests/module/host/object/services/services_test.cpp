#include <dlfcn.h>

#include "module/host/object/parameter_item.h"
#include "module/host/object/services/history_snapshot.h"
#include "module/host/object/services/print_template.h"
#include "platform/base/scope_exit.h"
#include "platform/tessaran/system_info.h"
#include "tests/module/host/object/test_order.h"
#include "tests/support/module/test_edition.h"

namespace test {
namespace {

using ServicesTest = OrderTest;

TEST_F(ServicesTest, HistoryGetsAVersionOnlyWhenAKeptColumnChanged) {
  Sql(L"CREATE TABLE t_History (h_Id int NOT NULL PRIMARY KEY, h_Order int NOT NULL, h_Urgent bit NULL)");
  const HistoryTables tables{L"t_Order", L"o_Id", L"t_History", L"h_Order", L"h_Id"};
  for (const TextView change :
       {L"o_Year = 1", L"o_Year = 2", L"o_Urgent = 1", L"o_Urgent = 1", L"o_Urgent = NULL"}) {
    Execute(connection_, L"UPDATE t_Order SET %ls", change);
    WriteHistorySnapshot(factory(), 1, tables);
  }
  EXPECT_EQ(Rows(L"SELECT h_Id, h_Order, CAST(h_Urgent AS int) FROM t_History ORDER BY h_Id"),
            "1|1|NULL; 2|1|1; 3|1|NULL");
  EXPECT_RAISES(WriteHistorySnapshot(factory(), 99, tables), E_FAIL);
}

class PrintTemplates : public com::Implements<IFlgPrintTemplates> {
  HRESULT GetDefaultTemplate(LONG kind, LONG* id) override { return kind == 1 ? com::Store(id, 77) : E_FAIL; }
};

TEST_F(ServicesTest, DefaultTemplateIsTheMostParticularOneThatExists) {
  Sql(L"INSERT INTO wy_Wzorzec (wzw_Id) VALUES (5), (6)");
  Execute(
      connection_,
      L"INSERT INTO wy_WzDomyslny VALUES (1, '', 5), (1, '%ls', 6), (2, '', 5), (3, 'zzz', 5), (4, '', 99)",
      SqlOkString(DrvGetComputerName()));
  const auto template_of = [&](LONG kind) {
    const auto order = Fetched();
    com::Check(order->SetTemplateKind(kind));
    return order->GetDefaultTemplate();
  };
  EXPECT_EQ(template_of(1), 6);
  for (const LONG kind : {0, 3, 4}) EXPECT_EQ(template_of(kind), std::nullopt) << kind;

  const com::ClassRegistration component(CLSID_PrintTemplates, L"",
                                         [] { return com::Make<PrintTemplates>(); });
  EXPECT_EQ(template_of(1), 77);
  EXPECT_EQ(template_of(2), 5);
}

// An edition that limits users to their products.
using ProfiledHost = EditionFactory<IFlgProductProfiles>;

TEST_F(ServicesTest, AClassOutsideTheProductProfileCanOnlyBeRead) {
  const auto host = com::Make<ProfiledHost>(factory());
  const auto order = com::Make<Order>();
  EXPECT_EQ(order->New(host, Variant::Null()), kErrNotInProductProfile);
  EXPECT_TRUE(com::ErrorText(kErrNotInProductProfile).starts_with(L"Profil użytkownika"));
  EXPECT_EQ(order->Duplicate(host, 1), kErrNotInProductProfile);
  EXPECT_EQ(order->Delete(host, 1), kErrNotInProductProfile);
  EXPECT_EQ(order->Fetch(host, 1), S_OK);
}

TEST_F(ServicesTest, ProductProfileMustNameOneOfTheClassesProducts) {
  const auto host = com::Make<ProfiledHost>(factory());
  const auto allowed_with = [&](LONG product) {
    Execute(connection_, L"DELETE FROM pd_ProduktProfil INSERT INTO pd_ProduktProfil VALUES (%ld, %ld)",
            CurrentUserId(instance()), product);
    return com::Make<Order>()->SprawdzProfilProduktow(host);
  };
  const auto order = com::Make<Order>();
  EXPECT_FALSE(order->SprawdzProfilProduktow());
  EXPECT_TRUE(order->SprawdzProfilProduktow(instance()));
  EXPECT_FALSE(order->SprawdzProfilProduktow(host)) << "the library is missing";

  void* library = dlopen((BuildDirectory() / "verinfo/libverinfo.so").c_str(), RTLD_NOW);
  ASSERT_NE(library, nullptr);
  const base::ScopeExit unload([&] { dlclose(library); });
  for (const LONG product : {5, 200, 18}) EXPECT_TRUE(allowed_with(product)) << product;
  EXPECT_TRUE(order->SprawdzProfilProduktow(host));

  EXPECT_FALSE(allowed_with(6));
  EXPECT_TRUE(order->SprawdzProfilProduktow(host)) << "an object keeps its answer";
  EXPECT_FALSE(order->SprawdzProfilProduktow(host, L"Test.Unknown.1"));
  EXPECT_TRUE(order->SprawdzProfilProduktow(host, L"Test.Everywhere.1"));
}

constexpr tagDataInfo kSettingsDataSets[] = {{0, 0, 0, L"Settings", L"t_Order", L"o_Id"}};

// The orders, taken for settings whose item is in o_Year.
class Settings : public CFlgParameterItemImpl<CComFlgObject> {
 public:
  Settings() : CFlgParameterItemImpl({.data_sets = kSettingsDataSets}, L"o_Year") {}
};

TEST_F(ServicesTest, ParameterItemIsFoundByItsItemId) {
  Sql(L"INSERT INTO par__Ewid VALUES (2024, 'Sprzedaż')");
  const auto source = com::Make<Settings>();
  CString description;
  ASSERT_EQ(source->Fetch(factory(), 1), S_OK);
  EXPECT_EQ(source->GetDescription(&description), S_FALSE);
  ASSERT_EQ(source->SetItemId(2024), S_OK);
  ASSERT_EQ(source->Fetch(factory(), 99), S_OK);
  EXPECT_EQ(source->GetDescription(&description), S_OK);
  EXPECT_EQ(description, L"Sprzedaż");

  const auto copy = com::Make<Settings>();
  ASSERT_EQ(copy->SetItemId(2025), S_OK);
  ASSERT_EQ(copy->NewFromItem(factory(), source), S_OK);
  ASSERT_EQ(copy->Update(), S_OK);
  EXPECT_EQ(Rows(L"SELECT o_Id, o_Number, o_Year FROM t_Order ORDER BY o_Id"), "1|Z1|2024; 2|Z1|2025");

  Variant key;
  EXPECT_EQ(source->GetValueByKey(factory(), 2025, &key), S_OK);
  EXPECT_EQ(key, Variant(2));
  ASSERT_EQ(copy->Delete(factory(), 1), S_OK);
  EXPECT_EQ(Stored(), kStoredOrder);
  EXPECT_EQ(source->GetValueByKey(factory(), 2025, &key), E_FAIL);
}

}  // namespace
}  // namespace test
