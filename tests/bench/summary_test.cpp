#include "bench/summary/summary.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using testing::HasSubstr;

// One repetition of a case as Google Benchmark writes it, in milliseconds unless told.
std::string Repetition(const std::string& run_name, double real, double cpu, const std::string& counters = "",
                       const std::string& unit = "ms") {
  return R"({"name": ")" + run_name + R"(", "run_name": ")" + run_name +
         R"(", "run_type": "iteration", "repetitions": 3, "iterations": 1, "real_time": )" +
         std::to_string(real) + R"(, "cpu_time": )" + std::to_string(cpu) + R"(, "time_unit": ")" + unit +
         "\"" + counters + "}";
}

// A run of three repetitions of each case, as --summary makes it, with the aggregates that it writes too.
std::string Sample(const std::string& context) {
  const std::string benchmarks[] = {
      Repetition("Floor/insert/10000", 110, 100),
      Repetition("Floor/insert/10000", 90, 80),
      Repetition("Floor/insert/10000", 100, 95),
      R"({"name": "Floor/insert/10000_median", "run_name": "Floor/insert/10000", "run_type": "aggregate",
          "aggregate_name": "median", "real_time": 1, "cpu_time": 1, "time_unit": "ms"})",
      R"({"name": "Floor/insert/10000_cv", "run_name": "Floor/insert/10000", "run_type": "aggregate",
          "aggregate_name": "cv", "real_time": 0.1, "cpu_time": 0.1, "time_unit": "ms",
          "statements per op": NaN, "round trips per op": -inf})",
      Repetition("Floor/insert/100000", 1000, 900),
      Repetition("Link/10000", 700, 650, R"(, "statements per account": 2.5, "peak_MB": 70)"),
      Repetition("Link/10000", 500, 480, R"(, "statements per account": 2.0, "peak_MB": 70)"),
      Repetition("Link/10000", 550, 520, R"(, "statements per account": 2.1, "peak_MB": 70)"),
      Repetition("Link/100000", 5000, 4800),
      Repetition("Link/100000", 6500, 6000),
      // A repetition that failed counts for nothing.
      R"({"name": "Link/100000", "run_name": "Link/100000", "run_type": "iteration", "error_occurred": true,
          "error_message": "The chart has the wrong number of accounts.", "real_time": 1, "cpu_time": 1,
          "time_unit": "ms"})",
      Repetition("Floor/lookup", 1000, 800, "", "ns"),
      Repetition("Ado/lookup", 3000, 1000, "", "ns"),
      Repetition("TransferBalance/10000", 4000, 2000),
      Repetition("TransferBalance/100000", 46000, 20000),
      Repetition("OpenBalance/10000/iterations:5", 100, 100),
      Repetition("postgresql:Floor/insert/10000/real_time", 800, 50),
      Repetition("postgresql:Link/10000/real_time", 1500, 900,
                 R"(, "statements per account": 0.05, "round trips per account": 0.08)"),
      Repetition("postgresql:Floor/lookup/real_time", 40, 10, "", "us"),
      Repetition("postgresql:Ado/lookup/real_time", 100, 30, "", "us"),
  };
  std::string json = R"({"context": {"date": "2026-12-29", "library_build_type": "release")" + context +
                     R"(}, "benchmarks": [)";
  for (const std::string& benchmark : benchmarks) json += (&benchmark == benchmarks ? "" : ", ") + benchmark;
  return json + "]}";
}

const bench::SummaryLine& LineOf(const std::vector<bench::SummaryLine>& lines, const std::string& name) {
  for (const bench::SummaryLine& line : lines) {
    if (line.name == name) return line;
  }
  throw std::runtime_error("No line for " + name);
}

TEST(SummaryTest, TakesTheMedianOfTheRepetitionsThatSucceededByTheCasesOwnName) {
  const bench::Run run = bench::ReadRun(Sample(""));
  EXPECT_FALSE(run.delay_us);
  std::vector<std::string> names;
  for (const auto& [name, figures] : run.cases) names.push_back(name);
  EXPECT_THAT(names, testing::ElementsAre("Ado/lookup", "Floor/insert/10000", "Floor/insert/100000",
                                          "Floor/lookup", "Link/10000", "Link/100000", "OpenBalance/10000",
                                          "TransferBalance/10000", "TransferBalance/100000",
                                          "postgresql:Ado/lookup", "postgresql:Floor/insert/10000",
                                          "postgresql:Floor/lookup", "postgresql:Link/10000"));
  const bench::Figures& link = run.cases.at("Link/10000");
  EXPECT_DOUBLE_EQ(link.real_ms, 550);
  EXPECT_DOUBLE_EQ(link.cpu_ms, 520);
  // Only what a case sent is kept beside its times.
  EXPECT_EQ(link.counters, (std::map<std::string, double>{{"statements per account", 2.1}}));
  // Two repetitions left: the mean of both.
  EXPECT_DOUBLE_EQ(run.cases.at("Link/100000").real_ms, 5750);
  EXPECT_DOUBLE_EQ(run.cases.at("Floor/lookup").cpu_ms, 0.0008);
  EXPECT_DOUBLE_EQ(run.cases.at("postgresql:Ado/lookup").real_ms, 0.1);
  EXPECT_THROW(bench::ReadRun("Floor/insert/10000 100 ms"), std::runtime_error);
}

