-- Where a Polish address lies. A province's id is its TERYT code.
CREATE TABLE sl_Wojewodztwo (
  woj_Id int NOT NULL PRIMARY KEY,
  woj_Nazwa varchar(30) NOT NULL UNIQUE
)

CREATE TABLE sl_Gmina (
  gm_Id int NOT NULL PRIMARY KEY,
  gm_Nazwa varchar(50) NOT NULL,
  gm_Powiat varchar(50) NOT NULL,  -- a city with the rights of a county is a county of its own
  gm_IdWojewodztwa int NOT NULL REFERENCES sl_Wojewodztwo (woj_Id),
  gm_Rodzaj int NOT NULL CHECK (gm_Rodzaj BETWEEN 1 AND 3),  -- 1 urban, 2 rural, 3 urban and rural
  CONSTRAINT UQ_sl_Gmina UNIQUE (gm_Nazwa, gm_Powiat, gm_IdWojewodztwa)
)

-- The legal forms of a company. The id is the value of pd_FormaPrawna: 0 a sole proprietor, 1-4 the
-- partnerships, 5-8 the commercial companies, then the other bodies.
CREATE TABLE sl_FormaPrawna (
  fpr_Id int NOT NULL PRIMARY KEY,
  fpr_Nazwa varchar(100) NOT NULL UNIQUE,
  fpr_Skrot varchar(20) NOT NULL DEFAULT ''  -- as it follows a company's name
)
GO
