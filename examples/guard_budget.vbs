' Stores a user component whose class guards the budget of every account: in the account's window, a budget
' below zero is refused, and the keeper of a budget cannot be cleared. The component gives each account that
' is read an instance of the class as the events of its own fields. To remove it:
'   DELETE FROM tv2_Komponent WHERE tv2ks_Id = 1001
Option Explicit

Const ComponentId = 1001
Const AccountKind = 25
Const AfterLoad = "PoWczytaniuObiektu"

Dim code
code = "Class StraznikBudzetu" & vbLf & _
       "  Public Function PrzedZmianaWartosci(pole, wartosc)" & vbLf & _
       "    Select Case pole" & vbLf & _
       "      Case ""Budzet"": PrzedZmianaWartosci = IsNull(wartosc) Or wartosc >= 0" & vbLf & _
       "      Case ""Opiekun"": PrzedZmianaWartosci = Trim(wartosc & """") <> """"" & vbLf & _
       "      Case Else: PrzedZmianaWartosci = True" & vbLf & _
       "    End Select" & vbLf & _
       "  End Function" & vbLf & _
       "End Class" & vbLf & _
       "Sub " & AfterLoad & "(action)" & vbLf & _
       "  Set Kontekst.ObiektWlasny(""BUDZET"").Zdarzenia = New StraznikBudzetu" & vbLf & _
       "End Sub"

' A stored script as an SQL literal: a header of 16 bytes, then the text in UTF-16.
Function StoredForm(text)
  Dim i, unit
  StoredForm = "0x" & String(32, "0")
  For i = 1 To Len(text)
    unit = Right("000" & Hex(AscW(Mid(text, i, 1))), 4)
    StoredForm = StoredForm & Right(unit, 2) & Left(unit, 2)
  Next
End Function

With Kalvero.Polaczenie
  .BeginTrans
  .Execute "DELETE FROM tv2_Komponent WHERE tv2ks_Id = " & ComponentId
  .Execute "INSERT tv2_Komponent (tv2ks_Id, tv2ks_Nazwa, tv2ks_Obiekt) " & _
           "VALUES (" & ComponentId & ", 'Strażnik budżetu', " & AccountKind & ")"
  .Execute "INSERT tv2_Skrypt (tv2s_IdKomponentu, tv2s_Strumien) " & _
           "VALUES (" & ComponentId & ", " & StoredForm(code) & ")"
  .Execute "INSERT tv2_Operacja (tv2os_Id, tv2os_IdKomponentu, tv2os_NazwaFunkcji) " & _
           "VALUES (" & ComponentId & ", " & ComponentId & ", '" & AfterLoad & "')"
  .CommitTrans
End With

' Reading an account now gives its budget the guard.
WScript.Echo "Opiekun budżetu konta 401:", Kalvero.PlanKont.Konto("401").ObiektWlasny("BUDZET").Wartosc("Opiekun")
