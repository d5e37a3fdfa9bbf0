-- What any data object can carry besides its own rows: a flag, named attributes and own fields. The rows
-- name their object by type and id, so no foreign key removes them with it; whoever deletes the object does.

CREATE TABLE fl_Grupa (
  flp_Id int NOT NULL PRIMARY KEY,
  flp_Nazwa varchar(50) NOT NULL
)

CREATE TABLE fl__Flagi (
  flg_Id int NOT NULL PRIMARY KEY,
  flg_IdGrupy int NOT NULL REFERENCES fl_Grupa (flp_Id),
  flg_Numer int NOT NULL DEFAULT 1,  -- from 1 within the group; chooses the flag's picture
  flg_Text varchar(50) NOT NULL,
  flg_Domyslna int NOT NULL DEFAULT 0,  -- 1: every new object of the group gets this flag
  flg_DomyslnyKomentarz varchar(1000) NOT NULL DEFAULT '',
  flg_IdUprNadaj int NULL,  -- a further right needed to set the flag
  flg_IdUprZdejmij int NULL,  -- and to remove it
  CONSTRAINT UQ_fl__Flagi_Grupa UNIQUE (flg_IdGrupy, flg_Id)
)

-- An object has at most one flag, and only one of its own group.
CREATE TABLE fl_Wartosc (
  flw_IdGrupyFlag int NOT NULL,
  flw_TypObiektu int NOT NULL DEFAULT 0,
  flw_IdObiektu int NOT NULL,
  flw_IdFlagi int NOT NULL,
  flw_Komentarz varchar(1000) NULL,
  flw_IdUzytkownika int NULL REFERENCES pd_Uzytkownik (uz_Id),
  flw_CzasOstatniejZmiany datetime NOT NULL DEFAULT GETDATE(),
  PRIMARY KEY (flw_IdGrupyFlag, flw_IdObiektu, flw_TypObiektu),
  CONSTRAINT FK_fl_Wartosc_Flaga FOREIGN KEY (flw_IdGrupyFlag, flw_IdFlagi)
    REFERENCES fl__Flagi (flg_IdGrupy, flg_Id)
)

CREATE TABLE qx_Atrybut (
  qxa_Id int NOT NULL PRIMARY KEY,
  qxa_IdObiektuQx int NOT NULL,  -- the object's type
  qxa_IdObiektu int NOT NULL,
  qxa_Nazwa varchar(255) NOT NULL,
  qxa_Wartosc varchar(max) NULL,
  CONSTRAINT UQ_qx_Atrybut_Nazwa UNIQUE (qxa_IdObiektu, qxa_IdObiektuQx, qxa_Nazwa)
)

-- The own fields that users have defined for a type of object.
CREATE TABLE pw_Pole (
  pwp_Id int NOT NULL IDENTITY PRIMARY KEY,
  pwp_TypObiektu int NOT NULL,
  pwp_Pole varchar(50) NOT NULL,  -- the column of pw_Dane that holds the value
  pwp_Typ int NOT NULL,  -- 1 date, 2 number, 3 text, 4 amount, 5 and 6 list, 7 yes or no
  pwp_Nazwa varchar(50) NOT NULL DEFAULT '',
  pwp_Format int NOT NULL DEFAULT 0,
  pwp_Wymagane bit NOT NULL DEFAULT 0,
  pwp_Select varchar(max) NULL,  -- the query of a list's choices
  pwp_SelectWhere varchar(max) NULL,
  pwp_SortSelect bit NOT NULL DEFAULT 0,
  pwp_IdSlownika int NULL,
  pwp_DefData int NULL,  -- a code that derives the date from today's
  pwp_DefLiczba int NULL,
  pwp_DefTekst varchar(255) NULL,
  pwp_DefKwota money NULL,
  pwp_DefFk int NULL,
  pwp_DefFlaga bit NULL,
  CONSTRAINT UQ_pw_Pole_Pole UNIQUE (pwp_TypObiektu, pwp_Pole)
)

-- One object's own fields. An object whose fields are all empty has no row.
CREATE TABLE pw_Dane (
  pwd_Id int NOT NULL PRIMARY KEY,
  pwd_TypObiektu int NOT NULL,
  pwd_IdObiektu int NOT NULL,
  pwd_Tekst01 varchar(255) NULL, pwd_Tekst02 varchar(255) NULL,
  pwd_Tekst03 varchar(255) NULL, pwd_Tekst04 varchar(255) NULL,
  pwd_Liczba01 int NULL, pwd_Liczba02 int NULL,
  pwd_Liczba03 int NULL, pwd_Liczba04 int NULL,
  pwd_Kwota01 money NULL, pwd_Kwota02 money NULL,
  pwd_Kwota03 money NULL, pwd_Kwota04 money NULL,
  pwd_Data01 datetime NULL, pwd_Data02 datetime NULL,
  pwd_Data03 datetime NULL, pwd_Data04 datetime NULL,
  pwd_Fk01 int NULL, pwd_Fk02 int NULL,
  pwd_Fk03 int NULL, pwd_Fk04 int NULL,
  pwd_Flaga01 bit NULL, pwd_Flaga02 bit NULL,
  pwd_Flaga03 bit NULL, pwd_Flaga04 bit NULL,
  CONSTRAINT UQ_pw_Dane_Obiekt UNIQUE (pwd_IdObiektu, pwd_TypObiektu)
)
GO
