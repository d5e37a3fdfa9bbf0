-- Object locks. The key is the lock: a second insert of it fails. [SHARED] makes a row visible to all
-- at once and leaves it untouched by a rollback.
CREATE TABLE drv_blokada (
  obid int NOT NULL,
  obextra int NOT NULL,
  obtype int NOT NULL,
  workstation varchar(255) NOT NULL,
  username varchar(255) NOT NULL,
  spid int NOT NULL DEFAULT @@spid,  -- tells the locks of a process that has died
  PRIMARY KEY (obid, obextra, obtype)
) ON [SHARED]
CREATE INDEX IX_drv_blokada_spid ON drv_blokada (spid)
GO

-- The last id handed out for each table. The next one lies above both this and the table's greatest key.
CREATE TABLE drv_Identyfikator (
  drvi_Tabela varchar(128) NOT NULL PRIMARY KEY,
  drvi_Ostatni int NOT NULL
)

-- Change traces: who last added, changed or printed an object.
CREATE TABLE drv_Slad (
  drvt_Id int NOT NULL IDENTITY PRIMARY KEY,
  drvt_TypObiektu int NOT NULL,
  drvt_IdObiektu int NOT NULL,
  drvt_Zdarzenie int NOT NULL,
  drvt_IdUzytkownika int NULL,
  drvt_Czas datetime NOT NULL DEFAULT GETDATE()
)
CREATE INDEX IX_drv_Slad_Obiekt ON drv_Slad (drvt_TypObiektu, drvt_IdObiektu)

-- The audit log. It outlives objects and users, so it has no foreign keys.
CREATE TABLE drv_Szpieg (
  drvs_Id int NOT NULL IDENTITY PRIMARY KEY,
  drvs_TypObiektu int NOT NULL,
  drvs_TypObiektuEx int NOT NULL DEFAULT 0,
  drvs_IdObiektu int NOT NULL,
  drvs_NazwaObiektu varchar(max) NOT NULL DEFAULT '',
  drvs_TypOperacji int NOT NULL,
  drvs_CzasOperacji datetime NOT NULL DEFAULT GETDATE(),
  drvs_IdUzytkownika int NULL,
  drvs_PoziomUprawnienUzytkownik varchar(255) NULL,
  drvs_PoziomUprawnienIdUzytkownika int NULL,
  drvs_Uzytkownik varchar(255) NOT NULL DEFAULT '',
  drvs_Stanowisko varchar(255) NOT NULL DEFAULT '',
  drvs_ObiektXml varchar(max) NULL
)
CREATE INDEX IX_drv_Szpieg_Obiekt ON drv_Szpieg (drvs_TypObiektu, drvs_TypObiektuEx, drvs_IdObiektu)

-- Which types of object are audited: the instance's host table 277.
CREATE TABLE drv_SzpiegParametr (
  drvspt_Typ int NOT NULL,
  drvspt_TypEx int NOT NULL DEFAULT 0,
  drvspt_Stan int NOT NULL,  -- 0 or no row: not audited; 1 the main row only; otherwise all data sets
  PRIMARY KEY (drvspt_Typ, drvspt_TypEx)
)

-- Print templates, and the default one for each kind of printout.
CREATE TABLE wy_Wzorzec (
  wzw_Id int NOT NULL PRIMARY KEY,
  wzw_Nazwa TNazwa NOT NULL DEFAULT ''
)

CREATE TABLE wy_WzDomyslny (
  wzd_Typ int NOT NULL,
  wzd_NazwaKomputera varchar(255) NOT NULL DEFAULT '',  -- empty for every computer
  wzd_WzorzecId int NOT NULL,
  PRIMARY KEY (wzd_Typ, wzd_NazwaKomputera)
)
GO
