#pragma once

#include <optional>
#include <vector>

#include "app/commands/startup.h"
#include "bench/engines.h"

namespace bench {

// The program, with its real module, at work in a company of its own that has one open year without accounts.
// Only one may exist at a time.
class Company {
 public:
  explicit Company(Engine engine = Engine::kEmbedded);

  // Ends the program's work in the company, which stays, and starts it again, as a workstation opens the
  // company after its first start.
  void Close() { program_.reset(); }
  void Open();

  IFlgInstance* instance() { return program_->host().instance(); }
  _ConnectionPtr connection() { return ActiveConnection(instance()); }
  LONG year() const { return year_; }
  const Place& place() const { return place_; }
  // The embedded engine's file.
  std::filesystem::path file() const { return place_.directory() / "bench.db"; }

  // Answers the id of the new year.
  LONG AddYear(int year);
  // Makes the year the one that the program works in.
  void SelectYear(LONG year_id) { program_->host().SelectFiscalYear(year_id); }
  // A balance account of the first year, made through its data object. Answers its id.
  LONG AddAccount(TextView number);
  // An account of the year as the chart window's add command makes it: synthetic without a parent, else on
  // the level below the parent's. Answers its id.
  LONG AddAccountAsWindow(LONG year_id, LONG parent_id, TextView number);
  // Customers with analytic numbers, written straight into their tables.
  void AddCustomers(LONG count);
  // Links the customers under the account, as a settlement account.
  void LinkCustomers(LONG account_id);
  // An own registry of as many elements, written straight into its tables. Answers its id.
  LONG AddRegistry(LONG elements);
  // Links the registries under the account, one level each.
  void LinkRegistries(LONG account_id, const std::vector<LONG>& registries);

 private:
  class Silence : public app::Presenter {
    void ShowMessage(const app::Message& message) override { throw _com_error(E_FAIL, message.text); }
    void Log(TextView) override {}
  };

  test::TempFolder folder_;
  Place place_;
  Silence presenter_;
  std::optional<app::StartedProgram> program_;
  LONG year_ = 0;
};

// T-SQL that declares @Cyfry with the ten digits and @Konta with the numbers n from 1 to the statement's
// first argument (at most 100 000) and the analytic accounts nr under 240 that they stand for: 240-00001 and
// on. The statements that follow it fill their rows from them.
extern const TextView kSettlementAccounts;

}  // namespace bench
