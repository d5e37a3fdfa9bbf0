-- Module windows, and what a company adds to them. A window that is given no id uses only its static menus.
CREATE TABLE ui_Modul (
  uim_Id int NOT NULL PRIMARY KEY,
  uim_IdWzorca int NULL,  -- the standard module that it derives from
  uim_Tytul varchar(100) NULL DEFAULT '',
  uim_Podtytul varchar(100) NULL DEFAULT '',
  uim_SchematKolorow int NULL DEFAULT -1,
  uim_FiltrWymagany bit NULL DEFAULT 0,
  uim_Program int NULL
)

CREATE TABLE ui_Operacja (
  uio_Id int NOT NULL PRIMARY KEY,
  uio_StrId varchar(255) NULL
)

-- One entry of a window's menu or tool bar.
CREATE TABLE ui_Funkcja (
  uif_IdModulu int NOT NULL REFERENCES ui_Modul (uim_Id) ON DELETE CASCADE,
  uif_Worek int NOT NULL DEFAULT 0,  -- 0 main menu, 1 tool bar, 2 context menu
  uif_Podwidok int NOT NULL DEFAULT 0,  -- the subview whose context menu it is in
  uif_Pozycja int NOT NULL,
  uif_PozycjaOjca int NULL,
  uif_Styl int NULL DEFAULT 0,
  uif_Napis varchar(255) NULL,
  uif_TypOperacji int NULL,  -- for 1 and 11, uif_IdOperacji is a row of ui_Operacja
  uif_IdOperacji int NULL,
  uif_Parametr varchar(max) NULL,
  uif_Domyslna bit NULL DEFAULT 0,
  uif_Rozwijaj bit NULL DEFAULT 0,
  uif_OdRazuMenu bit NULL DEFAULT 0,
  PRIMARY KEY (uif_IdModulu, uif_Worek, uif_Podwidok, uif_Pozycja)
)

CREATE TABLE ui_Ikona (
  uik_IdSerwisu int NOT NULL,  -- a uim_IdWzorca
  uik_TypPolecenia int NOT NULL,
  uik_IdPolecenia int NOT NULL,
  uik_URL varchar(255) NULL,
  uik_Ikona varbinary(max) NULL,
  PRIMARY KEY (uik_IdSerwisu, uik_TypPolecenia, uik_IdPolecenia)
)

CREATE TABLE ui_SkrotModul (
  uis_IdModulu int NOT NULL REFERENCES ui_Modul (uim_Id) ON DELETE CASCADE,
  uis_Klawisz int NOT NULL,  -- a virtual-key code
  uis_Shift bit NOT NULL DEFAULT 0,
  uis_Ctrl bit NOT NULL DEFAULT 0,
  uis_Alt bit NOT NULL DEFAULT 0,
  uis_TypOperacji int NULL,
  uis_IdOperacji int NULL,
  PRIMARY KEY (uis_IdModulu, uis_Klawisz, uis_Shift, uis_Ctrl, uis_Alt)
)

-- The modules that a window offers to go to.
CREATE TABLE ui_ModulPowiazany (
  uimp_IdModulu int NOT NULL REFERENCES ui_Modul (uim_Id) ON DELETE CASCADE,
  uimp_Pozycja int NOT NULL,
  uimp_IdObiektu int NOT NULL DEFAULT 0,
  uimp_Typ int NOT NULL DEFAULT 0,
  uimp_Styl int NOT NULL DEFAULT 0,
  uimp_Napis varchar(255) NOT NULL DEFAULT '',
  PRIMARY KEY (uimp_IdModulu, uimp_Pozycja)
)

-- A window's predefined filters, and the one that each user chose last.
CREATE TABLE ui_Filtr (
  uil_Id int NOT NULL PRIMARY KEY,
  uil_IdModulu int NOT NULL REFERENCES ui_Modul (uim_Id) ON DELETE CASCADE,
  uil_Nazwa varchar(255) NULL,
  uil_Sql varchar(max) NULL
)

CREATE TABLE ui_FiltrModul (
  uiu_Id int NOT NULL IDENTITY PRIMARY KEY,
  uiu_UserId int NOT NULL REFERENCES pd_Uzytkownik (uz_Id) ON DELETE CASCADE,
  uiu_ServiceId int NOT NULL,
  uiu_FilterId int NULL,
  CONSTRAINT UQ_ui_FiltrModul_User UNIQUE (uiu_UserId, uiu_ServiceId)
)

-- The named filters of a list that no module describes, such as the query tab of a script.
CREATE TABLE gr_Filtr (
  grf_Id int NOT NULL IDENTITY PRIMARY KEY,
  grf_Rodzaj varchar(50) NOT NULL DEFAULT 'Zakładka',
  grf_IdModulu int NOT NULL DEFAULT 0,
  grf_Lista varchar(255) NOT NULL,  -- the list's name, or its caption when it has none
  grf_Nazwa varchar(255) NOT NULL,
  grf_Sql varchar(max) NOT NULL  -- the condition that stands for {filtr} in the list's query
)

-- A user's saved layout of a window.
CREATE TABLE drv_ViewConfig (
  vwcg_Section varchar(255) NOT NULL,
  vwcg_User int NOT NULL,
  vwcg_Service int NOT NULL DEFAULT 0,  -- the module id
  vwcg_Data varbinary(max) NULL,
  vwcg_FiltersData varbinary(max) NULL,
  PRIMARY KEY (vwcg_Section, vwcg_User, vwcg_Service)
)
GO
