#include "platform/postgresql/server_objects.h"

#include "platform/base/encoding.h"
#include "platform/postgresql/cluster.h"
#include "platform/tsql/types.h"
#include "platform/tsql/values/collation.h"
#include "tests/support/common/checks.h"
#include "tests/support/postgresql/temp_server.h"

namespace {

using testing::ElementsAreArray;

// Each test has a database with the type and a table `t` of one tsql_text column.
class TextTypeTest : public testing::Test {
 protected:
  TextTypeTest() {
    cluster_.CreateDatabase(L"firma");
    link_.emplace(server_.parsed(), cluster_.DatabaseOf(L"firma"));
    postgresql::DefineServerObjects(*link_);
    link_->Run("CREATE TABLE t (v tsql_text)");
  }

  void Insert(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) link_->Execute("INSERT INTO t VALUES ($1)", {text});
  }

  std::vector<std::string> Column(const std::string& sql) {
    std::vector<std::string> values;
    for (const auto& row : link_->Execute(sql)) values.push_back(row[0].value_or("NULL"));
    return values;
  }

  test::TempServer server_;
  postgresql::Cluster cluster_{server_.parsed()};
  std::optional<postgresql::Link> link_;
};

TEST_F(TextTypeTest, SortsAsTheLayerDoes) {
  std::vector<std::string> texts = {"Żaba", "zz",  "201-1", "Źdźbło", "Lody", "Łódź", "ala", "Ąb", "2010",
                                    "Aż",   "201", "b",     "-",      "Ć",    "c",    "1",   "€",  "Ala x"};
  Insert(texts);
  std::ranges::stable_sort(texts, [](const std::string& a, const std::string& b) {
    return tsql::CompareText(base::FromUtf8(a), base::FromUtf8(b)) < 0;
  });
  EXPECT_THAT(Column("SELECT v FROM t ORDER BY v"), ElementsAreArray(texts));
  link_->Run("CREATE INDEX ON t (v); SET enable_seqscan = off; SET enable_sort = off");
  EXPECT_THAT(Column("SELECT v FROM t WHERE v >= '' ORDER BY v"), ElementsAreArray(texts));
}

TEST_F(TextTypeTest, IgnoresCaseAndTrailingBlanksInKeysGroupsAndJoins) {
  Insert({"Łódź", "ŁÓDŹ  ", "łódź ", "Lodz", "a b", "A B"});
  link_->Run("CREATE TABLE u AS SELECT * FROM t");
  for (const char* plan : {"SET enable_hashagg = off; SET enable_hashjoin = off",
                           "SET enable_hashagg = on; SET enable_sort = off; SET enable_hashjoin = on; "
                           "SET enable_mergejoin = off; SET enable_nestloop = off"}) {
    link_->Run(plan);
    EXPECT_THAT(Column("SELECT count(*)::text FROM t GROUP BY v ORDER BY 1"),
                ElementsAreArray({"1", "2", "3"}))
        << plan;
    EXPECT_THAT(Column("SELECT count(*)::text FROM t JOIN u USING (v)"), ElementsAreArray({"14"})) << plan;
  }
  // Accents count.
  EXPECT_THAT(Column("SELECT count(*)::text FROM t WHERE v = 'LODZ' OR v = 'ŁODŹ'"), ElementsAreArray({"1"}));
  link_->Run("DELETE FROM t WHERE v <> 'lodz'; CREATE UNIQUE INDEX ON t (v)");
  EXPECT_RAISES(Insert({"LODZ   "}), DB_E_ERRORSINCOMMAND);
}

TEST_F(TextTypeTest, MatchesLikeAsTheLayerDoes) {
  const struct {
    const char *text, *pattern, *escape;
  } cases[] = {{"Kraków", "[j-l]%W", ""}, {"Kraków", "[^k]%", ""}, {"ąb", "Ą_", ""},
               {"a_b", "a!_b", "!"},      {"axb", "a!_b", "!"},    {"abc  ", "%c", ""},
               {"201-1", "201-%", ""},    {"2011", "201-%", ""}};
  for (const auto& [text, pattern, escape] : cases) {
    const bool expected =
        tsql::Like(base::FromUtf8(text), base::FromUtf8(pattern), *escape ? *escape : L'\0');
    EXPECT_EQ(link_->Execute("SELECT tsql_like($1, $2, $3)", {text, pattern, escape})[0][0],
              expected ? "t" : "f")
        << text << " LIKE " << pattern;
  }
}

}  // namespace
