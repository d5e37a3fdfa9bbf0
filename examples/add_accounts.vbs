' Adds a synthetic account with two sub-accounts: all of them, or none when one is refused.
Option Explicit

Const OffBalance = 4

Sub AddAccount(number, name)
  If Kalvero.PlanKont.Istnieje(number) Then
    WScript.Echo "Konto " & number & " już istnieje."
    Exit Sub
  End If

  Dim account
  Set account = Kalvero.PlanKont.DodajKonto(number)
  account.Nazwa = name
  ' A sub-account takes its type from its parent.
  If account.Poziom = 0 Then account.Typ = OffBalance
  account.Zapisz
  WScript.Echo "Dodano konto " & number & "."
End Sub

' An error ends the script and rolls its transaction back.
Kalvero.Polaczenie.BeginTrans
AddAccount "995", "Zabezpieczenia"
AddAccount "995-01", "Gwarancje bankowe"
AddAccount "995-02", "Weksle"
Kalvero.Polaczenie.CommitTrans
