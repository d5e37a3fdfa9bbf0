#include "platform/com/object.h"

#include "platform/base/files.h"
#include "platform/com/activation/classes.h"
#include "platform/com/activation/registry_file.h"
#include "platform/com/connection_point.h"
#include "platform/com/member_table.h"
#include "tests/support/common/checks.h"
#include "tests/support/common/folders.h"

namespace {

struct IShape : com::Interface<"{7C1F0A52-3B64-4E0B-9D55-0B1E6A7C9001}"> {};
struct ICircle : com::Interface<"{7C1F0A52-3B64-4E0B-9D55-0B1E6A7C9002}", IShape> {};
struct IWheel : com::Interface<"{7C1F0A52-3B64-4E0B-9D55-0B1E6A7C9003}"> {};
constexpr CLSID kCircleClass{"{7C1F0A52-3B64-4E0B-9D55-0B1E6A7C9004}"};

class Circle : public com::Implements<ICircle> {
 public:
  std::function<void()> on_release;

 private:
  void FinalRelease() override {
    if (on_release) on_release();
  }
};

class Wheel : public com::Extends<Circle, IWheel> {};

TEST(Object, AnswersItsInterfacesAndTheirBasesOnOneCount) {
  int released = 0;
  auto wheel = com::Make<Wheel>();
  const com::Weak<Wheel> weak(wheel);
  // A reference taken during the last release must not destroy the object twice.
  wheel->on_release = [&, self = wheel.get()] { released += com::Query<IWheel>(self) ? 1 : 0; };
  auto shape = com::Query<IShape>(wheel);
  EXPECT_TRUE(com::SameObject(shape, com::Query<IWheel>(shape)));
  EXPECT_RAISES(com::Demand<IDispatch>(shape), E_NOINTERFACE);

  wheel = nullptr;
  EXPECT_TRUE(weak.Lock());
  shape = nullptr;
  EXPECT_EQ(released, 1);
  EXPECT_FALSE(weak.Lock());
  EXPECT_RAISES(wheel->on_release(), E_POINTER);
}

class Cart : public com::Implements<IWheel> {
 public:
  explicit Cart(com::Ptr<Circle> part) : inner_(com::Make<com::Aggregate>(TakeOver(part), this)) {}

  HRESULT QueryInterface(const IID& iid, void** object) override {
    return iid == ICircle::kIid ? inner_->QueryInterface(iid, object) : Object::QueryInterface(iid, object);
  }

 private:
  static com::Ptr<com::Object> TakeOver(com::Ptr<Circle>& part) { return std::exchange(part, nullptr); }

  com::Ptr<IUnknown> inner_;
};

TEST(Object, AggregatedObjectSharesTheOuterIdentityAndLife) {
  bool released = false;
  auto part = com::Make<Circle>();
  part->on_release = [&] { released = true; };
  auto cart = com::Make<Cart>(std::move(part));
  auto circle = com::Query<ICircle>(cart);
  const com::Weak<ICircle> weak(circle.get());
  EXPECT_TRUE(com::SameObject(circle, cart));
  cart = nullptr;
  EXPECT_TRUE(com::Query<IWheel>(circle));
  EXPECT_FALSE(released);
  EXPECT_TRUE(weak.Lock());
  circle = nullptr;
  EXPECT_TRUE(released);
  EXPECT_FALSE(weak.Lock());
}

// Passes every question that it cannot answer to another object, as a wrapper of a host's object does.
class Forwarder : public com::Implements<IWheel> {
 public:
  explicit Forwarder(IUnknown* other) : other_(other) {}

  HRESULT QueryInterface(const IID& iid, void** object) override {
    return FindInterface(iid) ? Object::QueryInterface(iid, object) : other_->QueryInterface(iid, object);
  }

 private:
  com::Ptr<IUnknown> other_;
};

TEST(Object, ALinkBackThroughAnInterfaceLastsAsLongAsThatVeryObject) {
  auto circle = com::Make<Circle>();
  const com::Weak<IShape> shape(com::Query<IShape>(circle).get());
  auto forwarder = com::Make<Forwarder>(circle.get());
  const com::Weak<IWheel> wheel(com::Query<IWheel>(forwarder).get());
  EXPECT_TRUE(wheel.Lock());
  forwarder = nullptr;
  EXPECT_FALSE(wheel.Lock()) << "the object asked has gone, whatever it passed its questions to";
  EXPECT_TRUE(shape.Lock());
  circle = nullptr;
  EXPECT_FALSE(shape.Lock());
  EXPECT_FALSE(com::Weak<IShape>(nullptr).Lock());
}

TEST(Error, DescriptionSurvivesBothDirectionsAndNeverDescribesAnotherFailure) {
  const HRESULT hr = com::Guarded([] {
    const auto circle = com::Make<Circle>();
    circle->on_release = [] { com::Ignore(com::Fail(E_ABORT, L"while cleaning up")); };
    return com::Fail(E_FAIL, L"first");
  });
  EXPECT_EQ(com::ErrorText(E_POINTER), com::GeneralErrorText(E_POINTER));
  EXPECT_EQ(com::ErrorText(com::Guarded([&] { com::Check(hr); })), L"first");
  EXPECT_EQ(com::ErrorText(com::Guarded([] { com::Require(false, E_FAIL); })), com::GeneralErrorText(E_FAIL));
  EXPECT_RAISES(base::Money::FromInteger(INT64_MAX), DISP_E_OVERFLOW);
}

class Shelf : public com::Dispatched<> {
 public:
  HRESULT get_Item(LONG index, CString* item) {
    return index == 1 ? com::Store(item, item_) : com::Fail(DISP_E_BADINDEX, L"no such item");
  }

