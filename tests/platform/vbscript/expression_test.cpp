#include "tests/platform/vbscript/fixture.h"

namespace {

using test::ExpectValues;

TEST(Operators, Calculate) {
  ExpectValues({
      {L"1 + 2 * 3 ^ 2 - 7 \\ 2 & 7 Mod 4", L"163"},
      {L"7 / 2 & \" \" & -7 \\ 2 & \" \" & 5.5 Mod 4", L"3,5 -3 2"},
      {L"TypeName(32767 + 1) & TypeName(2147483647 + 1) & TypeName(CCur(1) * 2)", L"LongDoubleCurrency"},
      {L"&HFFFF & &HFFFF& & &O17", L"-16553515"},
      {L"(\"1\" + \"2\") & (\"1\" + 2) & (Empty + 1) & (True + True)", L"1231-2"},
      {L"CCur(\"900000000000000,0001\") + CCur(0.1) * 3", L"900000000000000,3001"},
      {L"#2024-02-28# + 2 & \" \" & #3/1/2024# - #2024-02-01#", L"2024-03-01 29"},
      {L"1 + Null", L"Null"},
      {L"\"a\" & Null", L"a"},
      {L"\"a\" + 1", L"!13"},
      {L"1 Mod 0", L"!11"},
      {L"1e308 * 10", L"!6"},
      {L"CCur(900000000000000) * 2", L"!6"},
      {L"(-8) ^ 0.5", L"!5"},
  });
}

TEST(Operators, CompareAndCombine) {
  ExpectValues({
      {L"Not 1 = 2 And 2 <= 2 Or False", L"True"},
      {L"(6 And 3) & (6 Or 3) & (6 Xor 3) & (Not 0) & (True Imp False) & (False Eqv False)",
       L"275-1FalseTrue"},
      {L"(Null And False) & (Null Or True) & IsNull(Null And True) & IsNull(Null = Null)",
       L"FalseTrueTrueTrue"},
      {L"(\"a\" = \"A\") & (Empty = 0) & (Empty = \"\")", L"FalseTrueTrue"},
      {L"(CStr(10) > 9) & (CInt(10) = \"10\") & (CInt(10) = CStr(10))", L"TrueTrueFalse"},
      {L"#2024-01-02# > \"2023-12-31\"", L"True"},
      {L"(\"true\" <> True) & (\"true\" = True)", L"TrueFalse"},
      {L"(2 => 1) & (1 =< 1) & (1 >< 2) & (1 => 2)", L"TrueTrueTrueFalse"},
      {L"1 Is Nothing", L"!424"},
  });
}

TEST(Functions, Text) {
  ExpectValues({
      {LR"(Len("żółć") & UCase("żó") & Left("abc", 9) & Right("abc", 1) & Mid("abc", 2) & Mid("abc", 9, 1))",
       L"4ŻÓabccbc"},
      {LR"(Trim("  a ") & LTrim(" b ") & RTrim("   ") & String(2, "xy") & StrReverse("ab"))", L"ab xxba"},
      {LR"(InStr("abab", "b") & InStr(3, "abaB", "b", 1) & InStr("a", "z") & InStrRev("abab", "a", 2))",
       L"2401"},
      {LR"(Replace("aXbxc", "x", "--", 1, -1, 1) & Replace("aaa", "a", "b", 2, 1) & Replace("a", "", "b"))",
       L"a--b--cbaa"},
      {LR"(Join(Split("1-2-3", "-", 2), "+") & UBound(Split("")) & Join(Filter(Array("ab", "c"), "b")))",
       L"1+2-3-1ab"},
      {LR"(Asc("ą") & Chr(185) & AscW("ą") & ChrW(261) & StrComp("a", "B") & StrComp("a", "B", 1))",
       L"185ą261ą1-1"},
      {L"Left(Null, 1)", L"Null"},
      {L"Mid(\"a\", 0)", L"!5"},
      {L"Asc(\"\")", L"!5"},
      {L"Len()", L"!450"},
  });
}

TEST(Functions, NumbersAndTypes) {
  ExpectValues({
      {L"Int(-1.5) & Fix(-1.5) & Fix(-0.5) & Int(CCur(-1.5)) & Abs(-2) & Sgn(-3) & Sqr(9)", L"-2-10-22-13"},
      {L"Round(2.5) & CInt(3.5) & \" \" & Round(CCur(1.235), 2)", L"24 1,24"},
      {L"Hex(255) & Hex(-1) & Oct(8) & (Rnd < 1)", L"FFFFFF10True"},
      {L"TypeName(Round(True)) & TypeName(Round(CSng(1.5))) & TypeName(Abs(CSng(-0.5))) & TypeName(-CSng(1))",
       L"BooleanSingleSingleSingle"},
      {L"TypeName(Timer) & TypeName(&h10&) & TypeName(&HFFFFFFFE&) & TypeName(&h8000&) & TypeName(CSng(1) * "
       L"2)",
       L"SingleIntegerIntegerLongSingle"},
      {L"Round(True) & Abs(CSng(-0.5)) & &HFFFFFFFE& & \" \" & TypeName(CSng(1) + 40000)",
       L"True0,5-2 Double"},
      {L"FormatNumber(-1234567.125) & \" \" & FormatNumber(CCur(999.5), 0)", L"-1 234 567,13 1 000"},
      {L"FormatCurrency(5) & FormatPercent(0.256, 1) & FormatNumber(-0.001)", L"5,00 zł25,6%0,00"},
      {LR"(CDbl("1,5") + CDbl("1.5") & CBool("true") & CStr(1 = 2))", L"3TrueFalse"},
      {LR"(IsNumeric("1,5") & IsNumeric("1x") & IsDate("2024-02-30") & IsArray(Array()))",
       L"TrueFalseFalseTrue"},
      {L"TypeName(Nothing) & TypeName(Array()) & VarType(\"\") & IsObject(Nothing)",
       L"NothingVariant()8True"},
      {L"FormatNumber(1.005) & \" \" & FormatNumber(-8.345) & \" \" & FormatNumber(1.0049)",
       L"1,01 -8,35 1,00"},
      {LR"(CCur(FormatNumber(-1234567.5)) & " " & "1 000" * 2 & " " & CLng("&HFF"))", L"-1234567,5 2000 255"},
      {LR"(CCur("0,00025") & " " & CCur("0,00035") & " " & CCur("-0,000251") & " " & CCur("1 000,000050"))",
       L"0,0002 0,0004 -0,0003 1000"},
      {LR"(CBool("#TRUE#") & CBool("#false#") & CBool("true"))", L"TrueFalseTrue"},
      {LR"(IsNumeric("12 345") & IsNumeric("1 2") & IsNumeric("&Hx"))", L"TrueFalseFalse"},
      {L"(Rnd(1) = Rnd(0)) & (Rnd(-1) = Rnd(-1))", L"TrueTrue"},
      {L"CByte(True) & CByte(False) & \" \" & CDate(\"1\") & \" \" & CDate(\"2,5\")",
       L"2550 1899-12-31 1900-01-01 12:00:00"},
      {L"(CSng(0.001 * 0.001) = 0.000001) & (CSng(0.1) = 0.1) & (CDbl(CSng(0.1)) = 0.1) & (CSng(1) < "
       L"1.00000001)",
       L"TrueTrueFalseFalse"},
      {L"CInt(40000)", L"!6"},
      {L"CStr(Null)", L"!94"},
      {L"Sqr(-1)", L"!5"},
      {L"CDate(\"x\")", L"!13"},
  });
}

TEST(Functions, Dates) {
  ExpectValues({
      {L"DateSerial(2024, 3, 0) + TimeSerial(13, 5, 0) & \" \" & TimeSerial(1, 2, 3)",
       L"2024-02-29 13:05:00 01:02:03"},
      {LR"(DateAdd("m", 1, #2023-01-31#) & DateAdd("h", -1, "2024-01-01"))",
       L"2023-02-282023-12-31 23:00:00"},
      {LR"(DateDiff("yyyy", #2023-12-31#, #2024-01-01#) & DateDiff("d", #2024-03-01#, #2024-02-01#))",
       L"1-29"},
      {LR"(DateDiff("ww", #2024-01-06#, #2024-01-07#) & DateDiff("w", #2024-01-06#, #2024-01-07#))", L"10"},
      {LR"(Weekday(#2024-01-07#) & Weekday(#2024-01-07#, vbMonday) & DatePart("q", #2024-04-01#))", L"172"},
      {L"MonthName(10) & WeekdayName(2) & FormatDateTime(#2024-09-01#, vbLongDate)",
       L"październikponiedziałek1 września 2024"},
      {LR"(DatePart("ww", #2021-01-03#, vbMonday, vbFirstFourDays) & DatePart("ww", #2024-12-30#, 2, 2))",
       L"531"},
      {LR"(DatePart("ww", #2024-12-31#) & DatePart("ww", #2022-01-01#) & DatePart("ww", #2022-01-02#))",
       L"5312"},
      {LR"(DatePart("ww", #2024-01-06#, , vbFirstFullWeek) & DatePart("y", #2024-12-31#))", L"53366"},
      {L"Minute(2.02083) & \" \" & Second(2.02083) & \" \" & CDate(45000.999995) & \" \" & "
       L"CDbl(CDate(45000.999995))",
       L"30 0 2023-03-16 45000,999995"},
      {LR"(Day(45000.999995) & Weekday(45000.999995) & DatePart("h", 45000.999995) & Year(#2024-12-31# + 0.999995))",
       L"16502025"},
      {LR"(DateValue(45000.999995) & " " & TimeValue(0.49999999) & " " & FormatDateTime(0.49999999, vbShortTime))",
       L"2023-03-16 12:00:00 12:00"},
      {LR"(DateDiff("d", #2023-03-15#, 45000.999995) & " " & CStr(#2024-12-31 23:59:59# + 0.00000579))",
       L"1 2025-01-01"},
      {L"DateAdd(\"x\", 1, Now)", L"!5"},
      {L"DateAdd(\"ww\", 2000000000, Now)", L"!6"},
  });
}

TEST(Functions, TakeNullAsTheLanguageDoes) {
  // A Null in the value that a function works on is its result; in any other argument it is refused.
  ExpectValues({
      {L"Len(Null)", L"Null"},
      {L"Left(Null, 1)", L"Null"},
      {L"Left(\"a\", Null)", L"!94"},
      {L"Right(Null, 1)", L"Null"},
      {L"Right(\"a\", Null)", L"!94"},
      {L"Mid(Null, 1, 1)", L"Null"},
      {L"Mid(\"a\", Null)", L"!94"},
      {L"Mid(\"a\", 1, Null)", L"!94"},
      {L"Mid(Null, -1, -1)", L"!5"},
      {L"Right(Null, -1)", L"!5"},
      {L"Right(\"test\", Null)", L"!94"},
      {L"IsNull(UCase(Null)) And IsNull(LCase(Null)) And IsNull(Trim(Null)) And IsNull(LTrim(Null))",
       L"True"},
      {L"RTrim(Null)", L"Null"},
      {L"InStr(Null, \"a\")", L"Null"},
      {L"InStr(1, \"a\", Null, 1)", L"Null"},
      {L"InStr(Null, \"a\", \"b\")", L"!94"},
      {L"InStr(1, \"a\", \"b\", Null)", L"!94"},
      {L"InStr(Null, Null, \"b\")", L"!94"},
      {L"InStrRev(\"a\", Null, 1)", L"Null"},
      {L"InStrRev(\"a\", \"b\", Null)", L"!94"},
      {L"InStrRev(Null, \"a\")", L"!94"},
      {L"StrComp(Null, \"a\", 1)", L"Null"},
      {L"StrComp(\"a\", \"b\", Null)", L"!94"},
      {L"String(2, Null)", L"Null"},
      {L"String(Null, \"a\")", L"!94"},
      {L"Space(Null)", L"!94"},
      {L"Replace(Null, \"a\", \"b\")", L"!94"},
      {L"Replace(\"a\", \"a\", Null)", L"!94"},
      {L"StrReverse(Null)", L"!94"},
      {L"Split(Null)", L"!94"},
      {L"Join(Array(\"a\"), Null)", L"!94"},
      {L"Join(Null)", L"!94"},
      {L"Join(Array(1, Null))", L"!13"},
      {L"Filter(Array(\"a\"), Null)", L"!94"},
      {L"Asc(Null)", L"!94"},
      {L"AscW(Null)", L"!94"},
      {L"Chr(Null)", L"!94"},
      {L"ChrW(Null)", L"!94"},

      {L"IsNull(Abs(Null)) And IsNull(Fix(Null)) And IsNull(Int(Null)) And IsNull(Hex(Null))", L"True"},
      {L"Round(Null, 2)", L"Null"},
      {L"Round(1.5, Null)", L"!94"},
      {L"Oct(Null)", L"Null"},
      {L"Sgn(Null)", L"!94"},
      {L"Sqr(Null)", L"!94"},
      {L"Log(Null)", L"!94"},
      {L"Atn(Null)", L"!94"},
      {L"Rnd(Null)", L"!94"},
      {L"FormatNumber(Null)", L"!13"},
      {L"FormatPercent(Null)", L"!13"},
      {L"FormatCurrency(1000, 0, 0, Null)", L"!94"},
      {L"FormatNumber(Null, Null)", L"!94"},
      {L"FormatNumber(1, Null)", L"!94"},
      {L"FormatCurrency(Null)", L"!13"},
      {L"FormatPercent(1, , Null)", L"!94"},

      {L"IsNull(Year(Null)) And IsNull(Month(Null)) And IsNull(Day(Null)) And IsNull(Hour(Null))", L"True"},
      {L"IsNull(Minute(Null)) And IsNull(Second(Null))", L"True"},
      {L"Weekday(Null, 2)", L"Null"},
      {L"Weekday(Now, Null)", L"!94"},
      {L"Weekday(Null, -1)", L"!5"},
      {L"DatePart(\"d\", Null)", L"Null"},
      {L"DatePart(Null, Now)", L"!94"},
      {L"DatePart(\"ww\", Now, Null)", L"!94"},
      {L"DateAdd(\"d\", 1, Null)", L"Null"},
      {L"DateAdd(Null, 1, Now)", L"!94"},
      {L"DateAdd(\"d\", Null, Now)", L"!94"},
      {L"DateDiff(\"d\", Null, Now)", L"Null"},
      {L"DateDiff(\"d\", Now, Null)", L"Null"},
      {L"DateDiff(Null, Now, Now)", L"!94"},
      {L"DateDiff(\"d\", Now, Now, Null)", L"!94"},
      {L"DateSerial(Null, 1, 1)", L"!94"},
      {L"TimeSerial(1, Null, 1)", L"!94"},
      {L"DateValue(Null)", L"!94"},
      {L"TimeValue(Null)", L"!94"},
      {L"MonthName(Null)", L"!94"},
      {L"MonthName(\"a\", Null)", L"!94"},
      {L"WeekdayName(1, Null)", L"!94"},
      {L"FormatDateTime(Null)", L"!13"},
      {L"FormatDateTime(Now, Null)", L"!94"},

      {L"CBool(Null)", L"!94"},
      {L"CByte(Null)", L"!94"},
      {L"CInt(Null)", L"!94"},
      {L"CLng(Null)", L"!94"},
      {L"CSng(Null)", L"!94"},
      {L"CDbl(Null)", L"!94"},
      {L"CCur(Null)", L"!94"},
      {L"CDate(Null)", L"!94"},
      {L"IsNull(Null) & IsEmpty(Null) & IsNumeric(Null) & VarType(Null) & TypeName(Null)",
       L"TrueFalseFalse1Null"},
      {L"UBound(Null)", L"!13"},
      {L"MsgBox(Null)", L"!94"},
      {L"CreateObject(Null)", L"!94"},
  });
}

TEST(Functions, ConversionsAndFormatsRefuseWhatTheLanguageRefuses) {
  test::ExpectOutputs({
      {L"Call CInt(1)", L"!458@1:1"},
      {L"CDate 1", L"!458@1:1"},
      {L"Call CStr(1): Call Len(\"a\"): Echo 1", L"1;"},
      {L"On Error Resume Next: x = FormatNumber(Null): Echo Err & IsEmpty(x)", L"13True;"},
  });
}

TEST(Functions, RandomNumbersFollowTheLanguagesSeeds) {
  test::ExpectOutputs({
      // Without a seed every script gets the same numbers, and Rnd(0) repeats the last one.
      {L"Echo Rnd(0): Echo Rnd: Echo Rnd(0): Echo Rnd(-1): Echo Rnd(0)",
       L"0,01953125;0,7055475;0,7055475;0,224007;0,224007;"},
      // The same seed of Randomize repeats a sequence only after Rnd with a negative argument.
      {L"Rnd -1: Randomize 5: a = Rnd: Rnd -1: Randomize 5: Echo a = Rnd", L"True;"},
      {L"Randomize 5: a = Rnd: Randomize 5: Echo a = Rnd", L"False;"},
      {L"Randomize: a = Rnd: Echo a >= 0 And a < 1", L"True;"},
  });
}

TEST(Constants, AreThoseOfTheLanguage) {
  ExpectValues({
      {L"Asc(vbFormFeed) & Asc(vbVerticalTab) & Asc(vbTab) & Len(vbNullChar & vbNullString)", L"121191"},
      {L"vbDefaultButton4 & \" \" & vbMsgBoxHelpButton & \" \" & vbMsgBoxSetForeground & \" \" & "
       L"vbMsgBoxRight & \" \" & "
       L"vbMsgBoxRtlReading",
       L"768 16384 65536 524288 1048576"},
      {L"Hex(vbBlack) & Hex(vbRed) & \" \" & Hex(vbGreen) & \" \" & Hex(vbYellow) & \" \" & Hex(vbBlue) & \" "
       L"\" & "
       L"Hex(vbMagenta) & \" \" & Hex(vbCyan) & \" \" & Hex(vbWhite)",
       L"0FF FF00 FFFF FF0000 FF00FF FFFF00 FFFFFF"},
      {L"vbDataObject & vbDecimal & vbByte & vbArray & vbUseSystemDayOfWeek & vbFirstFullWeek",
       L"131417819203"},
      {L"TypeName(vbBlack) & TypeName(vbRed) & TypeName(vbMsgBoxHelpButton) & TypeName(vbDefaultButton4)",
       L"LongLongLongInteger"},
  });
}

}  // namespace
