-- The rows that a company's first start reads and fills: the company's address, its main bank account,
-- the first entries of its VAT settlement methods, the numbering of documents and the parameters.

INSERT INTO adr__Ewid (adr_Id, adr_IdObiektu, adr_TypAdresu, adr_IdPanstwo) VALUES (1, 1, 2, 1)

INSERT INTO rb__RachBankowy (rb_Id, rb_Podstawowy) VALUES (1, 1)

-- Since VAT and since EU membership began.
INSERT INTO vat_MetodaRozl (mv_Id, mv_Rok, mv_Kwartal, mv_Metoda) VALUES (1, 1993, 3, 0)
INSERT INTO vat_MetodaRozlUE (mvu_Id, mvu_Rok, mvu_Kwartal, mvu_Metoda) VALUES (1, 2004, 2, 0)

-- The types of document of the sales and cash programs whose numbering the first start sets.
INSERT INTO nr_Parametr (np_Typ) VALUES (17), (18), (55), (56), (57), (58), (59)

INSERT INTO dkr_ParametrDziennika (dkpd_Id) VALUES (1)
INSERT INTO dkr_ParametrRozrachunkow (dkrp_Id) VALUES (1)
INSERT INTO kvo_Parametr (kvop_Id) VALUES (1)
INSERT INTO kom_Parametr (kom_Id) VALUES (1)
INSERT INTO fin_Parametr (fin_Id) VALUES (1)
GO
