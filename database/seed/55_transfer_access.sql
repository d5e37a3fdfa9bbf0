-- The features of carrying a closed year's balance over that an installation may lack.

INSERT INTO pd_Dostep (dst_Id, dst_Nazwa) VALUES
  (34, 'Analiza przyczyn niezgodności sald rozrachunków'),
  (51, 'Przenoszenie sald kont rozrachunkowych jednostronnie')
GO
