CREATE TABLE sl_Panstwo (
  pa_Id int NOT NULL PRIMARY KEY,  -- 1 is Poland
  pa_Nazwa varchar(50) NOT NULL UNIQUE,
  pa_CzlonekUE bit NULL DEFAULT 0,
  pa_KodPanstwaUE varchar(2) NULL  -- the prefix of a member state's VAT numbers
)

CREATE TABLE sl_Waluta (
  wl_Id int NOT NULL PRIMARY KEY,
  wl_Symbol TWaluta NOT NULL UNIQUE,
  wl_Nazwa varchar(50) NOT NULL DEFAULT '',
  wl_LiczbaJednostek int NOT NULL DEFAULT 1 CHECK (wl_LiczbaJednostek > 0)  -- how many units a rate is for
)

CREATE TABLE sl_StawkaVAT (
  vat_Id int NOT NULL PRIMARY KEY,
  vat_Symbol TSymbol NOT NULL DEFAULT '',
  vat_Nazwa varchar(50) NOT NULL DEFAULT '',
  vat_Stawka money NOT NULL DEFAULT 0  -- per cent
)

-- Categories of postings. An account can propose one and can require one.
CREATE TABLE sl_KategoriaPozycjiDekretu (
  kpd_Id int NOT NULL PRIMARY KEY,
  kpd_Nazwa varchar(50) NOT NULL DEFAULT ''
)

-- Groups and features of contractors and of employees, by which registries are filtered.
CREATE TABLE sl_GrupaKh (
  grk_Id int NOT NULL PRIMARY KEY,
  grk_Nazwa varchar(50) NOT NULL UNIQUE
)

CREATE TABLE sl_CechaKh (
  ckh_Id int NOT NULL PRIMARY KEY,
  ckh_Nazwa varchar(50) NOT NULL UNIQUE
)

CREATE TABLE sl_GrupaPrac (
  grp_Id int NOT NULL PRIMARY KEY,
  grp_Nazwa varchar(50) NOT NULL UNIQUE
)

CREATE TABLE sl_CechaPr (
  cpr_Id int NOT NULL PRIMARY KEY,
  cpr_Nazwa varchar(50) NOT NULL UNIQUE
)

-- The national classification of fixed assets: the older edition and that of 2016.
CREATE TABLE st_KST (
  stk_Id int NOT NULL PRIMARY KEY,
  stk_Nr varchar(10) NOT NULL,
  stk_Nazwa TNazwa NOT NULL DEFAULT ''
)

CREATE TABLE st_KST2016 (
  stk_Id int NOT NULL PRIMARY KEY,
  stk_Nr varchar(10) NOT NULL,
  stk_Nazwa TNazwa NOT NULL DEFAULT ''
)
GO
