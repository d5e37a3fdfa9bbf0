#include <array>

#include "tests/platform/vbscript/fixture.h"

namespace {

using test::ScriptRig;
using testing::StartsWith;

CString Repeat(TextView text, int count) {
  CString repeated;
  while (count-- > 0) repeated += text;
  return repeated;
}

TEST(Script, CallsPublicProceduresWithReferences) {
  ScriptRig rig;
  rig.Run(
      L"Dim calls\nFunction Veto(action): action = 2: calls = calls + 1: Veto = calls: End Function\n"
      L"Private Sub Hidden: End Sub");
  EXPECT_EQ(rig.script->ParameterCount(L"VETO"), 1u);
  EXPECT_EQ(rig.script->ParameterCount(L"Hidden"), std::nullopt);

  Variant action = 1;
  std::array args{Variant::Reference(action)};
  EXPECT_EQ(rig.script->Call(L"veto", args).ToLong(), 1);
  EXPECT_EQ(action.ToLong(), 2);
  EXPECT_EQ(com::Call(rig.script, L"Veto", {1}).ToLong(), 2);

  DISPID id = 0;
  EXPECT_EQ(rig.script->GetIDsOfNames(L"Hidden", &id), DISP_E_UNKNOWNNAME);
  ASSERT_EQ(rig.script->GetIDsOfNames(L"Veto", &id), S_OK);
  EXPECT_EQ(rig.script->Invoke(id, DISPATCH_METHOD, {}, nullptr), DISP_E_BADPARAMCOUNT);
}

TEST(Script, GivesAnInstanceToTheHostAsAnObjectWhoseMembersAreFoundByName) {
  ScriptRig rig;
  rig.Run(
      L"Class Counter\nPublic Step_\nPrivate n\nPublic Default Function Advance(): n = n + Step_: Advance = "
      L"n: "
      L"End Function\nPrivate Sub Hidden: End Sub\nEnd Class\nFunction Made: Set Made = New Counter: End "
      L"Function");
  const com::Ptr<IDispatch> counter = com::Call(rig.script, L"Made").Query<IDispatch>();
  ASSERT_TRUE(counter);
  com::PutProperty(counter, L"step_", 5);
  EXPECT_EQ(com::Call(counter, L"ADVANCE").ToLong(), 5);
  Variant result;
  EXPECT_EQ(counter->Invoke(DISPID_VALUE, DISPATCH_METHOD, {}, &result), S_OK);
  EXPECT_EQ(result.ToLong(), 10);
  DISPID id = 0;
  EXPECT_EQ(counter->GetIDsOfNames(L"Hidden", &id), DISP_E_UNKNOWNNAME);
  EXPECT_RAISES(com::Call(counter, L"Advance", {1}), DISP_E_BADPARAMCOUNT);

  // The instance outlives its script, whose code it can no longer run.
  rig.script = nullptr;
  EXPECT_RAISES(com::Call(counter, L"Advance"), E_ABORT);
}

TEST(Script, FailureOfAnObjectKeepsItsCodeAndTextAndGainsAPosition) {
  ScriptRig rig;
  rig.Run(L"Sub Save\n  NewBox(\"a\").Refuse\nEnd Sub");
  EXPECT_RAISES(com::Call(rig.script, L"Save"), test::kRefused);
  EXPECT_EQ(com::ErrorText(test::kRefused), L"Rok jest zamknięty");
  ASSERT_TRUE(rig.script->last_error());
  EXPECT_EQ(rig.script->last_error()->line(), 2);
  EXPECT_EQ(rig.script->last_error()->column(), 3);
}

TEST(Script, StopEndsRunningCodeAndReleasesTheGlobals) {
  ScriptRig rig;
  rig.callback = [&] { rig.script->Stop(); };
  EXPECT_THAT(rig.Run(L"On Error Resume Next: Set a = NewBox(\"a\"): Do: Host.Run: Echo 1: Loop"),
              StartsWith(L"~a;!"));
  EXPECT_RAISES(rig.script->Call(L"Echo"), E_ABORT);
}

TEST(Script, AnInterruptStopsEndlessCodeWhateverItsOnErrorSays) {
  for (const CString endless : {L"Do: Loop", L"While 1: Wend", L"For i = 1 To 2 Step 0: x = Len(i): Next"}) {
    ScriptRig rig;
    int questions = 0;
    rig.script->SetInterrupt([&] { return ++questions == 3; });
    EXPECT_THAT(rig.Run(L"On Error Resume Next: Set a = NewBox(\"a\")\n" + endless),
                StartsWith(L"~a;!-2147467260@2:"));
    EXPECT_EQ(questions, 3);
    ASSERT_TRUE(rig.script->last_error());
    EXPECT_EQ(rig.script->last_error()->Description(), L"Skrypt został przerwany.");
    EXPECT_RAISES(rig.script->Call(L"Echo"), E_ABORT);
  }

  ScriptRig patient;
  int questions = 0;
  patient.script->SetInterrupt([&] { return ++questions < 0; });
  EXPECT_EQ(patient.Run(L"For i = 1 To 1000: Next: Echo i"), L"1001;");
  EXPECT_GT(questions, 0);
}

TEST(Script, SurvivesLosingItsLastReferenceWhileRunning) {
  ScriptRig rig;
  rig.callback = [&] { rig.script = nullptr; };
  EXPECT_EQ(rig.Run(L"Set a = NewBox(\"a\"): Host.Run: Echo 1"), L"1;~a;");
}

TEST(Script, RunawayRecursionIsAnError) {
  EXPECT_THAT(ScriptRig().Run(L"Function F(n): F = F(n + 1): End Function: F 0"), StartsWith(L"!28@1:"));
  EXPECT_EQ(ScriptRig().Run(L"Sub S: S: End Sub: On Error Resume Next: S: Echo Err"), L"28;");
  EXPECT_EQ(ScriptRig().Run(L"Function F(n)\nIf n Then F = F(n - 1) + 1\nEnd Function: Echo F(200)"),
            L"200;");

  ScriptRig rig;
  rig.callback = [&] { com::Call(rig.script, L"Again"); };
  EXPECT_THAT(rig.Run(L"Sub Again: Host.Run: End Sub: Again"), StartsWith(L"!28@1:"));
}

TEST(Script, DeeplyNestedSourceIsAnError) {
  constexpr int kDepth = 50'000;
  for (const CString& source :
       {L"x = " + Repeat(L"(", kDepth), L"x = " + Repeat(L"Not ", kDepth), L"x = 1" + Repeat(L"+1", kDepth),
        L"x" + Repeat(L".a", kDepth), Repeat(L"Do:", kDepth)}) {
    EXPECT_THAT(ScriptRig().Run(source), StartsWith(L"!28@1:")) << source.substr(0, 12);
  }
}

TEST(Script, RunawayDataIsAnError) {
  test::ExpectOutputs({
      {L"Do\na = Array(a, a)\nLoop", L"!7@2:1"},
      {L"Dim a(0): Do\na(0) = a\nLoop", L"!7@2:1"},
      {L"x = Space(2000000000)", L"!14@1:1"},
      {L"Dim a(2000000000, 2000000000)", L"!7@1:5"},
  });
}

TEST(Script, DamagedSourceIsAnErrorOrRuns) {
  const CString source =
      L"Dim a(2): Const C = &H1F\nFunction F(ByVal x)\nWith NewBox(\"a\"): .Add #2024-01-01#: End With\n"
      L"Select Case x\nCase 1: F = a(1)\nEnd Select\nEnd Function\nFor Each y In a: If F(1.5) Then Echo "
      L"y\nNext";
  const CString with_class =
      L"Class C\nPublic n, a(1)\nPrivate Sub Class_Terminate: Echo n: End Sub\n"
      L"Public Default Property Get V(i): V = a(i): End Property\nProperty Let V(i, x): a(i) = x: End "
      L"Property\n"
      L"End Class\nSet o = New C: o(1) = 5: o.n = o(1): Set o = Nothing";
  for (const CString& each : {source, with_class}) {
    for (std::size_t i = 0; i < each.size(); ++i) {
      EXPECT_NO_THROW(ScriptRig().Run(each.substr(0, i)));
      EXPECT_NO_THROW(ScriptRig().Run(CString(each).erase(i, 1)));
    }
  }
}

}  // namespace
