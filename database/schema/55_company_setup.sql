-- What a company is set up with at its first start: its phones, payment forms, accounting registers,
-- VAT settlement methods and declarations, the numbering of documents and the parameters of the modules
-- of the family. Each parameter table holds exactly one row.

ALTER TABLE pd__Podmiot ADD
  pd_UrzSkarbowy int NULL REFERENCES is__Instytucja (is_Id),
  pd_IdWlasciciela int NULL REFERENCES pd_Wspolnik (pw_Id)

-- The phones and faxes of an address.
CREATE TABLE tel__Ewid (
  tel_Id int NOT NULL PRIMARY KEY,
  tel_IdAdresu int NOT NULL REFERENCES adr__Ewid (adr_Id) ON DELETE CASCADE,
  tel_Faks bit NOT NULL DEFAULT 0,
  tel_Rodzaj int NOT NULL DEFAULT 1 CHECK (tel_Rodzaj BETWEEN 1 AND 3),  -- 1 business, 2 home, 3 mobile
  tel_Nazwa varchar(50) NOT NULL DEFAULT '',
  tel_Numer varchar(50) NOT NULL,
  tel_Podstawowy bit NOT NULL DEFAULT 0
)
CREATE INDEX IX_tel__Ewid_Adres ON tel__Ewid (tel_IdAdresu)

CREATE TABLE sl_FormaPlatnosci (
  fp_Id int NOT NULL PRIMARY KEY,
  fp_Nazwa varchar(50) NOT NULL UNIQUE,
  fp_Typ int NOT NULL DEFAULT 0,  -- 0 cash, 1 payment card, 2 transfer, 3 set-off, 4 cash on delivery
  fp_Termin int NOT NULL DEFAULT 0 CHECK (fp_Termin >= 0),  -- days to pay
  fp_CentId int NULL REFERENCES kh__Kontrahent (kh_Id)  -- for cards: the settlement centre
)

-- The partial journals into which postings are entered.
CREATE TABLE sl_RejestrKsiegowy (
  rks_Id int NOT NULL PRIMARY KEY,
  rks_Symbol varchar(10) NOT NULL UNIQUE,
  rks_Nazwa varchar(50) NOT NULL DEFAULT '',
  rks_Opis varchar(255) NOT NULL DEFAULT ''
)

-- How VAT is settled from a quarter of a year on: 0 monthly (VAT-7), 1 quarterly (VAT-7K), 2 quarterly
-- (VAT-7D). The entry with id 1 is the first one and stays.
CREATE TABLE vat_MetodaRozl (
  mv_Id int NOT NULL PRIMARY KEY,
  mv_IdPodmiotu int NOT NULL DEFAULT 1 REFERENCES pd__Podmiot (pd_Id),
  mv_Rok int NOT NULL,
  mv_Kwartal int NOT NULL CHECK (mv_Kwartal BETWEEN 1 AND 4),
  mv_Metoda int NOT NULL DEFAULT 0 CHECK (mv_Metoda BETWEEN 0 AND 2),
  CONSTRAINT UQ_vat_MetodaRozl UNIQUE (mv_Rok, mv_Kwartal)
)

-- The same for the recapitulative statements of EU trade: 0 monthly, 1 quarterly.
CREATE TABLE vat_MetodaRozlUE (
  mvu_Id int NOT NULL PRIMARY KEY,
  mvu_IdPodmiotu int NOT NULL DEFAULT 1 REFERENCES pd__Podmiot (pd_Id),
  mvu_Rok int NOT NULL,
  mvu_Kwartal int NOT NULL CHECK (mvu_Kwartal BETWEEN 1 AND 4),
  mvu_Metoda int NOT NULL DEFAULT 0 CHECK (mvu_Metoda BETWEEN 0 AND 1),
  CONSTRAINT UQ_vat_MetodaRozlUE UNIQUE (mvu_Rok, mvu_Kwartal)
)

