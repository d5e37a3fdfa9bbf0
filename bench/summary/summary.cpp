#include "bench/summary/summary.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <regex>
#include <stdexcept>

namespace bench {
namespace {

constexpr std::string_view kServer = "postgresql:";
constexpr double kGrowth = 11;
constexpr std::size_t kSmall = 10'000;
constexpr std::size_t kLarge = 100'000;

// Which floor bounds the cases of a family, in which time, and how closely.
struct FloorOf {
  std::string_view family;
  std::string_view floor;
  bool in_cpu_time = false;
  std::optional<double> limit;
};
constexpr FloorOf kFloors[] = {
    {"Link", "Floor/insert", false, 6},
    {"CopyYear", "Floor/insert", false, 6},
    {"AddAccounts", "Floor/insert", false, 6},
    {"Ado/read", "Floor/read", false, 2},
    {"OpenChart", "Floor/chart", false, 2},
    {"Ado/lookup", "Floor/lookup", true, 1.5},
    {"AccountWithFields", "AccountSave", false, 2},
    {"TransferBalance", "Floor/transfer", false, {}},
    {"OpenBalance", "Floor/balance", false, {}},
    {"postgresql:Link", "postgresql:Floor/insert", false, {}},
    {"postgresql:Ado/lookup", "postgresql:Floor/lookup", false, 1.5},
};

// How much slower than its embedded twin a server case may be, over a network's delay and on the local
// socket.
struct TwinLimit {
  std::string_view name;
  std::optional<double> over_delay;
  std::optional<double> on_socket;
};
constexpr TwinLimit kTwinLimits[] = {
    {"postgresql:Link/10000", 4, 2},
    {"postgresql:OpenChart/100000", 1.5, {}},
};

// Growth from 10,000 to 100,000 that a case may show beyond its own limit: a flush of the disk for each
// account bounds the carrying over of balances.
constexpr std::pair<std::string_view, double> kGrowthLimits[] = {{"TransferBalance", 12}};

// The parts of a name that the program's options add: Link/10000/real_time, OpenBalance/10000/iterations:5.
bool IsOption(std::string_view part) {
  for (const std::string_view option : {"real_time", "manual_time", "process_time"}) {
    if (part == option) return true;
  }
  for (const std::string_view option :
       {"iterations:", "repeats:", "min_time:", "min_warmup_time:", "threads:"}) {
    if (part.starts_with(option)) return true;
  }
  return false;
}

std::string CaseName(std::string_view run_name) {
  while (true) {
    const std::size_t slash = run_name.rfind('/');
    if (slash == std::string_view::npos || !IsOption(run_name.substr(slash + 1)))
      return std::string(run_name);
    run_name = run_name.substr(0, slash);
  }
}

// Link/10000 is of the family Link at 10,000; Ado/lookup has no size.
struct Sized {
  std::string family;
  std::optional<std::size_t> size;
};
Sized SplitSize(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) return {name, {}};
  std::size_t size = 0;
  const char* const first = name.data() + slash + 1;
  const char* const last = name.data() + name.size();
  const auto [end, error] = std::from_chars(first, last, size);
  if (first == last || error != std::errc() || end != last) return {name, {}};
  return {name.substr(0, slash), size};
}

std::string WithSize(std::string_view family, std::optional<std::size_t> size) {
  return size ? std::string(family) + "/" + std::to_string(*size) : std::string(family);
}

double Milliseconds(double value, const QString& unit) {
  if (unit == "ns") return value / 1e6;
  if (unit == "us") return value / 1e3;
  if (unit == "s") return value * 1e3;
  if (unit == "ms") return value;
  throw std::runtime_error("A run has an unknown unit of time: " + unit.toStdString());
}

double Median(std::vector<double> values) {
  std::ranges::sort(values);
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

bool IsCounter(const QString& key) {
  return key.startsWith("statements per") || key.startsWith("round trips per");
}

struct Repetitions {
  std::vector<double> real_ms;
  std::vector<double> cpu_ms;
  std::map<std::string, std::vector<double>> counters;
};

double TimeOf(const Figures& figures, bool in_cpu_time) {
  return in_cpu_time ? figures.cpu_ms : figures.real_ms;
}

std::optional<Comparison> Compare(const Run& run, const Figures& figures, const std::string& against,
                                  bool in_cpu_time, std::optional<double> limit) {
  const auto other = run.cases.find(against);
  if (other == run.cases.end() || TimeOf(other->second, in_cpu_time) <= 0) return std::nullopt;
  return Comparison{against, TimeOf(figures, in_cpu_time) / TimeOf(other->second, in_cpu_time), limit};
}

std::string Fixed(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// Three significant digits, or the whole milliseconds.
std::string Time(double milliseconds) {
  if (milliseconds >= 100) return Fixed(milliseconds, 0);
  char text[32];
  std::snprintf(text, sizeof text, "%.3g", milliseconds);
  return text;
}

std::string Ratio(const std::optional<Comparison>& comparison) {
  if (!comparison) return "";
  std::string text = Fixed(comparison->ratio, 2);
  if (comparison->limit) text += (comparison->Over() ? " > " : " <= ") + Fixed(*comparison->limit, 1);
  return text;
}

// The counters whose name begins so, with the unit after "per": "2.01/account".
std::string Counter(const Figures& figures, std::string_view kind) {
  for (const auto& [name, value] : figures.counters) {
    if (!name.starts_with(kind)) continue;
    // Two decimals, or two significant digits of what is less than a hundredth.
    char small[32];
    std::snprintf(small, sizeof small, "%.2g", value);
    const std::string text = value >= 0.01 || value == 0 ? Fixed(value, value >= 100 ? 0 : 2) : small;
    return text + "/" + name.substr(kind.size());
  }
  return "";
}

}  // namespace

Run ReadRun(std::string_view json) {
  // Google Benchmark writes NaN where an aggregate divides by zero, which JSON has no word for.
  static const std::regex kNotANumber(R"(:\s*-?(NaN|nan|Infinity|inf)\b)");
  const std::string text = std::regex_replace(std::string(json), kNotANumber, ": null");
  QJsonParseError error;
  const QJsonDocument document =
      QJsonDocument::fromJson(QByteArray(text.data(), static_cast<qsizetype>(text.size())), &error);
  if (!document.isObject())
    throw std::runtime_error("Not a run of the benchmark: " + error.errorString().toStdString() + " at " +
                             std::to_string(error.offset));
  Run run;
  const QJsonObject context = document.object()["context"].toObject();
  if (context.contains("pg_delay_us")) run.delay_us = context["pg_delay_us"].toString().toLong();
  std::map<std::string, Repetitions> repetitions;
  for (const QJsonValue value : document.object()["benchmarks"].toArray()) {
    const QJsonObject benchmark = value.toObject();
    // The aggregates are made again from the repetitions, which a run without any lacks.
    if (benchmark["run_type"].toString() != "iteration" || benchmark["error_occurred"].toBool()) continue;
    Repetitions& of_case = repetitions[CaseName(benchmark["run_name"].toString().toStdString())];
    const QString unit = benchmark["time_unit"].toString();
    of_case.real_ms.push_back(Milliseconds(benchmark["real_time"].toDouble(), unit));
    of_case.cpu_ms.push_back(Milliseconds(benchmark["cpu_time"].toDouble(), unit));
    for (auto field = benchmark.begin(); field != benchmark.end(); ++field) {
      if (IsCounter(field.key()))
        of_case.counters[field.key().toStdString()].push_back(field.value().toDouble());
    }
  }
  for (auto& [name, of_case] : repetitions) {
    Figures& figures = run.cases[name];
    figures.real_ms = Median(of_case.real_ms);
    figures.cpu_ms = Median(of_case.cpu_ms);
    for (auto& [counter, values] : of_case.counters) figures.counters[counter] = Median(values);
  }
  return run;
}

std::vector<SummaryLine> Summarize(const Run& run) {
  std::vector<SummaryLine> lines;
  for (const auto& [name, figures] : run.cases) {
    SummaryLine& line = lines.emplace_back(SummaryLine{.name = name, .figures = figures});
    const Sized sized = SplitSize(name);
    for (const FloorOf& rule : kFloors) {
      if (rule.family != sized.family) continue;
      line.in_cpu_time = rule.in_cpu_time;
      line.floor = Compare(run, figures, WithSize(rule.floor, sized.size), rule.in_cpu_time, rule.limit);
    }
    if (name.starts_with(kServer)) {
      std::optional<double> limit;
      for (const TwinLimit& twin : kTwinLimits) {
        if (twin.name == name) limit = run.delay_us.value_or(0) > 0 ? twin.over_delay : twin.on_socket;
      }
      line.embedded = Compare(run, figures, name.substr(kServer.size()), false, limit);
    }
    if (sized.size == kLarge) {
      std::optional<double> limit;
      if (sized.family.find("Floor/") == std::string::npos) limit = kGrowth;
      for (const auto& [family, own] : kGrowthLimits) {
        if (family == sized.family) limit = own;
      }
      line.growth = Compare(run, figures, WithSize(sized.family, kSmall), line.in_cpu_time, limit);
    }
  }
  return lines;
}

std::string FormatSummary(const std::vector<SummaryLine>& lines) {
  std::vector<std::vector<std::string>> rows = {{"case", "real ms", "cpu ms", "floor", "times floor",
                                                 "times embedded", "growth from 10,000", "statements",
                                                 "round trips", "over"}};
  for (const SummaryLine& line : lines) {
    std::string over;
    for (const auto& [comparison, what] :
         {std::pair{&line.floor, "floor"}, {&line.embedded, "embedded"}, {&line.growth, "growth"}}) {
      if (*comparison && (*comparison)->Over()) over += (over.empty() ? "" : ", ") + std::string(what);
    }
    rows.push_back({line.name, Time(line.figures.real_ms), Time(line.figures.cpu_ms),
                    line.floor ? line.floor->against + (line.in_cpu_time ? " (cpu)" : "") : "",
                    Ratio(line.floor), Ratio(line.embedded), Ratio(line.growth),
                    Counter(line.figures, "statements per "), Counter(line.figures, "round trips per "),
                    over});
  }
  std::vector<std::size_t> widths(rows[0].size(), 0);
  for (const auto& row : rows) {
    for (std::size_t column = 0; column < row.size(); ++column)
      widths[column] = std::max(widths[column], row[column].size());
  }
  std::string table;
  for (const auto& row : rows) {
    std::string text;
    for (std::size_t column = 0; column < row.size(); ++column) {
      // Names to the left, figures to the right.
      const std::string padding(widths[column] - row[column].size(), ' ');
      const bool left = column == 0 || column == 3 || column == row.size() - 1;
      text += (column == 0 ? "" : "  ") + (left ? row[column] + padding : padding + row[column]);
    }
    table += text.substr(0, text.find_last_not_of(' ') + 1) + "\n";
  }
  return table;
}

}  // namespace bench
