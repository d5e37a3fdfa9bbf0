#include "tests/platform/vbscript/fixture.h"

namespace {

using test::ExpectOutputs;
using test::ScriptRig;

// Logs its life; `n` names it.
constexpr TextView kLogged =
    L"Class Logged\nPublic n, link\nSub Class_Initialize: Echo \"i\": End Sub\n"
    L"Private Sub Class_Terminate: Echo \"t\" & n: End Sub\nEnd Class\n";

TEST(Classes, HaveFieldsProceduresAndProperties) {
  const CString account =
      L"Class Account\nPublic Number, Lines(2)\nPrivate kept, holder\n"
      L"Sub Pay(amount): kept = kept + amount: End Sub\n"
      L"Function Twice(n): Twice = 2 * n: End Function\n"
      L"Public Property Get Balance(): Balance = kept: End Property\n"
      L"Public Property Let Balance(value): If value < 0 Then Exit Property\nkept = value: End Property\n"
      L"Property Get Owner: Set Owner = holder: End Property\n"
      L"Property Set Owner(value): Set holder = value: End Property\n"
      L"Sub Double: Balance = Balance * 2: End Sub\n"
      L"Function Fact(n): If n < 2 Then Fact = 1 Else Fact = n * Fact(n - 1)\nEnd Function\n"
      L"Function Self: Set Self = Me: End Function\n"
      L"Sub Count: Me.Number = Me.Number + 1: Number = Number + 1: End Sub\n"
      L"End Class\nSet a = New Account\n";
  ExpectOutputs({
      {account +
           L"a.Number = \"201\": a.Pay 5: a.Pay 7: Echo a.Number & \" \" & a.Balance & \" \" & a.Twice(4)",
       L"201 12 8;"},
      {account + L"a.Balance = 3: a.Balance = -1: a.Double: Echo a.Balance", L"6;"},
      {account + L"Set a.Owner = a: Echo a.Owner Is a: Echo a.Self Is a: Echo a.Fact(5)", L"True;True;120;"},
      {account + L"a.Count: a.Count: Echo a.Number", L"4;"},
      {account + L"a.Lines(1) = 5: Echo a.Lines(1) & UBound(a.Lines)", L"52;"},
      // A field that holds an object gives it its indexes, as a variable does.
      {account +
           L"Set a.Number = NewBox(\"b\"): a.Number.Add 4: a.Number(0) = a.Number(0) + 2: Echo a.Number(0)",
       L"6;"},
      {account + L"a.Number = 1: Echo a.Number(0)", L"!13@18:15"},
      {account + L"Echo TypeName(a) & VarType(a) & IsObject(a)", L"Account9True;"},
      {account + L"Set b = a: Echo (a Is b) & (a Is New Account) & (a Is Nothing)", L"TrueFalseFalse;"},
      {account + L"Set b = NewBox(\"b\"): b.Add a: Echo TypeName(b(0)) & b(0).Twice(2)", L"Account4;"},
      {account + L"With a: .Pay 2: Echo .Balance: End With", L"2;"},
      {account + L"Echo a.kept", L"!438@18:1"},
      {account + L"Set a.Balance = a", L"!438@18:1"},
      {account + L"x = a.Pay", L"!450@18:1"},
      {account + L"x = a", L"!438@18:1"},
      {account + L"a.Missing", L"!438@18:1"},
      {L"Set a = New Missing", L"!506@1:1"},
  });
}

TEST(Classes, PassArgumentsAndErrorsAsProceduresDo) {
  const CString failing =
      L"Class Failing\nSub Divide(n, ByVal m): n = n / m: m = 0: End Sub\nSub Fail\nx = 1 / 0\nEnd Sub\n"
      L"End Class\nSet f = New Failing\n";
  ExpectOutputs({
      {failing + L"a = 6: b = 2: f.Divide a, b: Echo a & b", L"32;"},
      {failing + L"f.Fail", L"!11@4:1"},
      {failing + L"On Error Resume Next\nf.Fail: Echo Err.Number", L"11;"},
  });
}

TEST(Classes, HaveADefaultMember) {
  ExpectOutputs({
      {L"Class D\nPublic Default Function Twice(n): Twice = 2 * n: End Function\nEnd Class\n"
       L"Set d = New D: Echo d(4) & d.Twice(1): Echo VarType(d) & IsObject(d) & IsNumeric(d) & TypeName(d)",
       L"82;9TrueFalseD;"},
      {L"Class N\nPublic Default Property Get Name: Name = \"n\": End Property\nEnd Class\n"
       L"Set n = New N: Echo n & \"!\" & VarType(n)",
       L"n!8;"},
      // Me is assigned through its default member, and cannot be set.
      {L"Class N\nPrivate v\nPublic Default Property Get Name: Name = v: End Property\n"
       L"Public Property Let Name(x): v = x: End Property\nSub Rename: Me = \"m\": End Sub\n"
       L"Sub Replace: Set Me = Nothing: End Sub\nEnd Class\nSet n = New N: n.Rename: Echo n: n.Replace",
       L"m;!501@6:14"},
      {L"Class C\nSub Rename: Me = 1: End Sub\nEnd Class\nSet c = New C: c.Rename", L"!438@2:13"},
      {L"Me = 5", L"!424@1:1"},
      {L"Class D\nPublic Default x\nEnd Class", L"!1002@2:16"},
      {L"Class D\nPublic Default Property Let x(v): End Property\nEnd Class", L"!1058@2:29"},
      {L"Class D\nPublic Default Property Set x(v): End Property\nEnd Class", L"!1058@2:29"},
      {L"Class D\nPrivate Default Function F: End Function\nEnd Class", L"!1057@2:9"},
      {L"Class D\nDefault Function F: End Function\nEnd Class", L"!1057@2:1"},
  });
}

TEST(Classes, StartAndEndWithTheirReferences) {
  const CString logged(kLogged);
  ExpectOutputs({
      {logged + L"Set a = New Logged: a.n = 1: Set b = a: Set a = Nothing: Echo \"x\"\n"
                L"Set b = Nothing: Echo \"y\"",
       L"i;x;t1;y;"},
      {logged + L"Sub S: Set a = New Logged: a.n = 2: End Sub\nS: Echo \"x\"", L"i;t2;x;"},
      {logged + L"Sub S: Set a = New Logged: x = 1 / 0: End Sub\nOn Error Resume Next: S: Echo Err",
       L"i;t;11;"},
      // The end may keep the instance, which then ends without its code.
      {L"Dim kept\nClass K\nPublic n\nSub Class_Terminate: Set kept = Me: Echo \"t\": End Sub\nEnd Class\n"
       L"Set a = New K: a.n = 7: Set a = Nothing: Echo kept.n: Set kept = Nothing: Echo \"x\"",
       L"t;7;x;"},
      {L"Class E\nSub Class_Terminate: x = 1 / 0: End Sub\nEnd Class\nSet a = New E: Set a = Nothing: Echo 1",
       L"1;"},
      // A long chain of instances ends without exhausting the stack.
      {L"Class L\nPublic Next_\nEnd Class\nSet h = Nothing\n"
       L"For i = 1 To 100000: Set n = New L: Set n.Next_ = h: Set h = n: Next\n"
       L"Set n = Nothing: Set h = Nothing: Echo 1",
       L"1;"},
      // Also when each Class_Terminate lets the next go, which nests them until the stack runs short.
      {L"Class L\nPublic Next_\nSub Class_Terminate: Set Next_ = Nothing: End Sub\nEnd Class\nSet h = "
       L"Nothing\n"
       L"For i = 1 To 20000: Set n = New L: Set n.Next_ = h: Set h = n: Next\n"
       L"Set n = Nothing: Set h = Nothing: Echo 1",
       L"1;"},
  });
}

TEST(Classes, EndWithTheScriptUnlessItFailedOrWasInterrupted) {
  ScriptRig rig;
  rig.Run(CString(kLogged) + L"Set a = New Logged: a.n = 1: Set b = New Logged: b.n = 2: Set b.link = a");
  rig.script->Stop();
  EXPECT_EQ(*rig.log, L"i;i;t2;t1;");

  // Instances that hold each other let go of what they hold.
  ScriptRig cycle;
  cycle.Run(CString(kLogged) +
            L"Set a = New Logged: Set a.link = a: Set a.n = NewBox(\"b\"): Set a = Nothing");
  cycle.script->Stop();
  EXPECT_EQ(*cycle.log, L"i;~b;");

  ScriptRig failed;
  failed.Run(CString(kLogged) + L"Set a = New Logged: x = 1 / 0");
  failed.script->Stop();
  EXPECT_EQ(*failed.log, L"i;");

  // A Class_Terminate at the end may be interrupted too, and then the others do not run.
  ScriptRig ending;
  int questions = 0;
  ending.script->SetInterrupt([&] { return ++questions > 2; });
  ending.Run(
      L"Class Endless\nSub Class_Terminate: Echo \"t\": Do: Loop: End Sub\nEnd Class\n"
      L"Set a = New Endless: Set b = New Endless");
  ending.script->Stop();
  EXPECT_EQ(*ending.log, L"t;");

  ScriptRig interrupted;
  interrupted.script->SetInterrupt([] { return true; });
  interrupted.Run(CString(kLogged) + L"Set a = New Logged: Do: Loop");
  interrupted.script->Stop();
  EXPECT_EQ(*interrupted.log, L"i;");
}

TEST(Classes, AreRefusedWhenMalformed) {
  ExpectOutputs({
      {L"Class C\nSub A: End Sub\nFunction A: End Function\nEnd Class", L"!1041@3:10"},
      {L"Class C\nPublic x\nProperty Get x: End Property\nEnd Class", L"!1041@3:14"},
      {L"Class C\nProperty Get P: End Property\nProperty Get P: End Property\nEnd Class", L"!1041@3:14"},
      {L"Class C\nDim x\nx = 1\nEnd Class", L"!1024@3:1"},
      {L"Class C\nSub A\nEnd Class", L"!1002@3:5"},
      {L"Class C\nDim x", L"!1002@2:6"},
      {L"Dim C\nClass C\nEnd Class", L"!1041@2:7"},
      {L"Sub S\nClass C\nEnd Class\nEnd Sub", L"!1024@2:1"},
      {L"Class C\nSub Class_Initialize(a): End Sub\nEnd Class", L"!1053@2:5"},
      {L"Class C\nPrivate Sub Class_Terminate(a, b): End Sub\nEnd Class", L"!1053@2:13"},
      {L"Echo Me", L"!424@1:1"},
  });
}

}  // namespace
