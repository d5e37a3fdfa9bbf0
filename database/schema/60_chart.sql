-- Registries: lists whose elements become analytic accounts.
--   fixed:    kw_Typ 2, built in; kw_Id = kw_IdZrodla = the source kind (1-100)
--   own:      kw_Typ 1; its elements are in pk_KartotekaPozycja
--   filtered: kw_Typ 2, not built in; those elements of the registry kw_IdZrodla that pass its filters
-- Own and filtered registries have ids above 101.
CREATE TABLE pk_Kartoteka (
  kw_Id int NOT NULL PRIMARY KEY,
  kw_Typ int NOT NULL DEFAULT 1,
  kw_Nazwa TNazwa NOT NULL DEFAULT '',
  kw_IdZrodla int NULL REFERENCES pk_Kartoteka (kw_Id),
  kw_DlugoscAnalityki int NULL,
  kw_Wbudowana bit NOT NULL DEFAULT 0,
  kw_Zablokowana bit NOT NULL DEFAULT 0,  -- no longer offered for linking
  -- Three switches with their values, whose meaning depends on the source kind, or else an SQL condition.
  kw_Filtruj1 bit NULL DEFAULT 0,
  kw_Filtr1 int NULL,
  kw_Filtruj2 bit NULL DEFAULT 0,
  kw_Filtr2 int NULL,
  kw_Filtruj3 bit NULL DEFAULT 0,
  kw_Filtr3 int NULL,
  kw_FiltrujSql bit NULL DEFAULT 0,
  kw_FiltrSql varchar(max) NULL
)

CREATE TABLE pk_KartotekaPozycja (
  kwp_Id int NOT NULL PRIMARY KEY,
  kwp_IdKartoteki int NOT NULL REFERENCES pk_Kartoteka (kw_Id),
  kwp_Nazwa TNazwa NOT NULL DEFAULT '',
  kwp_NrAnalityki TAnalityka NULL
)
CREATE INDEX IX_pk_KartotekaPozycja_Kartoteka ON pk_KartotekaPozycja (kwp_IdKartoteki, kwp_NrAnalityki)
CREATE UNIQUE INDEX UQ_pk_KartotekaPozycja_NrAnalityki
  ON pk_KartotekaPozycja (kwp_IdKartoteki, kwp_NrAnalityki) WHERE kwp_NrAnalityki <> ''
GO

