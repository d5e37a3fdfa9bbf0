-- Whether an account, or with @bZapisyZDziecmi any account under it, has postings or an opening balance.
CREATE PROCEDURE spKvo_KontoMaZapisy
  @IdRoku int,
  @konto TKonto,
  @bZapisyZDziecmi bit,
  @bSaZapisy bit = NULL OUTPUT
AS
BEGIN
  SET NOCOUNT ON
  SET @bSaZapisy = 0
  IF EXISTS (SELECT * FROM dkr_Pozycja WHERE dko_IdRoku = @IdRoku AND dko_Konto = @konto)
    SET @bSaZapisy = 1
  ELSE IF @bZapisyZDziecmi = 1
  BEGIN
    DECLARE @podkonta varchar(160)
    SET @podkonta = dbo.fnWzorzecLike(@konto) + '-%'
    IF EXISTS (SELECT * FROM dkr_Pozycja WHERE dko_IdRoku = @IdRoku AND dko_Konto LIKE @podkonta)
      SET @bSaZapisy = 1
  END
END
GO

-- Everything that keeps an account from being deleted. With @bZapisyZDziecmi the uses of the accounts
-- under it count as its own.
CREATE PROCEDURE spKvo_WykorzystanieKonta
  @IdRoku int,
  @konto TKonto,
  @bZapisyZDziecmi bit,
  @bSaZapisyDekrety bit = NULL OUTPUT,
  @bSaZapisyBO bit = NULL OUTPUT,
  @bUzywaneWSprawozd bit = NULL OUTPUT,
  @bUzywaneWParam bit = NULL OUTPUT,
  @bUzywaneWAutomatach bit = NULL OUTPUT,
  @bUzywaneWSchematach bit = NULL OUTPUT,
  @bUzywaneWPieczeciach bit = NULL OUTPUT
AS
BEGIN
  SET NOCOUNT ON
  -- One prefix serves the index; what follows it tells the account and its sub-accounts from longer numbers.
  DECLARE @prefiks varchar(160), @podkonta varchar(160)
  SET @prefiks = dbo.fnWzorzecLike(@konto)
  SET @podkonta = CASE WHEN @bZapisyZDziecmi = 1 THEN @prefiks + '-%' ELSE @prefiks END
  SET @prefiks = @prefiks + '%'

  SET @bSaZapisyDekrety = CASE WHEN EXISTS (
    SELECT * FROM dkr_Pozycja
    WHERE dko_IdRoku = @IdRoku AND dko_Status <> 5 AND dko_Konto LIKE @prefiks
      AND (dko_Konto = @konto OR dko_Konto LIKE @podkonta)
  ) THEN 1 ELSE 0 END

  SET @bSaZapisyBO = CASE WHEN EXISTS (
    SELECT * FROM dkr_Pozycja
    WHERE dko_IdRoku = @IdRoku AND dko_Status = 5 AND dko_Konto LIKE @prefiks
      AND (dko_Konto = @konto OR dko_Konto LIKE @podkonta)
  ) THEN 1 ELSE 0 END

  SELECT @bUzywaneWParam = COUNT(*)
  FROM vwKontaSpecjalne
  WHERE IdRoku = @IdRoku AND Konto <> '' AND (Konto = @konto OR Konto LIKE @podkonta)

  SELECT @bUzywaneWSprawozd = COUNT(CASE WHEN kou_Rodzaj = 1 THEN 1 END),
         @bUzywaneWAutomatach = COUNT(CASE WHEN kou_Rodzaj = 2 THEN 1 END),
         @bUzywaneWSchematach = COUNT(CASE WHEN kou_Rodzaj = 3 THEN 1 END),
         @bUzywaneWPieczeciach = COUNT(CASE WHEN kou_Rodzaj = 4 THEN 1 END)
  FROM pk_UzycieKonta
  WHERE kou_IdRoku = @IdRoku AND kou_Konto LIKE @prefiks AND (kou_Konto = @konto OR kou_Konto LIKE @podkonta)
END
GO

-- Whether any year has postings on or under an account of a registry's element. The registries filtered
-- from it count too. Source kind 0 stands for whichever own registry holds the element.
CREATE PROCEDURE spKvo_KPE_MaZapisy
  @idKartoteki int,
  @idElementu int,
  @bSaZapisy bit = NULL OUTPUT
AS
BEGIN
  SET NOCOUNT ON
  IF @idKartoteki = 0
    SELECT @idKartoteki = kwp_IdKartoteki FROM pk_KartotekaPozycja WHERE kwp_Id = @idElementu

  SET @bSaZapisy = CASE WHEN EXISTS (
    SELECT *
    FROM pk_Borvalin INNER JOIN pk_Kartoteka ON kw_Id = ko_IdBiezacejKartoteki
    WHERE ko_IdElementuKartoteki = @idElementu AND (kw_Id = @idKartoteki OR kw_IdZrodla = @idKartoteki)
      AND (EXISTS (SELECT * FROM dkr_Pozycja WHERE dko_IdRoku = ko_IdRokuObrotowego AND dko_Konto = ko_Nr)
           OR (ko_JestLisciem = 0
               AND EXISTS (SELECT * FROM dkr_Pozycja
                           WHERE dko_IdRoku = ko_IdRokuObrotowego AND dko_Konto LIKE ko_Nr + '-%')))
  ) THEN 1 ELSE 0 END
END
GO

-- The accounts offered while the user types: those whose number begins with the text or, when there are
-- none, those whose name contains it. At most @ile rows; 0 asks for the usual 100.
CREATE PROCEDURE spxBorvalin_Select
  @tekst varchar(255),
  @IdRoku int,
  @ile int = 0
AS
BEGIN
  SET NOCOUNT ON
  DECLARE @wzorzec varchar(770)
  SET @wzorzec = dbo.fnWzorzecLike(LTRIM(RTRIM(@tekst))) + '%'
  IF ISNULL(@ile, 0) <= 0
    SET @ile = 100

  IF EXISTS (SELECT * FROM pk_Borvalin WHERE ko_IdRokuObrotowego = @IdRoku AND ko_Nr LIKE @wzorzec)
    SELECT TOP (@ile) ko_Id, ko_Nr, ko_Nazwa FROM pk_Borvalin
    WHERE ko_IdRokuObrotowego = @IdRoku AND ko_Nr LIKE @wzorzec
    ORDER BY ko_Nr
  ELSE
    SELECT TOP (@ile) ko_Id, ko_Nr, ko_Nazwa FROM pk_Borvalin
    WHERE ko_IdRokuObrotowego = @IdRoku AND ko_Nazwa LIKE '%' + @wzorzec
    ORDER BY ko_Nr
END
GO
