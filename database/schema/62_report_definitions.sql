-- The financial reports of a fiscal year: its balance sheet, profit and loss account, cash flow statement and
-- the tax declaration PIT-5 / CIT-2. Each is a list of positions, and the accounts of the year's chart are
-- placed in them. The reports themselves are computed by the family's reporting program; this program makes
-- the definitions of a new year, from the template below or as a copy of another year's.

-- One definition of each kind in a year. The kinds are bits, so that a set of them is one number.
CREATE TABLE spr_Definicja (
  sprd_Id int NOT NULL IDENTITY PRIMARY KEY,
  sprd_IdRoku int NOT NULL REFERENCES pd_RokObrotowy (robr_Id),
  sprd_Rodzaj int NOT NULL CHECK (sprd_Rodzaj IN (1, 2, 4, 8)),  -- 1 balance sheet, 2 profit and loss,
                                                                  -- 4 cash flow, 8 PIT-5 / CIT-2
  sprd_Nazwa varchar(100) NOT NULL,
  CONSTRAINT UQ_spr_Definicja UNIQUE (sprd_IdRoku, sprd_Rodzaj)
)

CREATE TABLE spr_Pozycja (
  sprp_Id int NOT NULL IDENTITY PRIMARY KEY,
  sprp_IdDefinicji int NOT NULL REFERENCES spr_Definicja (sprd_Id) ON DELETE CASCADE,
  sprp_Symbol varchar(20) NOT NULL,
  sprp_Nazwa varchar(255) NOT NULL,
  sprp_Kolejnosc int NOT NULL,
  CONSTRAINT UQ_spr_Pozycja UNIQUE (sprp_IdDefinicji, sprp_Symbol)
)

-- Which accounts make a position. A removed account leaves its positions.
CREATE TABLE spr_PozycjaKonto (
  sprk_IdPozycji int NOT NULL REFERENCES spr_Pozycja (sprp_Id) ON DELETE CASCADE,
  sprk_IdKonta int NOT NULL REFERENCES pk_Borvalin (ko_Id) ON DELETE CASCADE,
  PRIMARY KEY (sprk_IdPozycji, sprk_IdKonta)
)
CREATE INDEX IX_spr_PozycjaKonto_Konto ON spr_PozycjaKonto (sprk_IdKonta)

-- The template: the definitions that a new year gets, and the synthetic accounts of the template chart that
-- each position holds.
CREATE TABLE spr_WzorzecDefinicji (
  sprwd_Rodzaj int NOT NULL PRIMARY KEY,
  sprwd_Nazwa varchar(100) NOT NULL
)

CREATE TABLE spr_WzorzecPozycji (
  sprwp_Rodzaj int NOT NULL REFERENCES spr_WzorzecDefinicji (sprwd_Rodzaj),
  sprwp_Symbol varchar(20) NOT NULL,
  sprwp_Nazwa varchar(255) NOT NULL,
  sprwp_Kolejnosc int NOT NULL,
  PRIMARY KEY (sprwp_Rodzaj, sprwp_Symbol)
)

CREATE TABLE spr_WzorzecKonta (
  sprwk_Rodzaj int NOT NULL,
  sprwk_Symbol varchar(20) NOT NULL,
  sprwk_Konto TKonto NOT NULL,
  PRIMARY KEY (sprwk_Rodzaj, sprwk_Symbol, sprwk_Konto),
  FOREIGN KEY (sprwk_Rodzaj, sprwk_Symbol) REFERENCES spr_WzorzecPozycji (sprwp_Rodzaj, sprwp_Symbol)
)