TEST(SummaryTest, SetsEachCaseAgainstItsFloorItsEmbeddedTwinAndItselfAtATenth) {
  const std::vector<bench::SummaryLine> lines = bench::Summarize(bench::ReadRun(Sample("")));
  const struct {
    std::string name;
    std::string floor;
    double floor_ratio;
    std::optional<double> floor_limit;
    std::string twin;
    double twin_ratio;
    std::optional<double> twin_limit;
    double growth;
    std::optional<double> growth_limit;
  } cases[] = {
      {"Link/10000", "Floor/insert/10000", 5.5, 6, "", 0, {}, 0, {}},
      {"Link/100000", "Floor/insert/100000", 5.75, 6, "", 0, {}, 5750.0 / 550, 11},
      // In CPU time.
      {"Ado/lookup", "Floor/lookup", 1.25, 1.5, "", 0, {}, 0, {}},
      {"TransferBalance/100000", "", 0, {}, "", 0, {}, 11.5, 12},
      // A floor has no limit of its growth.
      {"Floor/insert/100000", "", 0, {}, "", 0, {}, 10, {}},
      {"OpenBalance/10000", "", 0, {}, "", 0, {}, 0, {}},
      // On the local socket.
      {"postgresql:Link/10000",
       "postgresql:Floor/insert/10000",
       1.875,
       {},
       "Link/10000",
       1500.0 / 550,
       2,
       0,
       {}},
      {"postgresql:Ado/lookup", "postgresql:Floor/lookup", 2.5, 1.5, "Ado/lookup", 0.1 / 0.003, {}, 0, {}},
      {"postgresql:Floor/insert/10000", "", 0, {}, "Floor/insert/10000", 8, {}, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const bench::SummaryLine& line = LineOf(lines, c.name);
    ASSERT_EQ(line.floor.has_value(), !c.floor.empty());
    if (line.floor) {
      EXPECT_EQ(line.floor->against, c.floor);
      EXPECT_DOUBLE_EQ(line.floor->ratio, c.floor_ratio);
      EXPECT_EQ(line.floor->limit, c.floor_limit);
    }
    ASSERT_EQ(line.embedded.has_value(), !c.twin.empty());
    if (line.embedded) {
      EXPECT_EQ(line.embedded->against, c.twin);
      EXPECT_DOUBLE_EQ(line.embedded->ratio, c.twin_ratio);
      EXPECT_EQ(line.embedded->limit, c.twin_limit);
    }
    ASSERT_EQ(line.growth.has_value(), c.growth != 0);
    if (line.growth) {
      EXPECT_DOUBLE_EQ(line.growth->ratio, c.growth);
      EXPECT_EQ(line.growth->limit, c.growth_limit);
    }
  }
  EXPECT_TRUE(LineOf(lines, "Ado/lookup").in_cpu_time);
  EXPECT_FALSE(LineOf(lines, "Link/10000").in_cpu_time);
}

TEST(SummaryTest, AServerCaseOverADelayHasTheLimitsOfANetwork) {
  const bench::Run run = bench::ReadRun(Sample(R"(, "pg_delay_us": "500")"));
  EXPECT_EQ(run.delay_us, 500);
  const std::vector<bench::SummaryLine> lines = bench::Summarize(run);
  const bench::SummaryLine& link = LineOf(lines, "postgresql:Link/10000");
  ASSERT_TRUE(link.embedded);
  EXPECT_EQ(link.embedded->limit, 4);
  EXPECT_FALSE(link.embedded->Over());
}

TEST(SummaryTest, TheTableNamesWhatEachCaseIsOver) {
  const std::string table = bench::FormatSummary(bench::Summarize(bench::ReadRun(Sample(""))));
  const auto line = [&](const std::string& name) {
    const std::size_t start = table.find("\n" + name + " ");
    EXPECT_NE(start, std::string::npos) << table;
    return table.substr(start + 1, table.find('\n', start + 1) - start - 1);
  };
  EXPECT_THAT(line("Link/10000"),
              testing::MatchesRegex("Link/10000 +550 +520  Floor/insert/10000 +5.50 <= 6.0 +2.10/account"));
  EXPECT_THAT(line("Ado/lookup"), HasSubstr("Floor/lookup (cpu)"));
  EXPECT_THAT(line("postgresql:Link/10000"), testing::EndsWith("0.05/account  0.08/account  embedded"));
  EXPECT_THAT(line("postgresql:Ado/lookup"), testing::EndsWith("floor"));
  EXPECT_THAT(line("Link/100000"), HasSubstr("10.45 <= 11.0"));
}

}  // namespace
