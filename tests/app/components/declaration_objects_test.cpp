#include "app/components/elements/element_classes.h"
#include "module/api/startwizard/page_components.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/errors.h"
#include "platform/tessaran/interfaces/data.h"
#include "platform/tessaran/interfaces/item.h"
#include "tests/support/host/test_host.h"

namespace {

// The tax office and the person that the first start adds to its lists are saved at once, each with its
// address in one transaction: an address that cannot be written leaves no row of its owner either.
class DeclarationObjectsTest : public test::HostTest {};

TEST_F(DeclarationObjectsTest, AnOwnerWhoseAddressCannotBeWrittenIsNotWrittenEither) {
  struct Case {
    CLSID clsid;
    TextView owners;
    std::vector<std::pair<TextView, Variant>> fields;
  };
  const Case cases[] = {
      {CLSID_UrzadSkarbowy, L"SELECT COUNT(*) FROM is__Instytucja", {}},
      {CLSID_OsobaFizyczna,
       L"SELECT COUNT(*) FROM pd_Wspolnik",
       {{L"pw_Nazwisko", Variant(L"Nowak")}, {L"pw_Imie", Variant(L"Anna")}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(CString(c.owners)));
    const std::string before = Rows(c.owners);
    const std::string addresses = Rows(L"SELECT COUNT(*) FROM adr__Ewid");
    const auto item = com::Create<IFlgItem>(c.clsid);
    com::Check(item->New(factory(), {}));
    const auto parts = com::Demand<IFlgDataSet>(item);
    _RecordsetPtr owner, address;
    com::Check(parts->GetRecordset(0, &owner));
    com::Check(parts->GetRecordset(app::kAddressPart, &address));
    for (const auto& [column, value] : c.fields) owner->PutValue(column, value);
    address->PutValue(L"adr_Nazwa", Variant(L"Nowy Targ"));
    // No such province.
    address->PutValue(L"adr_IdWojewodztwo", Variant(LONG{999}));
    EXPECT_EQ(item->Update(), kErrIntegrityViolation);
    EXPECT_EQ(Rows(c.owners), before);
    EXPECT_EQ(Rows(L"SELECT COUNT(*) FROM adr__Ewid"), addresses);
  }
}

}  // namespace
