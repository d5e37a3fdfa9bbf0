-- What carrying a closed year's balance into the next one reads of the closed year.

-- The year that ends last before the year @IdRoku begins; NULL for a company's first year.
CREATE FUNCTION fnKvo_RokPoprzedni (@IdRoku int)
RETURNS int
AS
BEGIN
  RETURN (SELECT TOP 1 p.robr_Id FROM pd_RokObrotowy p INNER JOIN pd_RokObrotowy n ON p.robr_DataDo < n.robr_DataOd
          WHERE n.robr_Id = @IdRoku ORDER BY p.robr_DataOd DESC)
END
GO

-- The side to which a settlement document of that type belongs: receivables and payments out on the debit
-- side, liabilities and payments in on the credit side, and of the pairs of compensations and of settlements
-- between partners the first on the debit side.
CREATE FUNCTION fnKvo_StronaRozrachunku (@Typ int)
RETURNS int
AS
BEGIN
  RETURN CASE WHEN @Typ IN (18, 20, 39, 41, 45) THEN 1 ELSE 2 END
END
GO

-- The settlement documents dated within a year that its postings stand behind, once for each account and
-- document. Strona is the side of the account's first posting of the document; Otwarte what of the document
-- is still open in PLN, negative where that side is not the document's own: receivables and liabilities
-- keep their open value, the others what is not yet used of them. Zgodny is 0 when a posting of the
-- document lies on another side than its type and the sign of the amount call for. The positions of the
-- year's opening balance count unless @ZBilansemOtwarcia is 0.
CREATE FUNCTION fnKvo_RozrachunkiZapisow (@IdRoku int, @ZBilansemOtwarcia bit)
RETURNS TABLE
AS
RETURN (
  SELECT dko_Konto AS Konto, nzf_Id, MAX(CASE WHEN Nr = 1 THEN Strona END) AS Strona,
         MAX(CASE WHEN Nr = 1 THEN CASE WHEN Strona = Wlasna THEN Otwarte ELSE -Otwarte END END) AS Otwarte,
         MIN(CASE WHEN Strona = Wlasna AND Kwota >= 0 OR Strona <> Wlasna AND Kwota < 0 THEN 1 ELSE 0 END) AS Zgodny
  FROM (
    SELECT dko_Konto, nzf_Id,
           ROW_NUMBER() OVER (PARTITION BY dko_Konto, nzf_Id ORDER BY dko_Id) AS Nr,
           CASE WHEN dko_KwotaWn IS NOT NULL THEN 1 ELSE 2 END AS Strona,
           ISNULL(dko_KwotaWn, dko_KwotaMa) AS Kwota,
           dbo.fnKvo_StronaRozrachunku(nzf_Typ) AS Wlasna,
           CASE WHEN nzf_Typ IN (39, 40) THEN nzf_Wartosc ELSE nzf_Wartosc - nzf_Splata END AS Otwarte
    FROM dkr_Pozycja
      INNER JOIN pd_RokObrotowy ON robr_Id = dko_IdRoku
      INNER JOIN nz_RozDekret ON nzd_IdDekretu = dko_Id
      INNER JOIN nz__Finanse ON nzf_Id = nzd_IdRozrachunku
    WHERE dko_IdRoku = @IdRoku AND (@ZBilansemOtwarcia = 1 OR dko_Status <> 5)
      AND nzf_Data < DATEADD(day, 1, robr_DataDo)
  ) powiazania
  GROUP BY dko_Konto, nzf_Id
)
GO

-- The balance of an account and its sub-accounts in a currency, from the year's postings between the two
-- days: one row, with the debit balance or the credit balance and the other 0.
CREATE PROCEDURE spKvo_StanKonta @idRoku int, @dataOd datetime, @dataDo datetime, @konto TKonto,
                                 @waluta TWaluta
AS
BEGIN
  SET NOCOUNT ON
  DECLARE @Wn money, @Ma money
  SELECT @Wn = ISNULL(SUM(dko_KwotaWnWaluta), 0), @Ma = ISNULL(SUM(dko_KwotaMaWaluta), 0)
  FROM dkr_Pozycja
  WHERE dko_IdRoku = @idRoku AND (dko_Konto = @konto OR dko_Konto LIKE dbo.fnWzorzecLike(@konto) + '-%')
    AND dko_Waluta = @waluta
    AND dko_DataDekretacji >= @dataOd AND dko_DataDekretacji < DATEADD(day, 1, @dataDo)
  SELECT CASE WHEN @Wn > @Ma THEN @Wn - @Ma ELSE 0 END AS SaldoWn,
         CASE WHEN @Ma > @Wn THEN @Ma - @Wn ELSE 0 END AS SaldoMa
END
GO

-- The inflows of the currency of a valued currency account that the year's outflows have not used up, first
-- in first out: the batches of the year's opening balance, then the debit postings by date. Nothing for
-- another account. Lp gives their order, Kurs is for LiczbaJednostek units, Id names the posting or, where
-- BO is 1, the batch.
CREATE FUNCTION fnKvo_NiewykorzystaneWplaty (@IdRoku int, @Konto TKonto)
RETURNS @Wplaty TABLE (Lp int, Dokument varchar(255), Kwota money, Kurs money, LiczbaJednostek int, Id int,
                       BO bit)
