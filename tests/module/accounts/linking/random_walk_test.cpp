// Random changes to registries and links, some of them made to fail half-way. After each the chart must be
// exactly what the elements and links call for.

#include <map>
#include <random>

#include "module/api/object_types.h"
#include "module/chartdata/source_kinds.h"
#include "module/host/locks/object_lock.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"
#include "tests/support/common/checks.h"
#include "tests/support/module/test_registries.h"

namespace {

constexpr int kSteps = 120;
constexpr std::size_t kMostElements = 3;
constexpr TextView kRoots[] = {L"201", L"202", L"500"};
constexpr TextView kNames[] = {L"O'Hara", L"100% żółci", L"[a_b]", L"Łódź", L"\"x\" -- y"};

// The test's own account of what is stored.
struct Element {
  CString name;
  CString analytic;
  bool abroad = false;
};
using Elements = std::map<LONG, Element>;

class RandomWalkTest : public test::RegistryTest, public testing::WithParamInterface<unsigned> {
 protected:
  RandomWalkTest() {
    for (const TextView root : kRoots) AddAccount(root);
  }

  // Answers whether the step was carried out.
  bool Step() {
    const LONG key = Pick(std::array{own_, kSourceCustomers});
    const auto action = Roll(8);
    if (action == 0) return Unlink(Pick(kRoots));
    if (action <= 2) return Link(Pick(kRoots));
    if (Roll(kMostElements) >= elements_[key].size()) return Add(key);
    const LONG id = std::next(elements_[key].begin(), Roll(elements_[key].size()))->first;
    return action == 3 ? Remove(key, id) : Change(key, id);
  }

  // Holds one account, so that whatever reaches it fails after what came before it has been done.
  void Obstruct(CFlgObjectLock& lock) {
    const _RecordsetPtr accounts = Select(connection_, L"SELECT ko_Id FROM pk_Borvalin ORDER BY ko_Nr");
    for (auto skipped = Roll(accounts->GetRecordCount()); skipped > 0; --skipped) accounts->MoveNext();
    com::Check(LockObject(lock, factory(), kObjectKonto, accounts->GetValue(0).ToLong()));
  }

  std::map<CString, CString> Expected() const {
    std::map<CString, CString> chart;
    for (const TextView root : kRoots) {
      const auto link = links_.find(root);
      const bool linked = link != links_.end();
      chart[CString(root)] = Describe(L"Konto " + CString(root), !linked, 0, 0);
      if (linked) AddExpected(chart, CString(root), link->second);
    }
    return chart;
  }

  std::map<CString, CString> Actual() {
    std::map<CString, CString> chart;
    for (_Recordset& row : CRsRange(Select(connection_, L"SELECT * FROM pk_Borvalin"))) {
      const bool leaf = row.GetValue(L"ko_JestLisciem").ToBool();
      EXPECT_NE(row.GetValue(L"ko_Powiazane").ToBool(), leaf);
      chart[row.GetValue(L"ko_Nr").text()] =
          Describe(row.GetValue(L"ko_Nazwa").text(), leaf, row.GetValue(L"ko_IdBiezacejKartoteki").LongOr(0),
                   row.GetValue(L"ko_IdElementuKartoteki").LongOr(0));
    }
    return chart;
  }

  std::size_t Roll(std::size_t count) { return random_() % count; }

 private:
  template <class Range>
  std::ranges::range_value_t<Range> Pick(const Range& range) {
    return range[Roll(std::size(range))];
  }

  static CString Describe(TextView name, bool leaf, LONG registry_id, LONG element_id) {
    return base::Format(L"%ls|%d|%ld|%ld", name, leaf, registry_id, element_id);
  }

  void AddExpected(std::map<CString, CString>& chart, const CString& parent,
                   std::span<const LONG> levels) const {
    if (levels.empty()) return;
    const LONG registry = levels.front();
    for (const auto& [id, element] : elements_.at(registry == abroad_ ? kSourceCustomers : registry)) {
      if (element.analytic.empty() || (registry == abroad_ && !element.abroad)) continue;
      const CString number = parent + L'-' + element.analytic;
      chart[number] = Describe(element.name, levels.size() == 1, registry, id);
      AddExpected(chart, number, levels.subspan(1));
    }
  }

  bool Link(TextView root) {
    std::vector<LONG> levels(1 + Roll(3));
    for (LONG& level : levels) level = Pick(std::array{own_, kSourceCustomers, abroad_});
    if (FAILED(LinkAccount(root, levels, Roll(3) == 0))) return false;
    links_[root] = levels;
    return true;
  }

  bool Unlink(TextView root) {
    return SUCCEEDED(test::Account().konto()->OdlaczKP(instance(), AccountId(root))) && links_.erase(root);
  }

  bool Add(LONG key) { return Save(key, NewElement(key, Pick(kNames))); }

  bool Change(LONG key, LONG id) {
    const test::Item element = EditElement(key, id);
    const KartotekaSourceKind& kind = KP_PodajRodzajZrodla(key);
    if (Roll(2)) element.Set({{kind.name_column, Pick(kNames)}});
    // Now and then the number is taken away, or is another element's.
    if (Roll(2)) element.Set({{kind.number_column, Roll(6) ? std::to_wstring(1 + Roll(6)) : L""}});
    return Save(key, element);
  }

  bool Save(LONG key, const test::Item& element) {
    const bool abroad = key == kSourceCustomers && Roll(3) > 0;
    if (key == kSourceCustomers) element.Set({{L"adr_IdPanstwo", abroad ? test::kGermany : kCountryPoland}});
    if (FAILED(element.Save())) return false;
    const KartotekaSourceKind& kind = KP_PodajRodzajZrodla(key);
    elements_[key][element.id()] = {element.Get(kind.name_column).text(),
                                    element.Get(kind.number_column).text(), abroad};
    return true;
  }

  bool Remove(LONG key, LONG id) { return SUCCEEDED(DeleteElement(key, id)) && elements_[key].erase(id); }

  std::mt19937 random_{GetParam()};
  const LONG own_ = AddOwnRegistry(L"Działy", {});
  const LONG abroad_ = AddFilteredRegistry(L"Zagraniczni", kSourceCustomers,
                                           {{L"kw_Filtruj1", true}, {L"kw_Filtr1", kCountriesAbroad}});
  std::map<LONG, Elements> elements_{{own_, {}}, {kSourceCustomers, {}}};
  std::map<TextView, std::vector<LONG>> links_;
};

TEST_P(RandomWalkTest, KeepsTheChartSound) {
  int done = 0;
  for (int step = 0; step < kSteps; ++step) {
    {
      CFlgObjectLock obstacle;
      if (Roll(3) == 0) Obstruct(obstacle);
      done += Step();
    }
    ASSERT_EQ(Actual(), Expected()) << "after step " << step;
    ASSERT_EQ(LockCount(), 0) << "after step " << step;
  }
  EXPECT_GT(done, kSteps / 3);
  EXPECT_LT(done, kSteps);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomWalkTest, testing::Values(1, 2, 3, 4));

}  // namespace
