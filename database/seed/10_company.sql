-- The company's own data is given at its first start.
INSERT INTO pd__Podmiot (pd_Id) VALUES (1)

INSERT INTO dd_Parametr (dddp_Id) VALUES (1)
INSERT INTO sy_Parametr (syp_Id) VALUES (1)
INSERT INTO kh_ParametrG (khp_Id) VALUES (1)
INSERT INTO tw_Parametr (twp_Id) VALUES (1)

INSERT INTO pd_Uzytkownik (uz_Id, uz_Identyfikator, uz_Nazwisko, uz_Glowny) VALUES (1, 'Szef', 'Szef', 1)

-- The numbers of rights and features are those of module/api/rights.h.
INSERT INTO pd_Uprawnienie (up_Id, up_Nazwa) VALUES
  (1, 'Podgląd danych'),
  (10, 'Flagowanie'),
  (62, 'Rozrachunki ze wspólnikami'),
  (1440, 'Parametry'),
  (1441, 'Słowniki'),
  (1443, 'Zestawienia'),
  (5021, 'Plan kont - lista'),
  (5022, 'Plan kont - dodawanie kont'),
  (5023, 'Plan kont - poprawianie kont'),
  (5024, 'Plan kont - usuwanie kont'),
  (5025, 'Plan kont - podłączanie kartotek'),
  (5026, 'Plan kont - odłączanie kartotek'),
  (5027, 'Plan kont - parametry roku'),
  (5028, 'Plan kont - klasyfikacja kont'),
  (5041, 'Kartoteki - lista'),
  (5042, 'Kartoteki - dodawanie'),
  (5043, 'Kartoteki - poprawianie'),
  (5044, 'Kartoteki - usuwanie'),
  (5045, 'Kartoteki - blokowanie i odblokowywanie'),
  (5046, 'Kartoteki - elementy'),
  (5111, 'Bilans otwarcia - przenoszenie bilansu zamknięcia'),
  (5112, 'Bilans otwarcia - wprowadzanie'),
  (5113, 'Bilans otwarcia - zatwierdzanie'),
  (5114, 'Bilans otwarcia - korekta'),
  (5115, 'Bilans otwarcia - wydruk'),
  (5116, 'Bilans otwarcia - historia zmian')

INSERT INTO pd_Dostep (dst_Id, dst_Nazwa) VALUES
  (18, 'Uzupełnianie luk w numerach analityk'),
  (28, 'Symbol kontrahenta w nazwach kont'),
  (32, 'Kartoteki powiązane'),
  (38, 'Flagi własne'),
  (58, 'Ustawienia list'),
  (62, 'Rozrachunki ze wspólnikami')

INSERT INTO fl_Grupa (flp_Id, flp_Nazwa) VALUES (25, 'Plan kont'), (26, 'Kartoteki powiązane')

INSERT INTO fl__Flagi (flg_Id, flg_IdGrupy, flg_Numer, flg_Text) VALUES
  (1, 25, 1, 'Do wyjaśnienia'),
  (2, 25, 2, 'Saldo uzgodnione'),
  (3, 25, 3, 'Nie używać'),
  (4, 26, 1, 'Do uzupełnienia'),
  (5, 26, 2, 'Sprawdzona')
GO
