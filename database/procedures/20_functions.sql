-- A LIKE pattern that matches the text and nothing else.
CREATE FUNCTION fnWzorzecLike (@tekst varchar(255))
RETURNS varchar(765)
AS
BEGIN
  RETURN REPLACE(REPLACE(REPLACE(@tekst, '[', '[[]'), '%', '[%]'), '_', '[_]')
END
GO

-- 1 when the number is a synthetic account of three characters followed by exactly @poziom non-empty
-- segments, all of unaccented letters and digits.
CREATE FUNCTION fnKvo_PoprawnyNumerAnalityki2 (@nr TKonto, @poziom int)
RETURNS bit
AS
BEGIN
  DECLARE @znaki TKonto
  SET @znaki = REPLACE(@nr, '-', '')
  -- The letters are listed because a range would take in the Polish ones that sort between them.
  IF CHARINDEX('-', @nr + '-') = 4
     AND CHARINDEX('--', @nr + '-') = 0
     AND CHARINDEX(' ', @nr) = 0
     AND LEN(@nr) - LEN(@znaki) = @poziom
     AND @znaki NOT LIKE '%[^0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ]%'
    RETURN 1
  RETURN 0
END
GO
