-- Whether an account of the year is a settlement account that stands for one object of a registry, such as
-- a supplier or an employee, and which: the registry's source kind and the object's id. An account that is
-- not in the year's chart, or that names no object, is no settlement account of a registry.
CREATE PROCEDURE spKvo_ZnacznikiKontaRozrachunkowego
  @Konto TKonto,
  @IdRoku int,
  @KontoRozrachunkowe bit = NULL OUTPUT,
  @TypObiektuKart int = NULL OUTPUT,
  @IdObiektuKart int = NULL OUTPUT
AS
BEGIN
  SET NOCOUNT ON
  SELECT @KontoRozrachunkowe = 0, @TypObiektuKart = NULL, @IdObiektuKart = NULL
  SELECT @KontoRozrachunkowe = CASE WHEN ko_Rozrachunkowe = 1 AND ko_RozrachObj_Typ IS NOT NULL
                                         AND ko_RozrachObj_Id IS NOT NULL THEN 1 ELSE 0 END,
         @TypObiektuKart = ko_RozrachObj_Typ,
         @IdObiektuKart = ko_RozrachObj_Id
  FROM pk_Borvalin
  WHERE ko_Nr = @Konto AND ko_IdRokuObrotowego = @IdRoku
END
GO
