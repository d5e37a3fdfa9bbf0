-- User-defined objects: tabs of typed fields that an administrator defines and attaches to a type of object.
-- Each definition keeps its values in a table of its own, which the administrator creates beside it with the
-- columns fo_ObiektGlownyId and fo_ObiektGlownyTyp that tie a row to its host (see docs/userobjects.md).

-- The names of the types of object, as the own-fields grid shows them.
CREATE TABLE qx__Obiekt (
  qxo_Id int NOT NULL PRIMARY KEY,  -- the type number, such as -138 for an account
  qxo_Nazwa varchar(50) NOT NULL
)

-- Formats by which numbers of objects are made: a pattern in which "%n" stands for the next number.
CREATE TABLE sl_FormatNumeracji (
  fn_Id int NOT NULL PRIMARY KEY,
  fn_TypNumeracji int NOT NULL DEFAULT 0,  -- the kind of objects that the format numbers
  fn_Nazwa varchar(50) NOT NULL,
  fn_Wzorzec varchar(50) NOT NULL DEFAULT '%n',
  fn_Numer int NOT NULL DEFAULT 0  -- the last number given
)

-- Dictionaries that users keep, and their entries.
CREATE TABLE sl_Slownik (
  sl_Id int NOT NULL PRIMARY KEY,
  sl_Nazwa varchar(50) NOT NULL UNIQUE
)

CREATE TABLE sl_SlownikPozycja (
  slp_Id int NOT NULL PRIMARY KEY,
  slp_IdSlownika int NOT NULL REFERENCES sl_Slownik (sl_Id) ON DELETE CASCADE,
  slp_Nazwa varchar(100) NOT NULL,
  CONSTRAINT UQ_sl_SlownikPozycja_Nazwa UNIQUE (slp_IdSlownika, slp_Nazwa)
)

-- What the look-up fields name besides contractors, employees and accounts: goods and documents.
CREATE TABLE tw__Towar (
  tw_Id int NOT NULL PRIMARY KEY,
  tw_Symbol TSymbol NOT NULL DEFAULT '',
  tw_Nazwa varchar(200) NOT NULL DEFAULT ''
)

CREATE TABLE dok__Dokument (
  dok_Id int NOT NULL PRIMARY KEY,
  dok_NrPelny varchar(50) NOT NULL DEFAULT '',
  dok_DataWyst datetime NULL
)

CREATE TABLE fo_ObiektDefinicja (
  fod_Id int NOT NULL PRIMARY KEY,
  fod_IdModulu int NULL,  -- the module window whose components serve the definition's objects
  fod_Identyfikator varchar(50) NULL,  -- names the definition in the keys of grid layouts and in position grids
  fod_Nazwa varchar(100) NOT NULL DEFAULT '',
  fod_Tabela varchar(128) NOT NULL DEFAULT '',  -- the table of the values
  fod_KolumnaId varchar(128) NOT NULL DEFAULT '',  -- its key
  fod_ZrodloKomunikatu varchar(128) NOT NULL DEFAULT '',  -- a view whose text a link shows after it ran
  fod_TypNumeracji int NOT NULL DEFAULT 0,  -- the kind of numbering formats that number fields offer
  fod_IdFormatuNumeracji int NULL REFERENCES sl_FormatNumeracji (fn_Id),  -- numbers the objects
  fod_PomijajPuste bit NOT NULL DEFAULT 1  -- a new host whose values are all empty gets no row of values
)

CREATE TABLE fo_ZakladkaWlasnaPowiazanie (
  fozp_ObiektTyp int NOT NULL,
  fozp_ObiektTypEx int NOT NULL DEFAULT 0,
  fozp_IdDefinicji int NOT NULL REFERENCES fo_ObiektDefinicja (fod_Id) ON DELETE CASCADE,
  PRIMARY KEY (fozp_ObiektTyp, fozp_ObiektTypEx, fozp_IdDefinicji)
)

CREATE TABLE fo_Zakladka (
  foz_Id int NOT NULL PRIMARY KEY,
  foz_IdDefinicji int NOT NULL REFERENCES fo_ObiektDefinicja (fod_Id) ON DELETE CASCADE,
  foz_Nazwa varchar(50) NOT NULL,
  foz_Kolejnosc int NOT NULL DEFAULT 0
)

-- One field of a tab. Flags are true only when they are 1; texts that are NULL leave the field as it starts.
CREATE TABLE fo_Pole (
  fop_Id int NOT NULL PRIMARY KEY,
  fop_IdZakladki int NOT NULL REFERENCES fo_Zakladka (foz_Id) ON DELETE CASCADE,
  fop_Kolejnosc int NOT NULL DEFAULT 0,
  -- 0 text, 1 whole number, 2 amount, 3 date, 4 choice, 5 label, 6 empty place, 7 check box, 8 link or button,
  -- 9 number from a format, 10 contractor, 11 goods, 12 account, 13 employee, 14 list grid, 15 editable grid,
  -- 16 grid of positions, 17 editable grid of positions, 18 document, 19 dictionary, 20 staff member
  fop_Typ int NOT NULL,
  fop_Nazwa varchar(50) NOT NULL,  -- the SQL of other fields names the field by it, in braces
  fop_NazwaOkno varchar(100) NOT NULL DEFAULT '',
  fop_NazwaGrid varchar(100) NOT NULL DEFAULT '',
  fop_Kolumna varchar(128) NULL,  -- the column of the value table; fields without a value have none
  fop_KolumnaParametr varchar(128) NULL,
  fop_Wymagane bit NOT NULL DEFAULT 0,
  fop_Unikalne bit NOT NULL DEFAULT 0,
  fop_WidocznoscZakladka bit NOT NULL DEFAULT 1,
  fop_WidocznoscModul int NOT NULL DEFAULT 1,
  fop_WidocznoscParametr bit NOT NULL DEFAULT 0,
  fop_Szeroka bit NOT NULL DEFAULT 0,
  fop_Wiersze int NOT NULL DEFAULT 1,
  fop_Rozmiar int NULL,
  fop_TylkoDoOdczytu bit NOT NULL DEFAULT 0,
  fop_WyliczanieSql varchar(max) NULL,  -- computes the value; "select " is put before a bare expression
  fop_WyliczanieSqlZdarzenie int NULL,  -- also recompute on these events: 16 and 32 loaded, 64 position chosen
  fop_Tekst varchar(max) NULL,  -- of a label
  fop_Sql varchar(max) NULL,  -- the choices, rows or link; "{filtr}" stands for the condition
  fop_WarunekSql varchar(max) NULL,
  fop_SlownikId int NULL REFERENCES sl_Slownik (sl_Id),
  fop_PozycjaIdent varchar(50) NULL,  -- the definition of the positions of a grid of positions
  fop_LinkJakoPrzycisk bit NULL,
  fop_GridCfg varchar(50) NULL,  -- the name under which a grid keeps its layout
  fop_Podsumowanie bit NULL,
  fop_GridTableInfo varbinary(max) NULL,
  fop_GridListInfo varbinary(max) NULL,
  fop_GridColumnsInfo varbinary(max) NULL,
  fop_GridColumnsVisibility varbinary(max) NULL
)
CREATE INDEX IX_fo_Pole_Zakladka ON fo_Pole (fop_IdZakladki)
GO
