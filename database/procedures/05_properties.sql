-- The properties of the database, as the server lists them. Its objects have none.
CREATE FUNCTION fn_listextendedproperty (@name sysname, @level0type varchar(128), @level0name sysname,
                                         @level1type varchar(128), @level1name sysname,
                                         @level2type varchar(128), @level2name sysname)
RETURNS TABLE
AS
RETURN
  SELECT CAST(NULL AS sysname) AS objtype, CAST(NULL AS sysname) AS objname, name, value
  FROM sysproperties
  WHERE (@name IS NULL OR name = @name) AND @level0type IS NULL
GO

CREATE PROCEDURE sp_addextendedproperty @name sysname, @value nvarchar(3750) = NULL,
                                        @level0type varchar(128) = NULL, @level0name sysname = NULL,
                                        @level1type varchar(128) = NULL, @level1name sysname = NULL,
                                        @level2type varchar(128) = NULL, @level2name sysname = NULL
AS
  IF @level0type IS NOT NULL
  BEGIN
    RAISERROR('Właściwości ma tylko baza danych, nie jej obiekty.', 16, 1)
    RETURN 1
  END
  IF EXISTS (SELECT * FROM sysproperties WHERE name = @name)
  BEGIN
    RAISERROR('Baza danych ma już właściwość %s.', 16, 1, @name)
    RETURN 1
  END
  INSERT INTO sysproperties (name, value) VALUES (@name, @value)
GO

CREATE PROCEDURE sp_updateextendedproperty @name sysname, @value nvarchar(3750) = NULL,
                                           @level0type varchar(128) = NULL, @level0name sysname = NULL,
                                           @level1type varchar(128) = NULL, @level1name sysname = NULL,
                                           @level2type varchar(128) = NULL, @level2name sysname = NULL
AS
  IF @level0type IS NOT NULL
  BEGIN
    RAISERROR('Właściwości ma tylko baza danych, nie jej obiekty.', 16, 1)
    RETURN 1
  END
  UPDATE sysproperties SET value = @value WHERE name = @name
  IF @@ROWCOUNT = 0
  BEGIN
    RAISERROR('Baza danych nie ma właściwości %s.', 16, 1, @name)
    RETURN 1
  END
GO