  const com::MemberTable& Members() const override {
    static const com::MemberTable table{
        com::Get(L"Element", &Shelf::get_Item).AsDefault(),
        com::Put(L"Element", [](Shelf& self, std::optional<LONG>, TextView item) { self.item_ = item; }),
        com::Get(L"Self", [](Shelf& self) { return &self; }),
        com::Method(L"Add", [](Shelf&, Variant& sum,
                               std::optional<LONG> step) { sum = sum.ToLong() + step.value_or(1); }),
        com::Enumerator([](Shelf& self) { return com::MakeEnumerator({self.item_}); }),
    };
    return table;
  }

 private:
  CString item_;
};

TEST(Dispatch, CallsMembersByNameWithConvertedArguments) {
  const auto shelf = com::Make<Shelf>();
  com::PutProperty(shelf, L"ELEMENT", 12);
  EXPECT_EQ(com::Call(shelf, L"element", {L"1"}), Variant(L"12"));
  EXPECT_EQ(com::Call(shelf, L"Self", {1}), Variant(L"12"));

  Variant sum = 5;
  com::Call(shelf, L"Add", {Variant::Reference(sum)});
  com::Call(shelf, L"Add", {Variant::Reference(sum), 10});
  EXPECT_EQ(sum, Variant(16));

  Variant enumerator, item;
  ASSERT_EQ(shelf->Invoke(DISPID_NEWENUM, DISPATCH_PROPERTYGET, {}, &enumerator), S_OK);
  EXPECT_EQ(enumerator.Query<IEnumVARIANT>()->Next(&item), S_OK);
  EXPECT_EQ(item, Variant(L"12"));
  EXPECT_EQ(enumerator.Query<IEnumVARIANT>()->Next(&item), S_FALSE);
}

TEST(Dispatch, NamesEachRefusal) {
  const auto shelf = com::Make<Shelf>();
  EXPECT_RAISES(com::Call(shelf, L"Nothing"), DISP_E_UNKNOWNNAME);
  EXPECT_RAISES(com::Call(shelf, L"Element"), DISP_E_PARAMNOTOPTIONAL);
  EXPECT_RAISES(com::Call(shelf, L"Element", {1, 2}), DISP_E_BADPARAMCOUNT);
  EXPECT_RAISES(com::Call(shelf, L"Element", {L"x"}), DISP_E_TYPEMISMATCH);
  EXPECT_RAISES(com::PutProperty(shelf, L"Self", 1), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(com::ErrorText(com::Guarded([&] { com::Call(shelf, L"Element", {2}); })), L"no such item");
}

TEST(Events, SinkIsHeldOnlyWhileConnected) {
  struct Source : com::EventSource<IShape> {
    using EventSource::Sinks;
  };
  const auto source = com::Make<Source>();
  {
    const com::EventConnection connection(source, IShape::kIid, com::Make<Circle>());
    EXPECT_EQ(source->Sinks().size(), 1u);
    EXPECT_RAISES(com::EventConnection(source, IShape::kIid, com::Make<Shelf>()), CONNECT_E_CANNOTCONNECT);
  }
  EXPECT_TRUE(source->Sinks().empty());
}

TEST(Classes, RegisteredClassIsCreatableUntilItsRegistrationEnds) {
  const test::TempHome home;
  {
    const com::ClassRegistration circle(kCircleClass, L"Test.Circle.1", [] { return com::Make<Circle>(); });
    EXPECT_TRUE(com::Create<IShape>(L"test.circle"));
    EXPECT_TRUE(com::Create<IShape>(kCircleClass.ToText()));
    EXPECT_RAISES(com::Create<IWheel>(kCircleClass), E_NOINTERFACE);
    {
      // A later registration of the class id stands in for the earlier one while it lasts.
      const com::ClassRegistration shelf(kCircleClass, L"", [] { return com::Make<Shelf>(); });
      EXPECT_RAISES(com::Create<IShape>(kCircleClass), E_NOINTERFACE);
    }
    EXPECT_TRUE(com::Create<IShape>(kCircleClass));
  }
  EXPECT_RAISES(com::Create<IShape>(kCircleClass), REGDB_E_CLASSNOTREG);
  EXPECT_RAISES(com::Create<IShape>(L"Test.Circle"), CO_E_CLASSSTRING);
}

TEST(RegistryFile, KeepsValuesAndTellsDamageFromEmptiness) {
  using com::RegistryFile;
  const test::TempHome home;
  RegistryFile::Update([](RegistryFile& registry) {
    registry.SetValue(L"A\\B", L"", L"/ż=%0A\n[x]");
    registry.SetValue(L"A\\Bis\\C", L"Name", L"gone");
    registry.RemoveKey(L"a\\bis");
  });
  EXPECT_EQ(RegistryFile::Read().Value(L"a\\b"), L"/ż=%0A\n[x]");
  EXPECT_FALSE(RegistryFile::Read().HasKey(L"A\\Bis\\C"));

  const std::string whole = base::ReadFile(RegistryFile::Path());
  for (const std::string& damaged : {std::string(), whole.substr(0, whole.size() - 7), "x" + whole}) {
    base::ReplaceFile(RegistryFile::Path(), damaged);
    EXPECT_RAISES(RegistryFile::Read(), REGDB_E_READREGDB);
  }
}

}  // namespace
