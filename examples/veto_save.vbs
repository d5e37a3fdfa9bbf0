' Stores a user component that refuses to save an account without a name, and shows it at work. From then on
' it guards every save in the company, in the window too. To remove it:
'   DELETE FROM tv2_Komponent WHERE tv2ks_Id = 1000
Option Explicit

Const ComponentId = 1000
Const AccountKind = 25
Const BeforeSave = "PrzedOtwarciemTransakcjiZapisu"

Dim code
code = "Sub " & BeforeSave & "(action)" & vbLf & _
       "  If Trim(Kontekst.Nazwa) = """" Then action = 2" & vbLf & _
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
           "VALUES (" & ComponentId & ", 'Nazwa konta jest wymagana', " & AccountKind & ")"
  .Execute "INSERT tv2_Skrypt (tv2s_IdKomponentu, tv2s_Strumien) " & _
           "VALUES (" & ComponentId & ", " & StoredForm(code) & ")"
  .Execute "INSERT tv2_Operacja (tv2os_Id, tv2os_IdKomponentu, tv2os_NazwaFunkcji) " & _
           "VALUES (" & ComponentId & ", " & ComponentId & ", '" & BeforeSave & "')"
  .CommitTrans
End With

Dim account
Set account = Kalvero.PlanKont.DodajKonto("996")
On Error Resume Next
account.Zapisz
WScript.Echo Err.Description
WScript.Echo "Konto 996 istnieje:", Kalvero.PlanKont.Istnieje("996")