AS
BEGIN
  DECLARE @Waluta TWaluta, @Jednostki int, @Wyplaty money
  SELECT @Waluta = ko_Waluta, @Jednostki = wl_LiczbaJednostek
  FROM pk_Borvalin INNER JOIN sl_Waluta ON wl_Symbol = ko_Waluta
  WHERE ko_IdRokuObrotowego = @IdRoku AND ko_Nr = @Konto AND ko_Walutowe = 1 AND ko_PodlegaWycenie = 1
  IF @Waluta IS NULL OR @Waluta = 'PLN'
    RETURN

  DECLARE @Wplywy TABLE (Lp int, Dokument varchar(255), Kwota money, Kurs money, LiczbaJednostek int, Id int,
                         BO bit)
  INSERT @Wplywy
  SELECT ROW_NUMBER() OVER (ORDER BY Kolejnosc, Data, Nr, Id), Dokument, Kwota, Kurs, LiczbaJednostek, Id, BO
  FROM (
    SELECT 0 AS Kolejnosc, dko_DataDekretacji AS Data, ISNULL(bor_LP, 0) AS Nr, bor_Id AS Id,
           ISNULL(bor_Dokument, '') AS Dokument, bor_Kwota AS Kwota, bor_Kurs AS Kurs,
           ISNULL(bor_LiczbaJednostek, 1) AS LiczbaJednostek, CAST(1 AS bit) AS BO
    FROM dkr_BilansOtwarciaDostawy INNER JOIN dkr_Pozycja ON dko_Id = bor_IdPozycji
    WHERE dko_IdRoku = @IdRoku AND dko_Konto = @Konto AND dko_Status = 5 AND dko_Waluta = @Waluta
      AND bor_Kwota > 0
    UNION ALL
    SELECT 1, dko_DataDekretacji, 0, dko_Id, dko_Opis, dko_KwotaWnWaluta, dko_Kurs * @Jednostki, @Jednostki,
           CAST(0 AS bit)
    FROM dkr_Pozycja
    WHERE dko_IdRoku = @IdRoku AND dko_Konto = @Konto AND dko_Waluta = @Waluta AND dko_KwotaWnWaluta > 0
      AND NOT (dko_Status = 5 AND EXISTS (SELECT * FROM dkr_BilansOtwarciaDostawy WHERE bor_IdPozycji = dko_Id))
  ) wplywy

  -- Credits, and debits that take an inflow back.
  SELECT @Wyplaty = ISNULL(SUM(ISNULL(dko_KwotaMaWaluta, 0) - CASE WHEN dko_KwotaWnWaluta < 0
                                                                   THEN dko_KwotaWnWaluta ELSE 0 END), 0)
  FROM dkr_Pozycja
  WHERE dko_IdRoku = @IdRoku AND dko_Konto = @Konto AND dko_Waluta = @Waluta

  INSERT @Wplaty
  SELECT Lp, Dokument, CASE WHEN Przed >= @Wyplaty THEN Kwota ELSE Przed + Kwota - @Wyplaty END, Kurs,
         LiczbaJednostek, Id, BO
  FROM (SELECT w.*, ISNULL((SELECT SUM(p.Kwota) FROM @Wplywy p WHERE p.Lp < w.Lp), 0) AS Przed
        FROM @Wplywy w) narastajaco
  WHERE Przed + Kwota > @Wyplaty
  RETURN
END
GO

-- The accounts of the year before @IdRokuNastepnego whose closing balance can be carried into it: balance
-- accounts with postings, those without settlements when their balance is not zero, settlement accounts
-- when a document of their postings is still open; none that has a position in the opening balance of
-- @IdRokuNastepnego already. The balance is the postings' own, on one side.
CREATE PROCEDURE spKvo_BO_Przeniesienie_Konta @IdRokuNastepnego int
AS
BEGIN
  SET NOCOUNT ON
  DECLARE @IdRoku int
  SET @IdRoku = dbo.fnKvo_RokPoprzedni(@IdRokuNastepnego)

  SELECT ko_Id, ko_Nr, ko_Nazwa, ko_Bilansowe, ko_Rozrachunkowe, ko_IdKartoteki, ko_IdElementuKartoteki,
         CASE WHEN Wn > Ma THEN Wn - Ma ELSE 0 END AS SaldoWn,
         CASE WHEN Ma > Wn THEN Ma - Wn ELSE 0 END AS SaldoMa,
         ko_Walutowe, ko_Waluta, ko_PodlegaWycenie
  FROM pk_Borvalin
    INNER JOIN (SELECT dko_Konto, ISNULL(SUM(dko_KwotaWn), 0) AS Wn, ISNULL(SUM(dko_KwotaMa), 0) AS Ma
                FROM dkr_Pozycja WHERE dko_IdRoku = @IdRoku GROUP BY dko_Konto) obroty
      ON dko_Konto = ko_Nr
    LEFT JOIN (SELECT Konto, MAX(CASE WHEN Otwarte <> 0 THEN 1 ELSE 0 END) AS Otwarte
               FROM dbo.fnKvo_RozrachunkiZapisow(@IdRoku, 1) GROUP BY Konto) rozrachunki
      ON Konto = ko_Nr
  WHERE ko_IdRokuObrotowego = @IdRoku AND ko_Bilansowe = 1
    AND (ko_Rozrachunkowe = 0 AND Wn <> Ma OR ko_Rozrachunkowe = 1 AND Otwarte = 1)
    AND NOT EXISTS (SELECT * FROM dkr_Pozycja bo
                    WHERE bo.dko_IdRoku = @IdRokuNastepnego AND bo.dko_Status = 5 AND bo.dko_Konto = ko_Nr)
  ORDER BY ko_Nr
END
GO
