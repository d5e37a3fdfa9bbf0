-- Postings. They follow their account when it is renumbered, and keep it from being deleted.
CREATE TABLE dkr_Pozycja (
  dko_Id int NOT NULL PRIMARY KEY,
  dko_IdRoku int NOT NULL,
  dko_Konto TKonto NOT NULL,
  dko_DataDekretacji datetime NOT NULL DEFAULT GETDATE(),
  dko_Status int NOT NULL DEFAULT 1,  -- 5 is a position of the opening balance
  dko_Grupa int NULL,  -- the side: 1 debit, 2 credit
  dko_KwotaWn money NULL,  -- debit and credit in the home currency; one of them is NULL
  dko_KwotaMa money NULL,
  dko_Waluta TWaluta NOT NULL DEFAULT 'PLN' REFERENCES sl_Waluta (wl_Symbol),
  dko_Kurs money NOT NULL DEFAULT 1,
  dko_KwotaWnWaluta money NULL,  -- the same in dko_Waluta
  dko_KwotaMaWaluta money NULL,
  dko_Opis varchar(255) NOT NULL DEFAULT '',
  CONSTRAINT FK_dkr_Pozycja_Konto FOREIGN KEY (dko_IdRoku, dko_Konto)
    REFERENCES pk_Borvalin (ko_IdRokuObrotowego, ko_Nr) ON UPDATE CASCADE
)
CREATE INDEX IX_dkr_Pozycja_Konto ON dkr_Pozycja (dko_IdRoku, dko_Konto)
CREATE INDEX IX_dkr_Pozycja_Status ON dkr_Pozycja (dko_IdRoku, dko_Status, dko_Konto)

-- Where sibling modules say which accounts their definitions name, so that those are not deleted. The
-- rows follow a renumbered account.
CREATE TABLE pk_UzycieKonta (
  kou_IdRoku int NOT NULL,
  kou_Konto TKonto NOT NULL,
  -- 1 a financial statement, 2 an automatic posting, 3 an import scheme, 4 a posting stamp
  kou_Rodzaj int NOT NULL CHECK (kou_Rodzaj BETWEEN 1 AND 4),
  kou_IdObiektu int NOT NULL,  -- the definition
  PRIMARY KEY (kou_IdRoku, kou_Konto, kou_Rodzaj, kou_IdObiektu),
  CONSTRAINT FK_pk_UzycieKonta_Konto FOREIGN KEY (kou_IdRoku, kou_Konto)
    REFERENCES pk_Borvalin (ko_IdRokuObrotowego, ko_Nr) ON UPDATE CASCADE
)
GO

-- The exchange differences that the valuation of currency accounts has posted. Type 2 is the valuation at
-- the end of the year, which leaves the batches of the opening balance as they are.
CREATE TABLE dkr_RoznicaKursowa (
  dkrk_Id int NOT NULL PRIMARY KEY,
  dkrk_IdRoku int NOT NULL,
  dkrk_Konto TKonto NOT NULL,
  dkrk_Typ int NOT NULL,
  dkrk_Data datetime NOT NULL DEFAULT GETDATE(),
  dkrk_Kwota money NOT NULL DEFAULT 0,
  CONSTRAINT FK_dkr_RoznicaKursowa_Konto FOREIGN KEY (dkrk_IdRoku, dkrk_Konto)
    REFERENCES pk_Borvalin (ko_IdRokuObrotowego, ko_Nr) ON UPDATE CASCADE
)
CREATE INDEX IX_dkr_RoznicaKursowa_Konto ON dkr_RoznicaKursowa (dkrk_IdRoku, dkrk_Konto)
GO
