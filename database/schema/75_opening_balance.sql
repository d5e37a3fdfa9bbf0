-- The opening balance of a fiscal year. Its positions are the year's postings of dko_Status 5; this is the
-- header, whose key is the year's own id, and what the balance keeps beside them.
CREATE TABLE dkr_BilansOtwarcia (
  bo_Id int NOT NULL PRIMARY KEY,
  bo_IdRoku int NOT NULL UNIQUE REFERENCES pd_RokObrotowy (robr_Id),
  bo_Data datetime NULL,  -- when it was made, and by whom
  bo_IdUzytkownik int NULL,
  bo_Zatwierdzony bit NOT NULL DEFAULT 0,  -- approved: from then on only a correction changes it
  bo_DataZatwierdzenia datetime NULL,
  bo_IdZatwierdzajacy int NULL,
  bo_Korygowany bit NOT NULL DEFAULT 0,
  bo_DataKorekty datetime NULL,
  bo_IdKorygujacy int NULL,
  CONSTRAINT CK_dkr_BilansOtwarcia_Rok CHECK (bo_Id = bo_IdRoku)
)

-- The batches of a currency position: the inflows of the currency that make up its amount, each with the
-- rate of its day, which the valuation of the account uses up in turn.
CREATE TABLE dkr_BilansOtwarciaDostawy (
  bor_Id int NOT NULL PRIMARY KEY,
  bor_IdPozycji int NOT NULL REFERENCES dkr_Pozycja (dko_Id) ON DELETE CASCADE,
  bor_LP int NULL,  -- its place among the position's batches, from 1
  bor_Dokument varchar(255) NULL,
  bor_Kwota money NULL,  -- in the position's currency
  bor_Kurs money NULL,  -- the PLN of bor_LiczbaJednostek units
  bor_LiczbaJednostek int NULL DEFAULT 1,
  -- Where a carried batch came from: a posting of the previous year, or a batch of its opening balance.
  bor_IdPozycjiZrodlowej int NULL,
  bor_IdPozycjiZrodlowejBO int NULL
)
CREATE INDEX IX_dkr_BilansOtwarciaDostawy_Pozycja ON dkr_BilansOtwarciaDostawy (bor_IdPozycji)

-- What was done to a balance: 0 approved, 1 corrected, 2 created, 3 carried over from the previous year.
CREATE TABLE dkr_BilansOtwarciaZmiana (
  boz_Id int NOT NULL PRIMARY KEY,
  boz_IdBO int NOT NULL REFERENCES dkr_BilansOtwarcia (bo_Id),
  boz_Typ int NOT NULL,
  boz_IdModyfikowal int NULL,
  boz_DataModyfikacji datetime NULL,
  boz_hid varchar(50) NULL  -- the workstation
)
CREATE INDEX IX_dkr_BilansOtwarciaZmiana_BO ON dkr_BilansOtwarciaZmiana (boz_IdBO)

-- The accounts that a correction or a carry-over changed, side by side: 0 a new amount, 1 a position added,
-- 2 a position removed, 3 other settlement documents for the same amount.
CREATE TABLE dkr_BilansOtwarciaZmianaSzczegoly (
  bozs_Id int NOT NULL PRIMARY KEY,
  bozs_IdBOZ int NOT NULL REFERENCES dkr_BilansOtwarciaZmiana (boz_Id) ON DELETE CASCADE,
  bozs_Konto TKonto NOT NULL,
  bozs_Typ int NOT NULL,
  bozs_StanPrzed money NULL,
  bozs_StanPo money NULL,
  bozs_Strona int NOT NULL  -- 1 debit, 2 credit
)
CREATE INDEX IX_dkr_BilansOtwarciaZmianaSzczegoly_BOZ ON dkr_BilansOtwarciaZmianaSzczegoly (bozs_IdBOZ)
GO
