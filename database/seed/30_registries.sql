-- One fixed registry for each source kind, with the kind's length of analytic numbers.
INSERT INTO pk_Kartoteka (kw_Id, kw_IdZrodla, kw_Typ, kw_Wbudowana, kw_DlugoscAnalityki, kw_Nazwa) VALUES
  (1, 1, 2, 1, 5, 'Dostawcy'),
  (2, 2, 2, 1, 5, 'Odbiorcy'),
  (3, 3, 2, 1, 5, 'Pracownicy'),
  (4, 4, 2, 1, 3, 'Wspólnicy'),
  (5, 5, 2, 1, 3, 'Urzędy skarbowe'),
  (6, 6, 2, 1, 3, 'Oddziały ZUS'),
  (7, 7, 2, 1, 5, 'Środki trwałe'),
  (8, 8, 2, 1, 5, 'Wartości niematerialne i prawne'),
  (9, 9, 2, 1, 3, 'Inne instytucje'),
  (10, 10, 2, 1, 5, 'Zlecenia'),
  (11, 11, 2, 1, 5, 'Pojazdy'),
  (12, 12, 2, 1, 5, 'Międzyokresowe koszty'),
  (96, 96, 2, 1, 3, 'Rachunki podmiotu'),
  (97, 97, 2, 1, 3, 'Kasy gotówkowe'),
  (98, 98, 2, 1, 3, 'Magazyny'),
  (99, 99, 2, 1, 5, 'Miejsca powstawania kosztów'),
  (100, 100, 2, 1, 3, 'Grupy towarowe')

-- Ids up to 101 are kept for source kinds.
INSERT INTO drv_Identyfikator (drvi_Tabela, drvi_Ostatni) VALUES ('pk_Kartoteka', 101)
GO
