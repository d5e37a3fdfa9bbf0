#pragma once

#include "tests/module/openingbalance/balance_test.h"

namespace test {

// A balance test in which scripts run, with the accounts that they put positions on: 100 and 201 plain,
// 202 a settlement account, 140 a euro account subject to valuation.
class ScriptedBalanceTest : public BalanceTest {
 protected:
  ScriptedBalanceTest();

  // The lines that the script echoes, joined by "; ". Its failure is raised. The script begins with
  // `Set b = CreateObject("Borvalin.QXABilansOtwarcia.1")` and `Set p = b.Pozycje`.
  std::string Run(TextView code);
  // What the script fails with; a script that succeeds gives S_OK.
  _com_error ScriptFailure(TextView code);
  // The lines that each given statement echoes: its value, or the code of its failure as "E80070057".
  std::string Each(TextView setup, std::initializer_list<TextView> statements);

  // The year's batches: "140|document|amount|rate|units|number".
  std::string Batches();
};

}  // namespace test
