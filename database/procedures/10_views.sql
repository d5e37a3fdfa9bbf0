-- The special accounts of every year, one to a row.
CREATE VIEW vwKontaSpecjalne AS
  SELECT ksp_IdRoku AS IdRoku, ksp_RozliczanieKosztow AS Konto FROM pk_Parametry
  UNION ALL SELECT ksp_IdRoku, ksp_RozliczeniaMOkrKosztow FROM pk_Parametry
  UNION ALL SELECT ksp_IdRoku, ksp_DodatnichRoznicKurs FROM pk_Parametry
  UNION ALL SELECT ksp_IdRoku, ksp_UjemnychRoznicKurs FROM pk_Parametry
  UNION ALL SELECT ksp_IdRoku, ksp_PrzychPrzyszlychOkr FROM pk_Parametry
  UNION ALL SELECT ksp_IdRoku, ksp_KorektaZaokraglen FROM pk_Parametry
  UNION ALL SELECT ksp_IdRoku, ksp_NiezrealizowanychDRoznicKurs FROM pk_Parametry
  UNION ALL SELECT ksp_IdRoku, ksp_NiezrealizowanychURoznicKurs FROM pk_Parametry
  UNION ALL SELECT ksp_IdRoku, ksp_KosztyDRoznicKurs FROM pk_Parametry
  UNION ALL SELECT ksp_IdRoku, ksp_KosztyURoznicKurs FROM pk_Parametry
  UNION ALL SELECT ksp_IdRoku, ksp_ZrealDodatnichRoznicKursFin FROM pk_Parametry
  UNION ALL SELECT ksp_IdRoku, ksp_ZrealUjemnychRoznicKursFin FROM pk_Parametry
  UNION ALL SELECT ksp_IdRoku, ksp_NiezrDodatnichRoznicKursFin FROM pk_Parametry
  UNION ALL SELECT ksp_IdRoku, ksp_NiezrUjemnychRoznicKursFin FROM pk_Parametry
GO

-- Every binding of a user component's function to an event, a menu or an operation.
CREATE VIEW vwTv2Powiazania AS
  SELECT tv2os_Id, tv2os_Typ, tv2os_IdOperacji, tv2os_NazwaFunkcji, tv2os_NazwaWyswietlana,
         tv2os_SkrotKlawiszowy, tv2ks_Id, tv2ks_Guid, tv2ks_Obiekt, tv2ks_IdDefinicji
  FROM tv2_Operacja INNER JOIN tv2_Komponent ON tv2ks_Id = tv2os_IdKomponentu
GO

CREATE VIEW vwp_wy_Wzorzec AS
  SELECT wzw_Id, wzw_Nazwa FROM wy_Wzorzec
GO
