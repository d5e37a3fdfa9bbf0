-- Statements that an administrator has attached to a window as commands. {1.column} stands for a cell of the
-- window's list and {Label} for what the user types. One that runs a text, as EXEC(...) does, takes only whole
-- numbers for them; other values go to sp_executesql as its parameters.
CREATE TABLE roz_RozszerzenieSql (
  rozs_Id int NOT NULL PRIMARY KEY,
  rozs_Polecenie varchar(max) NOT NULL,
  rozs_Multiwybor bit NULL DEFAULT 0,  -- takes the values of all selected rows
  rozs_Komunikat varchar(1000) NULL,  -- shown afterwards
  rozs_Odswiezanie bit NULL DEFAULT 0,
  rozs_TytulOknaParametrow varchar(255) NULL
)

-- A user component: a stored script, or else the class tv2ks_Guid.
CREATE TABLE tv2_Komponent (
  tv2ks_Id int NOT NULL PRIMARY KEY,
  tv2ks_Nazwa varchar(255) NOT NULL DEFAULT '',
  tv2ks_Obiekt int NOT NULL,  -- the kind of object or window that it serves; 25 is the account
  tv2ks_IdDefinicji int NOT NULL DEFAULT 0,
  tv2ks_Guid varchar(38) NOT NULL DEFAULT ''
)

CREATE TABLE tv2_Skrypt (
  tv2s_IdKomponentu int NOT NULL PRIMARY KEY REFERENCES tv2_Komponent (tv2ks_Id) ON DELETE CASCADE,
  tv2s_Strumien varbinary(max) NULL  -- a 16-byte header, then the text in UTF-16
)

-- A function of a component. It handles the event of its name, or is a menu command or an operation.
CREATE TABLE tv2_Operacja (
  tv2os_Id int NOT NULL PRIMARY KEY,
  tv2os_IdKomponentu int NOT NULL REFERENCES tv2_Komponent (tv2ks_Id) ON DELETE CASCADE,
  tv2os_Typ int NOT NULL DEFAULT 1,  -- 0 puts it into the object's script menu
  tv2os_NazwaFunkcji varchar(255) NOT NULL,
  tv2os_NazwaWyswietlana varchar(255) NULL,
  tv2os_SkrotKlawiszowy int NULL,
  tv2os_IdOperacji int NULL
)
GO
