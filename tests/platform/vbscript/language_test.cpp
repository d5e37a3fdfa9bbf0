#include "tests/platform/vbscript/fixture.h"

namespace {

using test::ExpectOutputs;

TEST(Language, ReadsLinesCommentsAndNames) {
  ExpectOutputs({
      {L"żółw = 1 ' uwaga\r\nREM uwaga\rECHO ŻÓŁW + _ \n 2 : Echo \"a\"\"b\"", L"3;a\"b;"},
      {L"[a b] = 1: opis = 2: step = 3: Echo [a b] &opis & step", L"123;"},
      {L"Echo (1 + 2) * 3: Echo -1: Echo(4): Call Echo(5): Echo (6) & (7)", L"9;-1;4;5;67;"},
      {L"Echo A & B: Const A = -1.5, B = \"x\"", L"-1,5x;"},
      {L"Const A = 1\nA = 2", L"!501@2:1"},
      {L"Option Explicit\nDim a\na = 1\n  b = a", L"!500@4:3"},
      {L"Option Explicit\nSub S\nEcho b\nEnd Sub\nS", L"!500@3:1"},
  });
}

TEST(Language, BranchesAndLoops) {
  ExpectOutputs({
      {L"For i = 1 To 3\nIf i = 1 Then\nEcho 1\nElseIf i = 2 Then\nEcho 2\nElse\nEcho 3\nEnd If\nNext",
       L"1;2;3;"},
      {L"If 0 Then Echo 1: Echo 2 Else Echo 3: Echo 4\nIf Null Then Echo 5\nEcho 6", L"3;4;6;"},
      {L"For i = 1 To 4\nSelect Case i\nCase 1, 3: Echo \"a\"\nCase 2\nCase Else\nEcho i\nEnd Select\nNext",
       L"a;a;4;"},
      {L"For i = 5 To 1 Step -2: Echo i: Next: Echo i: For i = 2 To 1: Echo 0: Next", L"5;3;1;-1;"},
      {L"For i = 32767 To 32768: Echo i: Next", L"32767;32768;"},
      {L"Do While i < 2: i = i + 1: Loop: Do: i = i + 1: Loop Until i > 0: Echo i", L"3;"},
      {L"Do: For i = 1 To 9\nIf i = 2 Then Exit Do\nNext: Echo 0: Loop: Echo i", L"2;"},
      {L"Do: While True: Exit Do: Wend: Echo 0: Loop: Echo 1", L"1;"},
      {L"For Each x In Array(1, 2, 3)\nIf x = 2 Then Exit For\nEcho x\nNext: Echo x", L"1;2;"},
      {L"For Each x In 5: Next", L"!451@1:1"},
  });
}

TEST(Language, CallsProcedures) {
  const CString inc = L"\nSub Inc(n): n = n + 1: End Sub";
  ExpectOutputs({
      {L"Echo F(10)\nFunction F(n)\nF = 1\nIf n < 2 Then Exit Function\nF = F * n * F(n - 1)\nEnd Function",
       L"3628800;"},
      {L"a = 1: Inc a: Inc (a): Call Inc(a): Inc a + 0: Echo a" + inc, L"3;"},
      {L"Dim a(1): Inc a(1): Inc fresh: Echo a(1) & fresh" + inc, L"11;"},
      {L"Sub Pass(a, ByVal b): Inc a: Inc b: End Sub\nx = 1: y = 1: Pass x, y: Echo x & y" + inc, L"21;"},
      {L"Const C = 1: Inc C: Echo C" + inc, L"1;"},
      {L"Dim g, h\nSub S: Dim h: g = 1: h = 2: k = 3: End Sub\nS: Echo g & h & k", L"1;"},
      {L"Function Len(x): Len = 7: End Function\nEcho Len(\"a\")", L"7;"},
      {L"Function F: F = 1: End Function\nEcho F\nSub F: Echo 2: End Sub\nFunction F: F = 3: End Function",
       L"3;"},
      {L"Dim F\nFunction F: End Function", L"!1041@2:10"},
      {L"Function F: End Function\nDim F", L"!1041@2:5"},
      {L"Inc 1, 2" + inc, L"!450@1:1"},
      {L"Unknown 1", L"!35@1:1"},
  });
}

TEST(Language, HasTheRestOfTheLanguagesStatementsAndNames) {
  const CString inc = L"Sub Inc(n): n = n + 1: End Sub\n";
  ExpectOutputs({
      {L"Stop: Echo 1: stop = 2: Echo stop", L"1;2;"},
      {L"Echo RGB(1, 2, 3) & \" \" & RGB(300, 0, 0) & TypeName(RGB(0, 0, 0))", L"197121 255Long;"},
      {L"x = RGB(-1, 0, 0)", L"!5@1:1"},
      {L"Echo ScriptEngine & ScriptEngineMajorVersion & \".\" & ScriptEngineMinorVersion & "
       L"TypeName(ScriptEngineBuildVersion) & vbDatabaseCompare",
       L"VBScript5.8Long2;"},
      {inc + L"a = 1: Call (((Inc))) (a): Echo a: Call (((Inc))) ((a)): Echo a", L"2;2;"},
      {L"Function F(n): F = n * 2: End Function\ny = (F)(4): Echo y & (((F)))(1)", L"82;"},
      {L"Echo &h01or&h02: Echo &h10Xor&h30: hello = \"h\": Echo 1 &hello", L"3;32;1h;"},
      {L"With Nothing: End With: Echo 1", L"1;"},
      {L"Set o = Nothing\nWith o\n.x = 1\nEnd With", L"!424@3:1"},
      {L"Set o = Nothing\no.x = 1", L"!424@2:1"},
  });
}

TEST(Language, KeepsArraysAsValues) {
  ExpectOutputs({
      {L"Dim a(1, 2): a(1, 2) = 5: b = a: b(1, 2) = 6: Echo a(1, 2) & b(1, 2) & UBound(a, 2)", L"562;"},
      {L"Dim a(): ReDim Preserve a(0): a(0) = 1: ReDim Preserve a(2): Echo Join(a, \"-\"): ReDim a(0): Echo "
       L"a(0)",
       L"1--;;"},
      {L"a = Array(Array(1, 2)): a(0)(1) = 3: Echo a(0)(1): a(0) = a: Echo a(0)(0)(1)", L"3;3;"},
      {L"Dim a(1): a(0) = 1: Erase a: Echo UBound(a) & a(0): b = Array(1): Erase b: Echo UBound(b)",
       L"1;!9@1:76"},
      {L"Dim a(1)\nReDim a(2)", L"!10@2:1"},
      {L"ReDim a(1, 1)\nReDim Preserve a(2, 1)", L"!9@2:1"},
      {L"Dim a(1)\na(2) = 1", L"!9@2:1"},
      {L"a = 1\na(0) = 1", L"!13@2:1"},
      {L"a = Array(1, 2)\nSub S(x): a = 0: x = 5: End Sub\nS a(1)", L"!13@3:1"},
      {L"a = Array(1, 2): For Each x In a: ReDim a(0): Echo x: Next", L"1;2;"},
  });
}

TEST(Language, UsesObjects) {
  const CString box = L"Set b = NewBox(\"b\"): b.Add 1: b.Add 2\n";
  ExpectOutputs({
      {box + L"b(0) = 5: b.Self.Item(1) = 6: For Each x In b: Echo x: Next: Echo b(0) + b.Item(1)",
       L"5;6;11;"},
      {box + L"x = b: Echo TypeName(x) & b: Echo b Is b.Self: Echo b Is Nothing", L"Stringb;True;False;"},
      {box + L"With b: .Name = \"c\": Echo .Name: With .Self: Echo .Item(1): End With: End With", L"c;2;"},
      {box + L"n = 2: b.Double n: b.Double (n): Echo n", L"4;"},
      {box + L"Set b(0) = NewBox(\"c\"): b(0).Add 1: b(0)(0) = 7: Echo b(0).Item(0)", L"7;"},
      {box + L"b.Next", L"!438@2:1"},
      {L"Set b = Nothing\nb.Add 1", L"!424@2:1"},
      {L"Set b = 1", L"!424@1:1"},
      {L".Add 1", L"!424@1:1"},
      {L"Set f = CreateObject(\"Scripting.FileSystemObject\")", L"!429@1:1"},
      {L"Echo MsgBox(\"a\", vbYesNo + vbQuestion + vbDefaultButton2, \"t\") = vbNo", L"a/t/4/32/1;True;"},
      {L"Echo InputBox(\"a\", , \"x\"): Echo IsEmpty(InputBox(\"a\"))", L"x;True;"},
  });
}

TEST(Language, ReleasesAnObjectWithItsLastReference) {
  ExpectOutputs({
      {L"Set a = NewBox(\"a\"): Set b = a: Set a = Nothing: Echo 1: b = 0: Echo 2", L"1;~a;2;"},
      {L"NewBox(\"a\").Add 1: Echo 1: With NewBox(\"b\"): Echo 2: End With: Echo 3", L"~a;1;2;~b;3;"},
      {L"Sub S: Set a = NewBox(\"a\"): a.Refuse: End Sub\nOn Error Resume Next: S: Echo 1", L"~a;1;"},
      {L"a = Array(0, NewBox(\"a\")): ReDim Preserve a(0): Echo 1", L"~a;1;"},
      {L"For Each x In Array(NewBox(\"a\")): Next: Echo 1", L"~a;1;"},
  });
}

TEST(Language, HandlesErrors) {
  const CString resume = L"On Error Resume Next\n";
  ExpectOutputs({
      {resume + L"x = 1 / 0: Echo Err & Err.Description: Err.Clear: Echo Err.Number",
       L"11Dzielenie przez zero;0;"},
      {resume + L"NewBox(\"\").Refuse: Echo Hex(Err.Number) & Err.Description",
       L"~;80041169Rok jest zamknięty;"},
      {resume + L"Err.Raise vbObjectError + 1, \"s\", \"d\": Echo Hex(Err) & Err.Source & Err.Description",
       L"80040001sd;"},
      {resume + L"Err.Raise 5, \"Księgi\": Echo Err.Source & \": \" & Err.Description",
       L"Księgi: Nieprawidłowe wywołanie procedury lub nieprawidłowy argument;"},
      {resume + L"Err.Raise: Echo Err & Err.Description",
       L"450Nieprawidłowa liczba argumentów: 'Err.Raise';"},
      {resume + L"Sub S: Err.Raise 5: Echo 1: End Sub\nS: Echo Err", L"5;"},
      {resume + L"For i = 1 To 2: Err.Raise 5: Echo i: Next", L"1;2;"},
      {resume + L"If 1 / 0 Then Echo 1 Else Echo 2", L"1;"},
      {resume + L"Err.Raise 5: On Error GoTo 0: Echo Err\nErr.Raise 1234", L"0;!1234@3:1"},
      {L"Sub S: On Error Resume Next: End Sub\nS\nErr.Raise 5", L"!5@3:1"},
      {L"Function F: On Error Resume Next: x = 1 / 0: Exit Function: End Function\n"
       L"Sub S: On Error Resume Next: x = 1 / 0: End Sub\nF: Echo Err: S: Echo Err",
       L"0;11;"},
      {resume +
           L"Err.Raise 5, \"s\", \"d\", \"pomoc.chm\", 12: Echo Err.HelpFile & Err.HelpContext & Err.Source",
       L"pomoc.chm12s;"},
      {resume +
           L"Err.Raise 5, \"s\", \"d\", \"h\", 3: Err.Raise 6: Echo Err & Err.Source & Err.Description & "
           L"Err.HelpFile & Err.HelpContext",
       L"6sdh3;"},
      {resume + L"x = 1 / 0: Err.Raise 5: Echo Err & Err.Description", L"5Dzielenie przez zero;"},
      {resume + L"Err.Raise 5, , , \"h\", 3: Err.Clear: Echo Err.HelpFile & \"|\" & Err.HelpContext", L"|0;"},
      {resume + L"Err.Raise 5, , , \"h\", 3: On Error GoTo 0: Echo Err.HelpFile & \"|\" & Err.HelpContext",
       L"|0;"},
      {resume + L"Err.HelpContext = 7: Echo Err.HelpContext: Err.Raise 1, 2, 3, 4, 5, 6: Echo Err",
       L"7;450;"},
      {L"If 0 Then\nElseIf 1 / 0 Then\nEnd If", L"!11@2:1"},
      {L"Do\nLoop Until 1 / 0", L"!11@2:6"},
  });
}

TEST(Language, ReportsSyntaxErrorsBeforeAnythingRuns) {
  ExpectOutputs({
      {L"Echo 1\nx = 1 +", L"!1023@2:8"},
      {L"x = \"abc\ny = 1", L"!1033@1:5"},
      {L"x = 1 ? 2", L"!1032@1:7"},
      {L"x = 1 2", L"!1025@1:7"},
      {L"x = 1e999", L"!1031@1:5"},
      {L"x = #2023-02-30#", L"!1031@1:5"},
      {L"If 1 Then\nEcho 1", L"!1002@2:7"},
      {L"Sub S\nEnd Function", L"!1002@2:5"},
      {L"Sub S\nSub T", L"!1024@2:1"},
      {L"Next", L"!1024@1:1"},
      {L"Exit For", L"!1039@1:6"},
      {L"Dim a, A", L"!1041@1:8"},
      {L"Dim a(n)", L"!1026@1:7"},
      {L"Echo(1, 2)", L"!1044@1:7"},
  });
}

}  // namespace
