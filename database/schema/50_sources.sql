-- The elements of the fixed registries. Each table has its id first and a column for the analytic number,
-- which is NULL or empty until one is given. Whatever an account's name is made of is never NULL, and the
-- pieces together fit TNazwa.

-- Names and tax numbers of contractors, employees, institutions and partners.
CREATE TABLE adr__Ewid (
  adr_Id int NOT NULL PRIMARY KEY,
  adr_IdObiektu int NOT NULL,
  adr_TypAdresu int NOT NULL,  -- whose it is: 1 contractor, 2 the company, 3 employee, 5 institution, 6 partner
  adr_Nazwa varchar(200) NOT NULL DEFAULT '',
  adr_NazwaPelna varchar(255) NOT NULL DEFAULT '',
  adr_Symbol TSymbol NOT NULL DEFAULT '',
  adr_NIP varchar(20) NOT NULL DEFAULT '',
  adr_Ulica varchar(60) NOT NULL DEFAULT '',
  adr_NrDomu varchar(10) NOT NULL DEFAULT '',
  adr_NrLokalu varchar(10) NOT NULL DEFAULT '',
  adr_Kod varchar(8) NOT NULL DEFAULT '',  -- the postal code
  adr_Miejscowosc varchar(40) NOT NULL DEFAULT '',
  adr_Poczta varchar(40) NOT NULL DEFAULT '',
  adr_Skrytka varchar(10) NOT NULL DEFAULT '',
  adr_IdGminy int NULL REFERENCES sl_Gmina (gm_Id),
  adr_IdWojewodztwo int NULL REFERENCES sl_Wojewodztwo (woj_Id),
  adr_IdPanstwo int NULL REFERENCES sl_Panstwo (pa_Id),
  CONSTRAINT UQ_adr__Ewid_Obiekt UNIQUE (adr_IdObiektu, adr_TypAdresu)
)

CREATE TABLE kh__Kontrahent (
  kh_Id int NOT NULL PRIMARY KEY,
  kh_Rodzaj int NOT NULL DEFAULT 0,  -- 0 supplier and customer, 1 supplier, 2 customer
  kh_Symbol TSymbol NOT NULL DEFAULT '',
  kh_CentrumAut bit NOT NULL DEFAULT 0,  -- a centre that settles payments by card
  kh_Uwagi varchar(1000) NOT NULL DEFAULT '',
  kh_Jednorazowy bit NOT NULL DEFAULT 0,  -- a one-time contractor gets no accounts
  kh_IdGrupa int NULL REFERENCES sl_GrupaKh (grk_Id),
  kh_NrAnalitykaD TAnalityka NULL,  -- as a supplier
  kh_NrAnalitykaO TAnalityka NULL,  -- as a customer
  kh_Pole1 varchar(50) NULL DEFAULT '',
  kh_Pole2 varchar(50) NULL DEFAULT '',
  kh_Pole3 varchar(50) NULL DEFAULT '',
  kh_Pole4 varchar(50) NULL DEFAULT '',
  kh_Pole5 varchar(50) NULL DEFAULT '',
  kh_Pole6 varchar(50) NULL DEFAULT '',
  kh_Pole7 varchar(50) NULL DEFAULT '',
  kh_Pole8 varchar(50) NULL DEFAULT ''
)
CREATE INDEX IX_kh__Kontrahent_NrAnalitykaD ON kh__Kontrahent (kh_NrAnalitykaD)
CREATE INDEX IX_kh__Kontrahent_NrAnalitykaO ON kh__Kontrahent (kh_NrAnalitykaO)

CREATE TABLE kh_CechaKh (
  ck_IdKhnt int NOT NULL REFERENCES kh__Kontrahent (kh_Id) ON DELETE CASCADE,
  ck_IdCecha int NOT NULL REFERENCES sl_CechaKh (ckh_Id),
  PRIMARY KEY (ck_IdKhnt, ck_IdCecha)
)

CREATE TABLE pr_Pracownik (
  pr_Id int NOT NULL PRIMARY KEY,
  pr_Imie varchar(50) NOT NULL DEFAULT '',
  pr_Nazwisko varchar(100) NOT NULL DEFAULT '',
  pr_Pesel varchar(11) NOT NULL DEFAULT '',
  pr_DataUrodzenia datetime NULL,
  pr_IdGrupy int NULL REFERENCES sl_GrupaPrac (grp_Id),
  pr_NrAnalityki TAnalityka NULL
)
CREATE INDEX IX_pr_Pracownik_NrAnalityki ON pr_Pracownik (pr_NrAnalityki)

CREATE TABLE pr_CechaPr (
  cp_IdPrac int NOT NULL REFERENCES pr_Pracownik (pr_Id) ON DELETE CASCADE,
  cp_IdCecha int NOT NULL REFERENCES sl_CechaPr (cpr_Id),
  PRIMARY KEY (cp_IdPrac, cp_IdCecha)
)

CREATE TABLE pd_Wspolnik (
  pw_Id int NOT NULL PRIMARY KEY,
  pw_Imie varchar(50) NOT NULL DEFAULT '',
  pw_Nazwisko varchar(100) NOT NULL DEFAULT '',
  pw_PESEL varchar(11) NOT NULL DEFAULT '',
  pw_DataUrodzenia datetime NULL,
  pw_NrAnalityka TAnalityka NULL
)