-- The chart of accounts, one per fiscal year. An account's parent is the account whose number is its own
-- up to the last dash. Callers rely on ko_Id being the first column.
CREATE TABLE pk_Borvalin (
  ko_Id int NOT NULL PRIMARY KEY,
  ko_IdRokuObrotowego int NOT NULL REFERENCES pd_RokObrotowy (robr_Id),
  ko_Nr TKonto NOT NULL,
  ko_Nazwa TNazwa NOT NULL DEFAULT '',
  ko_NazwaObca1 TNazwa NOT NULL DEFAULT '',
  ko_NazwaObca2 TNazwa NOT NULL DEFAULT '',
  ko_Opis varchar(255) NOT NULL DEFAULT '',
  ko_Poziom int NOT NULL DEFAULT 0,  -- the number of dashes
  ko_JestLisciem bit NOT NULL DEFAULT 1,  -- takes postings: it has no sub-accounts and is not linked
  ko_Bilansowe bit NOT NULL DEFAULT 0,
  ko_Wynikowe bit NOT NULL DEFAULT 0,
  ko_Pozabilansowe bit NOT NULL DEFAULT 0,
  ko_Rozrachunkowe bit NOT NULL DEFAULT 0,
  ko_Walutowe bit NOT NULL DEFAULT 0,
  ko_Waluta TWaluta NULL,
  ko_PodlegaWycenie bit NOT NULL DEFAULT 0,
  ko_IdStawkiVAT int NULL REFERENCES sl_StawkaVAT (vat_Id),
  ko_IdKategorii int NULL REFERENCES sl_KategoriaPozycjiDekretu (kpd_Id),
  ko_KategoriaWymagana bit NULL DEFAULT 0,
  ko_Powiazane bit NOT NULL DEFAULT 0,  -- its sub-accounts are generated from a registry
  ko_Kartotekowe bit NOT NULL DEFAULT 0,  -- it was generated from a registry
  -- The registry of its sub-accounts; on the last generated level, its own.
  ko_IdKartoteki int NULL REFERENCES pk_Kartoteka (kw_Id),
  -- The registry and the element that it stands for. A collective account has no element.
  ko_IdBiezacejKartoteki int NULL REFERENCES pk_Kartoteka (kw_Id),
  ko_IdElementuKartoteki int NULL,
  -- The registries of the whole link, level by level.
  ko_IdKartoteki01 int NULL REFERENCES pk_Kartoteka (kw_Id),
  ko_IdKartoteki02 int NULL REFERENCES pk_Kartoteka (kw_Id),
  ko_IdKartoteki03 int NULL REFERENCES pk_Kartoteka (kw_Id),
  ko_IdKartoteki04 int NULL REFERENCES pk_Kartoteka (kw_Id),
  ko_IdKartoteki05 int NULL REFERENCES pk_Kartoteka (kw_Id),
  -- With whom its settlements are kept: a source kind and an element.
  ko_RozrachObj_Typ int NULL,
  ko_RozrachObj_Id int NULL,
  CONSTRAINT UQ_pk_Borvalin_Nr UNIQUE (ko_IdRokuObrotowego, ko_Nr)
)
CREATE INDEX IX_pk_Borvalin_Element ON pk_Borvalin (ko_IdElementuKartoteki, ko_IdRokuObrotowego, ko_Nr)
CREATE INDEX IX_pk_Borvalin_Powiazane ON pk_Borvalin (ko_Powiazane, ko_JestLisciem, ko_IdRokuObrotowego)
GO

-- A year's parameters. They are copied to the next year by position, all but the first column.
CREATE TABLE pk_Parametry (
  ksp_IdRoku int NOT NULL PRIMARY KEY REFERENCES pd_RokObrotowy (robr_Id) ON DELETE CASCADE,
  -- The special accounts; empty when not set.
  ksp_RozliczanieKosztow TKonto NULL DEFAULT '',
  ksp_RozliczeniaMOkrKosztow TKonto NULL DEFAULT '',
  ksp_DodatnichRoznicKurs TKonto NULL DEFAULT '',
  ksp_UjemnychRoznicKurs TKonto NULL DEFAULT '',
  ksp_PrzychPrzyszlychOkr TKonto NULL DEFAULT '',
  ksp_KorektaZaokraglen TKonto NULL DEFAULT '',
  ksp_NiezrealizowanychDRoznicKurs TKonto NULL DEFAULT '',
  ksp_NiezrealizowanychURoznicKurs TKonto NULL DEFAULT '',
  ksp_KosztyDRoznicKurs TKonto NULL DEFAULT '',
  ksp_KosztyURoznicKurs TKonto NULL DEFAULT '',
  ksp_ZrealDodatnichRoznicKursFin TKonto NULL DEFAULT '',
  ksp_ZrealUjemnychRoznicKursFin TKonto NULL DEFAULT '',
  ksp_NiezrDodatnichRoznicKursFin TKonto NULL DEFAULT '',
  ksp_NiezrUjemnychRoznicKursFin TKonto NULL DEFAULT '',
  -- The analytic numbers of the collective accounts of other suppliers and other customers.
  ksp_RozrachDostDet TAnalityka NULL DEFAULT '',
  ksp_RozrachOdbDet TAnalityka NULL DEFAULT '',
  -- How the accounts of each source kind are named.
  ksp_NKK_Dost int NOT NULL DEFAULT 0,
  ksp_NKK_Odb int NOT NULL DEFAULT 0,
  ksp_NKK_Prac int NOT NULL DEFAULT 0,
  ksp_NKK_Wsp int NOT NULL DEFAULT 0,
  ksp_NKK_US int NOT NULL DEFAULT 0,
  ksp_NKK_ZUS int NOT NULL DEFAULT 0,
  ksp_NKK_InIst int NOT NULL DEFAULT 0,
  ksp_NKK_ST int NOT NULL DEFAULT 0,
  ksp_NKK_WNiP int NOT NULL DEFAULT 0,
  ksp_NKK_Zlecenia int NOT NULL DEFAULT 0,
  ksp_NKK_Pojazdy int NOT NULL DEFAULT 0,
  ksp_NKK_MK int NOT NULL DEFAULT 0,
  ksp_NKK_RB int NOT NULL DEFAULT 0,
  ksp_NKK_Kasa int NOT NULL DEFAULT 0,
  ksp_NKK_Mag int NOT NULL DEFAULT 0,
  ksp_NKK_MPK int NOT NULL DEFAULT 0,
  ksp_NKK_GrTow int NOT NULL DEFAULT 0
)

