#include "module/userobjects/fields/field_creator.h"

#include "tests/support/module/test_module.h"

namespace test {
namespace {

// The kinds that each type answers to.
struct Kinds {
  bool data;
  bool select;
  bool grid;
  bool positions;
};

Kinds KindsOf(const FoFieldPtr& field) {
  return {field->GetKolumna().has_value(), dynamic_cast<IFactoryObjectFieldSelect*>(field.get()) != nullptr,
          dynamic_cast<IFactoryObjectFieldGrid*>(field.get()) != nullptr,
          dynamic_cast<IFactoryObjectFieldSubtypeGrid*>(field.get()) != nullptr};
}

TEST(FieldCreatorTest, MakesANewFieldOfEachTypeAndNothingOfAnUnknownOne) {
  const std::pair<LONG, Kinds> types[] = {
      {0, {true, false, false, false}},  {1, {true, false, false, false}}, {2, {true, false, false, false}},
      {3, {true, false, false, false}},  {4, {true, true, false, false}},  {5, {false, false, false, false}},
      {6, {false, false, false, false}}, {7, {true, false, false, false}}, {8, {false, true, false, false}},
      {9, {true, false, false, false}},  {10, {true, true, false, false}}, {11, {true, true, false, false}},
      {12, {true, true, false, false}},  {13, {true, true, false, false}}, {14, {false, true, true, false}},
      {15, {false, true, true, false}},  {16, {false, true, true, true}},  {17, {false, true, true, true}},
      {18, {true, true, false, false}},  {19, {true, true, false, false}}, {20, {true, true, false, false}},
  };
  for (const auto& [type, kinds] : types) {
    const FoFieldPtr field = CreateFactoryObjectField(type);
    ASSERT_TRUE(field) << type;
    EXPECT_EQ(static_cast<LONG>(field->GetTyp()), type);
    const Kinds made = KindsOf(field);
    EXPECT_EQ(std::tie(made.data, made.select, made.grid, made.positions),
              std::tie(kinds.data, kinds.select, kinds.grid, kinds.positions))
        << type;
    EXPECT_NE(field, CreateFactoryObjectField(type)) << "each call makes a field of its own";
  }
  EXPECT_EQ(CreateFactoryObjectField(0)->GetRozmiar(), 255);
  EXPECT_EQ(CreateFactoryObjectField(2)->GetRozmiar(), 2);
  EXPECT_EQ(CreateFactoryObjectField(3)->GetRozmiar(), 0);
  for (const LONG unknown : {-1, 21, 255}) EXPECT_FALSE(CreateFactoryObjectField(unknown)) << unknown;
}

TEST(FieldCreatorTest, FieldsWithoutAValueAnswerNoneWhateverTheyAreGiven) {
  const FoFieldPtr label = CreateFactoryObjectField(5);
  label->SetWymagane(true);
  label->SetUnikalne(true);
  label->SetKolumna(L"x");
  label->SetWidocznoscModul(1);
  EXPECT_FALSE(label->GetWymagane());
  EXPECT_FALSE(label->GetUnikalne());
  EXPECT_FALSE(label->GetKolumna());
  EXPECT_EQ(label->GetWidocznoscModul(), 2);
  EXPECT_TRUE(label->GetValue().IsNull());

  const FoFieldPtr text = CreateFactoryObjectField(0);
  EXPECT_TRUE(text->GetValue().IsEmpty());
  EXPECT_EQ(text->GetWidocznoscModul(), 1);
}

TEST(FieldCreatorTest, ComputedSqlGetsSelectBeforeABareExpression) {
  const std::pair<TextView, TextView> cases[] = {
      {L"{Cena} * 2", L"select {Cena} * 2"},
      {L"  SELECT 1", L"  SELECT 1"},
      {L"selection + 1", L"selection + 1"},
      {L" x select 1", L"select  x select 1"},
      {L"   ", L"   "},
      {L"", L""},
      {L"\r\n\tSeLeCt 2", L"\r\n\tSeLeCt 2"},
      {L" selec", L"select  selec"},
  };
  const FoFieldPtr field = CreateFactoryObjectField(1);
  for (const auto& [given, stored] : cases) {
    field->SetWyliczanieSql(given);
    EXPECT_EQ(field->GetWyliczanieSql(), stored);
  }
}

}  // namespace
}  // namespace test
