// A script that runs from a window for too long, and the user who stops it.

#include "platform/tessaran/interfaces/erp_service.h"
#include "platform/tessaran/sql.h"
#include "platform/ui/modal_seam.h"
#include "tests/module/scripting/scripted_windows.h"

namespace {

using testing::ElementsAre;

constexpr LONG kOperation = 40;

class InterruptedScriptTest : public test::WindowScriptTest {
 protected:
  // An operation of the chart's window.
  void AddOperation(TextView code, TextView procedure) {
    Bind(AddComponent(code, kModuleComponents), procedure);
    Sql(L"UPDATE tv2_Operacja SET tv2os_IdOperacji = 40");
  }

  HRESULT RunOperation() {
    return com::Demand<IErpService>(service_)->Execute(kOperationScript, kOperation, {}, {});
  }
};

TEST_F(InterruptedScriptTest, PrzerwijStopsAnEndlessScriptAndLeavesNoLockNorTransaction) {
  AddOperation(
      LR"vb(
    Dim konto
    Sub Zapetlaj
      Set konto = Kalvero.PlanKont.Konto("100")
      konto.Nazwa = "Kasa główna"
      Kalvero.Polaczenie.BeginTrans
      On Error Resume Next
      Do : Loop
    End Sub)vb",
      L"Zapetlaj");
  Open();
  int offers = 0;
  ui::TheModalSeam().run_interruptible = [&](CWnd& progress) {
    ++offers;
    EXPECT_EQ(LockCount(), 1);
    EXPECT_TRUE(connection_->InTransaction());
    test::Window(progress).ClickText(L"Przerwij");
  };
  EXPECT_EQ(RunOperation(), E_ABORT);
  EXPECT_EQ(offers, 1);
  EXPECT_THAT(presenter_.TakeTexts(), ElementsAre(L"Wiersz 8: Skrypt został przerwany."));
  EXPECT_EQ(LockCount(), 0);
  EXPECT_FALSE(connection_->InTransaction());
  EXPECT_EQ(FetchAccount(L"100").Get(L"ko_Nazwa"), Variant(L"Kasa"));
}

}  // namespace
