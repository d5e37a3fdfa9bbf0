-- The company itself. This table and the parameter tables below hold exactly one row.
CREATE TABLE pd__Podmiot (
  pd_Id int NOT NULL DEFAULT 1 PRIMARY KEY CHECK (pd_Id = 1),
  pd_Nazwa TNazwa NOT NULL DEFAULT '',
  pd_FormaPrawna int NULL,  -- 0 sole proprietor, 1-4 partnerships, 5-8 commercial companies
  pd_DzHandlowa bit NULL,  -- the lines of activity: trade, services, manufacturing
  pd_DzUslugowa bit NULL,
  pd_DzProdukcyjna bit NULL,
  pd_TypKadr int NOT NULL DEFAULT 1  -- 2 when employees are kept by the full personnel module
)

CREATE TABLE pd_RokObrotowy (
  robr_Id int NOT NULL PRIMARY KEY,
  robr_Symbol TSymbol NOT NULL UNIQUE,
  robr_DataOd datetime NOT NULL,
  robr_DataDo datetime NOT NULL,
  robr_Zamkniety bit NOT NULL DEFAULT 0,  -- a closed year's chart is read-only
  CONSTRAINT CK_pd_RokObrotowy_Daty CHECK (robr_DataOd <= robr_DataDo)
)

-- Accounting parameters: the instance's host table 419.
CREATE TABLE dd_Parametr (
  dddp_Id int NOT NULL DEFAULT 1 PRIMARY KEY CHECK (dddp_Id = 1),
  dddp_UzupelniajLukiAnalityk bit NULL DEFAULT 0  -- new analytic numbers fill gaps first
)

-- System parameters: the instance's system table 716.
CREATE TABLE sy_Parametr (
  syp_Id int NOT NULL DEFAULT 1 PRIMARY KEY CHECK (syp_Id = 1),
  syp_PdmType int NULL DEFAULT 0  -- role in a sales network: 0 none, 2 numbers are managed elsewhere
)

-- Parameters of contractors and of goods. Nazwa1-8 caption the eight free fields.
CREATE TABLE kh_ParametrG (
  khp_Id int NOT NULL DEFAULT 1 PRIMARY KEY CHECK (khp_Id = 1),
  khp_AnalitykiObsluga int NULL DEFAULT 1,  -- 1: suppliers and customers share one numbering
  khp_Nazwa1 varchar(50) NOT NULL DEFAULT '',
  khp_Nazwa2 varchar(50) NOT NULL DEFAULT '',
  khp_Nazwa3 varchar(50) NOT NULL DEFAULT '',
  khp_Nazwa4 varchar(50) NOT NULL DEFAULT '',
  khp_Nazwa5 varchar(50) NOT NULL DEFAULT '',
  khp_Nazwa6 varchar(50) NOT NULL DEFAULT '',
  khp_Nazwa7 varchar(50) NOT NULL DEFAULT '',
  khp_Nazwa8 varchar(50) NOT NULL DEFAULT ''
)

CREATE TABLE tw_Parametr (
  twp_Id int NOT NULL DEFAULT 1 PRIMARY KEY CHECK (twp_Id = 1),
  twp_Nazwa1 varchar(50) NOT NULL DEFAULT '',
  twp_Nazwa2 varchar(50) NOT NULL DEFAULT '',
  twp_Nazwa3 varchar(50) NOT NULL DEFAULT '',
  twp_Nazwa4 varchar(50) NOT NULL DEFAULT '',
  twp_Nazwa5 varchar(50) NOT NULL DEFAULT '',
  twp_Nazwa6 varchar(50) NOT NULL DEFAULT '',
  twp_Nazwa7 varchar(50) NOT NULL DEFAULT '',
  twp_Nazwa8 varchar(50) NOT NULL DEFAULT ''
)

-- Named sets of parameters.
CREATE TABLE par__Ewid (
  pe_Id int NOT NULL PRIMARY KEY,
  pe_Nazwa varchar(50) NOT NULL
)
GO
