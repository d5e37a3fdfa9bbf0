#pragma once

#include "tests/support/module/test_chart.h"

namespace test {

// A chart test in which scripts run.
class ScriptTest : public ChartTest {
 protected:
  // The tv2ks_Obiekt of accounts.
  static constexpr LONG kAccountComponents = 25;

  ScriptTest() { EnableScripts(); }

  // Needed again after LogIn.
  void EnableScripts();

  // The lines that the script echoes, joined by "; ". Its failure is raised.
  std::string RunScript(TextView code);
  // What the script fails with; a script that succeeds gives S_OK.
  _com_error ScriptFailure(TextView code);

  // These answer the id of the new row. The script gains `Sub Note(text)`, which TakeNotes hears.
  LONG AddComponent(TextView code, LONG object_number = kAccountComponents);
  LONG Bind(LONG component_id, TextView function);
  // A component that is bound to one event, whose procedure has `action` and this body.
  LONG AddHandler(TextView event, TextView body, LONG object_number = kAccountComponents);
  // The notes since the last call, joined by "; ". A rollback does not take them back.
  std::string TakeNotes();
};

}  // namespace test