CREATE TABLE is__Instytucja (
  is_Id int NOT NULL PRIMARY KEY,
  is_Rodzaj int NOT NULL DEFAULT 3,  -- 1 tax office, 2 social-insurance office, 3 other
  is_NrAnalityka TAnalityka NULL
)

CREATE TABLE st_SrodekTrwaly (
  st_Id int NOT NULL PRIMARY KEY,
  st_Typ int NOT NULL DEFAULT 0,  -- 0 fixed asset, 1 intangible asset
  st_Nazwa varchar(200) NOT NULL DEFAULT '',
  st_NrInw varchar(50) NOT NULL DEFAULT '',
  st_IdKST int NULL REFERENCES st_KST (stk_Id),
  st_IdKST2016 int NULL REFERENCES st_KST2016 (stk_Id),  -- holds over st_IdKST
  st_TypWNiP int NULL,  -- 0 development costs, 1 goodwill, 2 other, 3 advances
  st_NrAnalityka TAnalityka NULL
)
CREATE INDEX IX_st_SrodekTrwaly_NrAnalityka ON st_SrodekTrwaly (st_NrAnalityka)

CREATE TABLE zlp__Zlecenie (
  zlpz_Id int NOT NULL PRIMARY KEY,
  zlpz_Nazwa TNazwa NOT NULL DEFAULT '',
  zlpz_Analityka TAnalityka NULL
)
CREATE INDEX IX_zlp__Zlecenie_Analityka ON zlp__Zlecenie (zlpz_Analityka)

CREATE TABLE poj_Pojazd (
  poj_Id int NOT NULL PRIMARY KEY,
  poj_Marka varchar(100) NOT NULL DEFAULT '',
  poj_NrRej varchar(20) NOT NULL DEFAULT '',
  poj_Typ int NOT NULL DEFAULT 1,  -- the engine: 0 below 900 cm3, 1 above
  poj_UzywanyJako int NOT NULL DEFAULT 0,  -- 0 the company's, 1 an employee's, 2 a partner's
  poj_Wlasciciel varchar(200) NOT NULL DEFAULT '',
  poj_NrAnalityka TAnalityka NULL
)

-- Prepaid costs.
CREATE TABLE mk_Koszt (
  mk_Id int NOT NULL PRIMARY KEY,
  mk_Nazwa varchar(200) NOT NULL DEFAULT '',
  mk_Numer varchar(50) NOT NULL DEFAULT '',
  mk_Status int NOT NULL DEFAULT 0,  -- only those with 0 belong to the registry
  mk_NrAnalityka TAnalityka NULL
)

CREATE TABLE rb__RachBankowy (
  rb_Id int NOT NULL PRIMARY KEY,
  rb_TypObiektu int NOT NULL DEFAULT 0,  -- 0 the company's own account
  rb_Status char(1) NOT NULL DEFAULT 'N',  -- 'N' in use
  rb_Nazwa varchar(200) NOT NULL DEFAULT '',
  rb_Numer varchar(50) NOT NULL DEFAULT '',
  rb_IBAN bit NOT NULL DEFAULT 1,  -- the number is written as an IBAN
  rb_Bank varchar(255) NOT NULL DEFAULT '',
  rb_IdWaluty TWaluta NOT NULL DEFAULT 'PLN' REFERENCES sl_Waluta (wl_Symbol),
  rb_StanPoczatkowy money NOT NULL DEFAULT 0,
  rb_Podstawowy bit NOT NULL DEFAULT 0,  -- the company's main account, which every company has
  rb_Analityka TAnalityka NULL,
  CONSTRAINT CK_rb__RachBankowy_Podstawowy CHECK (rb_Podstawowy = 0 OR rb_TypObiektu = 0)
)
CREATE UNIQUE INDEX UQ_rb__RachBankowy_Podstawowy ON rb__RachBankowy (rb_Podstawowy) WHERE rb_Podstawowy = 1

CREATE TABLE dks_Kasa (
  ks_Id int NOT NULL PRIMARY KEY,
  ks_Symbol TSymbol NOT NULL DEFAULT '',
  ks_Nazwa TNazwa NOT NULL DEFAULT '',
  ks_Wielowalutowa bit NOT NULL DEFAULT 0,
  ks_Waluta TWaluta NOT NULL DEFAULT 'PLN' REFERENCES sl_Waluta (wl_Symbol),
  ks_Analityka TAnalityka NULL
)

CREATE TABLE sl_Magazyn (
  mag_Id int NOT NULL PRIMARY KEY,
  mag_Symbol TSymbol NOT NULL DEFAULT '',
  mag_Nazwa TNazwa NOT NULL DEFAULT '',
  mag_Analityka TAnalityka NULL
)

-- Cost centres.
CREATE TABLE st_MPK (
  stm_Id int NOT NULL PRIMARY KEY,
  stm_Nazwa TNazwa NOT NULL DEFAULT '',
  stm_NrAnalityka TAnalityka NULL
)

-- Groups of goods.
CREATE TABLE sl_GrupaTw (
  grt_Id int NOT NULL PRIMARY KEY,
  grt_Nazwa TNazwa NOT NULL DEFAULT '',
  grt_NrAnalityka TAnalityka NULL
)
GO