-- The forms of tax declarations, and the declarations made on them.
CREATE TABLE dekl_Wersja (
  dw_Id int NOT NULL PRIMARY KEY,
  dw_DeklNazwa varchar(20) NOT NULL,  -- such as VAT-7
  dw_Opis varchar(255) NOT NULL DEFAULT ''
)

CREATE TABLE dekl__Ewid (
  de_Id int NOT NULL PRIMARY KEY,
  de_IdPodmiotu int NOT NULL DEFAULT 1 REFERENCES pd__Podmiot (pd_Id),
  de_idWzorca int NOT NULL REFERENCES dekl_Wersja (dw_Id),
  de_Okres varchar(20) NOT NULL DEFAULT '',  -- the period as the declaration names it
  de_OkresOd datetime NULL,
  de_OkresDo datetime NULL
)

-- How the numbers of a type of document are made: the running number, then the parts that are switched on.
CREATE TABLE nr_Parametr (
  np_Typ int NOT NULL PRIMARY KEY,
  np_NrRoz bit NOT NULL DEFAULT 0,  -- an extension
  np_NrSymbolUzyt bit NOT NULL DEFAULT 0,  -- which is the user's identifier
  np_NrSymbolRej bit NOT NULL DEFAULT 0,  -- the symbol of the warehouse or cash desk
  np_NrMiesiac bit NOT NULL DEFAULT 0,
  np_NrRok bit NOT NULL DEFAULT 1,
  np_NrLuka int NOT NULL DEFAULT 0 CHECK (np_NrLuka BETWEEN 0 AND 2)  -- gaps: 0 left, 1 filled within a day, 2 always
)

-- How entries and their items are numbered in the printed journals.
CREATE TABLE dkr_ParametrDziennika (
  dkpd_Id int NOT NULL DEFAULT 1 PRIMARY KEY CHECK (dkpd_Id = 1),
  dkpd_NumerLp int NOT NULL DEFAULT 1,
  dkpd_NumerPozycji int NOT NULL DEFAULT 1
)

-- How postings make and settle the company's receivables and payables.
CREATE TABLE dkr_ParametrRozrachunkow (
  dkrp_Id int NOT NULL DEFAULT 1 PRIMARY KEY CHECK (dkrp_Id = 1),
  dkrp_AutoDodawanieRozr int NOT NULL DEFAULT 0,
  dkrp_AutoNrTransakcji bit NOT NULL DEFAULT 0,  -- the transaction takes the source document's number
  dkrp_DomyslnyTermPlat int NOT NULL DEFAULT 14 CHECK (dkrp_DomyslnyTermPlat >= 0),  -- days
  dkrp_SposobAutoRozliczRozr int NOT NULL DEFAULT 0,
  dkrp_KontrolaKreguKosztow int NOT NULL DEFAULT 0
)

-- The parameters of Kalvero QX itself.
CREATE TABLE kvo_Parametr (
  kvop_Id int NOT NULL DEFAULT 1 PRIMARY KEY CHECK (kvop_Id = 1),
  kvop_BlokadaRozliczRozrWMarloku int NOT NULL DEFAULT 0  -- not 0: the sales program may not settle
)

-- The symbol under which the company exchanges documents with the other programs of the family.
CREATE TABLE kom_Parametr (
  kom_Id int NOT NULL DEFAULT 1 PRIMARY KEY CHECK (kom_Id = 1),
  kom_Symbol varchar(20) NOT NULL DEFAULT ''
)

-- The parameters of finance: whether receivables may be settled by payment card, and with which form.
CREATE TABLE fin_Parametr (
  fin_Id int NOT NULL DEFAULT 1 PRIMARY KEY CHECK (fin_Id = 1),
  fin_Karta bit NOT NULL DEFAULT 0,
  fin_KartaId int NULL REFERENCES sl_FormaPlatnosci (fp_Id)
)
GO