-- Descriptions of a year's groups, subgroups and synthetic accounts. Rows are inserted by position.
CREATE TABLE pk_KlasyfikacjaKont (
  pkk_Id int NOT NULL PRIMARY KEY,
  pkk_IdRokuObrotowego int NOT NULL REFERENCES pd_RokObrotowy (robr_Id) ON DELETE CASCADE,
  pkk_Typ int NOT NULL,  -- the length of pkk_Nr: 1 group, 2 subgroup, 3 synthetic account
  pkk_Nr varchar(3) NOT NULL,
  pkk_Nazwa TNazwa NULL DEFAULT ''
)
CREATE INDEX IX_pk_KlasyfikacjaKont_Nr ON pk_KlasyfikacjaKont (pkk_IdRokuObrotowego, pkk_Nr)

CREATE TABLE pk_DomyslnaKlasyfikacjaKont (
  pdkk_Nr varchar(3) NOT NULL PRIMARY KEY,
  pdkk_Nazwa TNazwa NOT NULL
)

-- The template chart. A sole proprietor gets rows with kow_DlaJednoosobowej 1 and every other company rows
-- with 0, so an account meant for both stands here twice.
CREATE TABLE pk_Wzorzec (
  kow_Nr TKonto NOT NULL,
  kow_Nazwa TNazwa NOT NULL DEFAULT '',
  kow_Poziom int NOT NULL DEFAULT 0,
  kow_Bilansowe bit NOT NULL DEFAULT 0,
  kow_Wynikowe bit NOT NULL DEFAULT 0,
  kow_PozaBilansowe bit NOT NULL DEFAULT 0,
  kow_Rozrachunkowe bit NOT NULL DEFAULT 0,
  kow_Powiazane bit NOT NULL DEFAULT 0,
  kow_IdKartoteki01 int NULL REFERENCES pk_Kartoteka (kw_Id),
  kow_IdKartoteki02 int NULL REFERENCES pk_Kartoteka (kw_Id),
  kow_IdKartoteki03 int NULL REFERENCES pk_Kartoteka (kw_Id),
  kow_IdKartoteki04 int NULL REFERENCES pk_Kartoteka (kw_Id),
  kow_IdKartoteki05 int NULL REFERENCES pk_Kartoteka (kw_Id),
  kow_IdStawkiVAT int NULL REFERENCES sl_StawkaVAT (vat_Id),
  kow_DlaJednoosobowej bit NOT NULL DEFAULT 0,
  kow_DlaSpCywilnej bit NOT NULL DEFAULT 1,  -- a sole proprietor needs this one too
  kow_DlaSpHandlowej bit NOT NULL DEFAULT 1,
  kow_DlaDzHandlowej bit NOT NULL DEFAULT 1,
  kow_DlaDzUslugowej bit NOT NULL DEFAULT 1,
  kow_DlaDzProdukcyjnej bit NOT NULL DEFAULT 1,
  PRIMARY KEY (kow_Nr, kow_DlaJednoosobowej)
)
GO
