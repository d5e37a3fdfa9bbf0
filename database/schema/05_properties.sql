-- The properties of the database as a whole, by which other programs of the family know a company: drvpdm
-- is 'true' once the company is complete, wer gives its version and nazwa its name.
CREATE TABLE sysproperties (
  name sysname NOT NULL PRIMARY KEY,
  value nvarchar(3750) NULL
)
GO
