-- Finance documents that are settled against each other: cash and bank receipts and payments (17 and 18,
-- 19 and 20), receivables and liabilities (39 and 40), compensations (41 and 42) and settlements between
-- partners (45 and 46). Types 39 and 40 keep the value as issued in nzf_WartoscPierwotna and the value
-- still open in nzf_Wartosc; the others keep their whole value in nzf_Wartosc and what is paid in
-- nzf_Splata. Amounts without "Waluta" are in PLN, the others in nzf_IdWaluty.
CREATE TABLE nz__Finanse (
  nzf_Id int NOT NULL PRIMARY KEY,
  nzf_Typ int NOT NULL,
  nzf_Podtyp int NULL,
  nzf_TypObiektu int NULL,  -- the partner: its registry's object type and its id
  nzf_IdObiektu int NULL,
  nzf_Data datetime NOT NULL,
  nzf_TerminPlatnosci datetime NULL,
  nzf_Wartosc money NOT NULL DEFAULT 0,
  nzf_WartoscWaluta money NOT NULL DEFAULT 0,
  nzf_WartoscPierwotna money NOT NULL DEFAULT 0,
  nzf_WartoscPierwotnaWaluta money NOT NULL DEFAULT 0,
  nzf_Splata money NOT NULL DEFAULT 0,
  nzf_SplataWaluta money NOT NULL DEFAULT 0,
  nzf_IdWaluty TWaluta NOT NULL DEFAULT 'PLN' REFERENCES sl_Waluta (wl_Symbol),
  nzf_Kurs money NOT NULL DEFAULT 1,  -- the PLN of nzf_LiczbaJednostek units of the currency
  nzf_LiczbaJednostek int NOT NULL DEFAULT 1,
  nzf_RodzajKursu int NULL,
  nzf_Numer int NULL,
  nzf_NumerPelny varchar(144) NOT NULL DEFAULT '',
  nzf_Tytulem varchar(144) NULL,
  nzf_Opis varchar(255) NULL,
  nzf_Odebral varchar(255) NULL,
  nzf_IdWystawil int NULL,
  nzf_Wystawil varchar(255) NULL,
  nzf_IdKategorii int NULL,
  nzf_IdKasy int NULL,
  nzf_IdRachunku int NULL,
  nzf_IdRachunkuHist int NULL,
  nzf_IdRachObiekt int NULL,
  nzf_IdRachObiektHist int NULL,
  nzf_Zaliczka bit NULL DEFAULT 0,
  nzf_ObslugaRachunku bit NULL DEFAULT 0,
  nzf_Gotowkowa bit NULL DEFAULT 0,
  nzf_Status int NULL,
  nzf_DataUzgodnienia datetime NULL,
  nzf_NumerWyciagu varchar(50) NULL,
  nzf_Korekta bit NOT NULL DEFAULT 0,
  nzf_TypOdsetek int NULL,
  nzf_StopaOdsetek money NULL,
  nzf_Program int NULL,
  nzf_Zrodlo int NULL,  -- 5: made in an opening balance
  nzf_Transakcja varchar(144) NULL,
  nzf_DataOstatniejSplaty datetime NULL,
  nzf_IdAdresu int NULL,
  nzf_IdHistoriiAdresu int NULL,
  nzf_IdDokumentAuto int NULL,
  nzf_Nota bit NULL DEFAULT 0,
  nzf_Import int NULL,
  nzf_WyslanaHB bit NULL DEFAULT 0,
  nzf_ZUSDeklaracja int NULL,
  nzf_ZUSNrDeklaracji varchar(50) NULL,
  nzf_IdRozliczenia int NULL,
  nzf_MetodaKasowa bit NOT NULL DEFAULT 0
)

-- Which postings a document stands behind. For a position of an opening balance nzd_WartoscBilansowa is
-- what of the document was still open when the year began, in the document's currency.
CREATE TABLE nz_RozDekret (
  nzd_Id int NOT NULL PRIMARY KEY,
  nzd_IdDekretu int NOT NULL REFERENCES dkr_Pozycja (dko_Id) ON DELETE CASCADE,
  nzd_IdRozrachunku int NOT NULL REFERENCES nz__Finanse (nzf_Id) ON DELETE CASCADE,
  nzd_WartoscBilansowa money NULL,
  CONSTRAINT UQ_nz_RozDekret UNIQUE (nzd_IdDekretu, nzd_IdRozrachunku)
)
CREATE INDEX IX_nz_RozDekret_Rozrachunek ON nz_RozDekret (nzd_IdRozrachunku)
GO
