' Enters the opening balance of the current fiscal year: cash in złoty, a euro account with the batch of
' currency that it holds, and a customer's invoice on a settlement account, against the equity. It is
' meant for a year without a balance yet; approving it is the accountant's step in the program.
Option Explicit

Const KontoKasy = "100"
Const KontoWalutowe = "140"  ' in EUR, subject to valuation
Const KontoOdbiorcow = "202"  ' a settlement account
Const KontoKapitalu = "801"
Const FakturaSprzedazy = 39

Dim bilans, pozycje, kasa, waluta, dostawa, odbiorcy, faktura
Set bilans = CreateObject("Borvalin.QXABilansOtwarcia.1")
Set pozycje = bilans.Pozycje

Set kasa = pozycje.Dodaj(KontoKasy)
kasa.KwotaWn = 1000

' The home amount first, then the currency, whose amount sets the rate.
Set waluta = pozycje.Dodaj(KontoWalutowe)
waluta.KwotaWn = 430
waluta.UstawKwoteWnWaluta "EUR", 100
Set dostawa = waluta.Dostawy.Dodaj()
dostawa.Dokument = "WB 12/2024"
dostawa.Kwota = 100
dostawa.Kurs = 4.3
dostawa.LP = 1

' A settlement account's side is the sum of its documents.
Set odbiorcy = pozycje.Dodaj(KontoOdbiorcow)
Set faktura = odbiorcy.FinDokumenty(1).DodajTyp39(FakturaSprzedazy)
faktura.NumerPelny = "FV 118/2024"
faktura.Data = DateSerial(2024, 12, 20)
faktura.TerminPlatnosci = DateSerial(2025, 1, 19)
faktura.WartoscWaluta = 1230

pozycje.Dodaj(KontoKapitalu).KwotaMa = kasa.KwotaWn + waluta.KwotaWn + odbiorcy.KwotaWn
bilans.Zapisz

Dim pozycja
For Each pozycja In pozycje
  WScript.Echo pozycja.Konto, pozycja.KwotaWn, pozycja.KwotaMa
Next
