-- The program's own windows. User components, shortcuts and saved layouts go by these ids.
INSERT INTO ui_Modul (uim_Id, uim_Tytul) VALUES
  (1, 'Plan kont'),
  (2, 'Kartoteki')
GO
