CREATE TABLE pd_Uzytkownik (
  uz_Id int NOT NULL PRIMARY KEY,
  uz_Identyfikator varchar(50) NOT NULL UNIQUE,  -- the name that the user logs in with
  uz_Imie varchar(50) NOT NULL DEFAULT '',
  uz_Nazwisko varchar(100) NOT NULL DEFAULT '',
  uz_Glowny bit NOT NULL DEFAULT 0,  -- the main user holds every right
  uz_Haslo varchar(255) NULL,  -- a salted, slow hash of the password; empty or NULL for none
  uz_RodzajInfoOWierszachListy int NULL DEFAULT 7  -- which row counts the lists show, one bit for each
)

-- The rights that there are, and who has been given which.
CREATE TABLE pd_Uprawnienie (
  up_Id int NOT NULL PRIMARY KEY,
  up_Nazwa varchar(100) NOT NULL
)

CREATE TABLE pd_UzytkownikUprawnienie (
  uzu_IdUzytkownika int NOT NULL REFERENCES pd_Uzytkownik (uz_Id) ON DELETE CASCADE,
  uzu_IdUprawnienia int NOT NULL REFERENCES pd_Uprawnienie (up_Id),
  PRIMARY KEY (uzu_IdUzytkownika, uzu_IdUprawnienia)
)

-- Features, by access number, that can be switched off for the whole company.
CREATE TABLE pd_Dostep (
  dst_Id int NOT NULL PRIMARY KEY,
  dst_Nazwa varchar(100) NOT NULL,
  dst_Wlaczony bit NOT NULL DEFAULT 1
)

-- The products of the family in which a user may work.
CREATE TABLE pd_ProduktProfil (
  pf_IdUzytkownika int NOT NULL REFERENCES pd_Uzytkownik (uz_Id) ON DELETE CASCADE,
  pf_IdObiektu int NOT NULL,
  PRIMARY KEY (pf_IdUzytkownika, pf_IdObiektu)
)

-- One row for each running program. [SHARED] lets a program start while another is writing.
CREATE TABLE pd_Sesja (
  ss_spid int NOT NULL PRIMARY KEY,
  ss_apid int NOT NULL,  -- which program of the family it is
  ss_IdUzytkownika int NULL,
  ss_Stanowisko varchar(255) NOT NULL DEFAULT '',
  ss_Poczatek datetime NOT NULL DEFAULT GETDATE()
) ON [SHARED]
GO
