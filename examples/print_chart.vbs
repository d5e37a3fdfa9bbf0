' Prints the chart of accounts of the current fiscal year:
'   ./run script examples/print_chart.vbs
Option Explicit

Dim account
For Each account In Kalvero.PlanKont.Konta("", "ko_Nr")
  WScript.Echo Space(2 * account.Poziom) & account.Numer, account.Nazwa
Next
