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
      {LR"(IsNumeric("12 345") & IsNumeric("1 2") & IsNumeric("&Hx"))", L"TrueFalseFalse"},
      {L"(Rnd(1) = Rnd(0)) & (Rnd(-1) = Rnd(-1))", L"TrueTrue"},
      {L"CInt(40000)", L"!6"},
      {L"CStr(Null)", L"!94"},
      {L"Sqr(-1)", L"!5"},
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
      {L"DateAdd(\"x\", 1, Now)", L"!5"},
      {L"DateAdd(\"ww\", 2000000000, Now)", L"!6"},
  });
}

}  // namespace
