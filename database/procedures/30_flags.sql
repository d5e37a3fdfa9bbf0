-- Sets an object's flag and comment, replacing any that it has.
CREATE PROCEDURE spFlaguj
  @IdGrupyFlag int,
  @IdObiektu int,
  @IdFlagi int,
  @Komentarz varchar(1000) = NULL,
  @IdUzytkownika int
AS
BEGIN
  SET NOCOUNT ON
  UPDATE fl_Wartosc
  SET flw_IdFlagi = @IdFlagi, flw_Komentarz = @Komentarz, flw_IdUzytkownika = @IdUzytkownika,
      flw_CzasOstatniejZmiany = GETDATE()
  WHERE flw_IdGrupyFlag = @IdGrupyFlag AND flw_IdObiektu = @IdObiektu
  IF @@rowcount = 0
    INSERT INTO fl_Wartosc (flw_IdGrupyFlag, flw_IdObiektu, flw_IdFlagi, flw_Komentarz, flw_IdUzytkownika)
    VALUES (@IdGrupyFlag, @IdObiektu, @IdFlagi, @Komentarz, @IdUzytkownika)
END
GO

-- Removes an object's flag with its comment. Callers name the user, but no record of a removal is kept.
CREATE PROCEDURE spZdejmijFlage
  @IdGrupyFlag int,
  @IdUzytkownika int,
  @IdObiektu int
AS
BEGIN
  SET NOCOUNT ON
  DELETE FROM fl_Wartosc WHERE flw_IdGrupyFlag = @IdGrupyFlag AND flw_IdObiektu = @IdObiektu
END
GO

-- Appends to the comment of an object's flag, as far as there is room. An object without a flag gets
-- @IdFlagi, when one is given.
CREATE PROCEDURE spDopiszKomentarz
  @IdGrupyFlag int,
  @TypObiektu int,
  @IdObiektu int,
  @Komentarz varchar(1000),
  @IdUzytkownika int,
  @IdFlagi int = NULL
AS
BEGIN
  SET NOCOUNT ON
  UPDATE fl_Wartosc
  SET flw_Komentarz = LEFT(CASE WHEN flw_Komentarz <> '' THEN flw_Komentarz + ' ' ELSE '' END
                           + ISNULL(@Komentarz, ''), 1000),
      flw_IdUzytkownika = @IdUzytkownika, flw_CzasOstatniejZmiany = GETDATE()
  WHERE flw_IdGrupyFlag = @IdGrupyFlag AND flw_TypObiektu = @TypObiektu AND flw_IdObiektu = @IdObiektu
  IF @@rowcount = 0 AND @IdFlagi IS NOT NULL
    INSERT INTO fl_Wartosc
      (flw_IdGrupyFlag, flw_TypObiektu, flw_IdObiektu, flw_IdFlagi, flw_Komentarz, flw_IdUzytkownika)
    VALUES (@IdGrupyFlag, @TypObiektu, @IdObiektu, @IdFlagi, @Komentarz, @IdUzytkownika)
END
GO
