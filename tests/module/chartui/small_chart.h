#pragma once

#include <gmock/gmock.h>

#include "module/api/class_ids.h"
#include "platform/com/activation/classes.h"
#include "tests/support/module/test_chart.h"
#include "tests/support/ui/grid.h"
#include "tests/support/ui/user.h"

namespace test {

// A user at a small chart: 100 Kasa; 401 with 401-01 and 401-02; 900.
class SmallChartTest : public ChartTest {
 protected:
  SmallChartTest() {
    AddAccount(L"100", {{L"ko_Nazwa", L"Kasa"}});
    AddAccount(L"401", {{L"ko_Nazwa", L"Zużycie"}, {L"ko_Bilansowe", false}, {L"ko_Wynikowe", true}});
    AddAccount(L"401-01", {{L"ko_Nazwa", L"Materiały"}});
    AddAccount(L"401-02", {{L"ko_Nazwa", L"Energia"}});
    AddAccount(L"900", {{L"ko_Nazwa", L"Obce"}, {L"ko_Bilansowe", false}, {L"ko_Pozabilansowe", true}});
  }

  User user_;
};

}  // namespace test
