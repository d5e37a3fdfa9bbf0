-- The company itself. This table and the parameter tables below hold exactly one row.
-- Its address is that of adr__Ewid with adr_TypAdresu 2. Its tax office and the person who signs its
-- declarations follow in 55_company_setup.sql, after their tables.
CREATE TABLE pd__Podmiot (
  pd_Id int NOT NULL DEFAULT 1 PRIMARY KEY CHECK (pd_Id = 1),
  pd_Nazwa TNazwa NOT NULL DEFAULT '',
  pd_FormaPrawna int NULL REFERENCES sl_FormaPrawna (fpr_Id),  -- 0 sole proprietor, 1-4 partnerships,
                                                               -- 5-8 commercial companies
  pd_DzHandlowa bit NULL,  -- the lines of activity: trade, services, manufacturing
  pd_DzUslugowa bit NULL,
  pd_DzProdukcyjna bit NULL,
  pd_TypKadr int NOT NULL DEFAULT 1,  -- 2 when employees are kept by the full personnel module
  pd_Regon varchar(20) NOT NULL DEFAULT '',
  pd_WWW varchar(255) NOT NULL DEFAULT '',
  pd_Email varchar(100) NOT NULL DEFAULT '',
  pd_NazwaDlaPlatnika varchar(31) NOT NULL DEFAULT '',  -- the short name in social insurance declarations
  pd_OsobaFizyczna bit NOT NULL DEFAULT 0,  -- a natural person, pd_IdWlasciciela, signs tax declarations
  pd_TypDzialalnosci int NULL,  -- for income tax: 0 business without legal personality, 1 letting,
                                -- 2 a legal person
  pd_TypKsiegowosci int NULL,  -- set at the first start: 3 full accounts, 4 the tax book of revenue and expense
  pd_PodVATZarejestrowanyWUE bit NOT NULL DEFAULT 0,
  pd_NIPUE varchar(20) NOT NULL DEFAULT ''  -- the EU VAT number: the country's prefix, a blank, the number
)

CREATE TABLE pd_RokObrotowy (
  robr_Id int NOT NULL PRIMARY KEY,
  robr_Symbol TSymbol NOT NULL UNIQUE,
  robr_DataOd datetime NOT NULL,
  robr_DataDo datetime NOT NULL,
  robr_Zamkniety bit NOT NULL DEFAULT 0,  -- a closed year's chart is read-only
  robr_WariantRZS int NOT NULL DEFAULT 32,  -- the profit and loss account: 31 by function, 32 by nature,
                                            -- 33 for a micro entity
  robr_WariantPP int NOT NULL DEFAULT 42,  -- the cash flow statement: 41 direct, 42 indirect
  robr_OkresSprawozdawczy int NOT NULL DEFAULT 0,  -- of income tax: 0 monthly, 1 quarterly
  robr_NumeracjaZPiK int NOT NULL DEFAULT 0,  -- of the tax book: 0 by month, 1 by quarter, 2 through the year
  robr_ZPiKOd int NOT NULL DEFAULT 1,  -- the first number of a book numbered through the year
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
