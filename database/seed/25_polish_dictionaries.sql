-- The dictionaries that a Polish company is set up with. Of the communes and tax offices a representative
-- part is given: each province's capital and a few more.

INSERT INTO sl_Wojewodztwo (woj_Id, woj_Nazwa) VALUES
  (2, 'dolnośląskie'), (4, 'kujawsko-pomorskie'), (6, 'lubelskie'), (8, 'lubuskie'),
  (10, 'łódzkie'), (12, 'małopolskie'), (14, 'mazowieckie'), (16, 'opolskie'),
  (18, 'podkarpackie'), (20, 'podlaskie'), (22, 'pomorskie'), (24, 'śląskie'),
  (26, 'świętokrzyskie'), (28, 'warmińsko-mazurskie'), (30, 'wielkopolskie'), (32, 'zachodniopomorskie')

-- 1 urban, 2 rural, 3 urban and rural. A city with the rights of a county is its own county.
DECLARE @gminy TABLE (Wojewodztwo int NOT NULL, Nazwa varchar(50) NOT NULL, Powiat varchar(50) NOT NULL,
                      Rodzaj int NOT NULL)
INSERT INTO @gminy VALUES
  (2, 'Wrocław', 'Wrocław', 1), (2, 'Wałbrzych', 'Wałbrzych', 1), (2, 'Jelenia Góra', 'Jelenia Góra', 1),
  (2, 'Kłodzko', 'kłodzki', 1), (2, 'Oleśnica', 'oleśnicki', 1), (2, 'Kobierzyce', 'wrocławski', 2),
  (4, 'Bydgoszcz', 'Bydgoszcz', 1), (4, 'Toruń', 'Toruń', 1), (4, 'Włocławek', 'Włocławek', 1),
  (4, 'Inowrocław', 'inowrocławski', 1), (4, 'Białe Błota', 'bydgoski', 2),
  (6, 'Lublin', 'Lublin', 1), (6, 'Zamość', 'Zamość', 1), (6, 'Chełm', 'Chełm', 1),
  (6, 'Puławy', 'puławski', 1), (6, 'Kazimierz Dolny', 'puławski', 3), (6, 'Jastków', 'lubelski', 2),
  (8, 'Zielona Góra', 'Zielona Góra', 1), (8, 'Gorzów Wielkopolski', 'Gorzów Wielkopolski', 1),
  (8, 'Żary', 'żarski', 1), (8, 'Świebodzin', 'świebodziński', 3),
  (10, 'Łódź', 'Łódź', 1), (10, 'Piotrków Trybunalski', 'Piotrków Trybunalski', 1),
  (10, 'Skierniewice', 'Skierniewice', 1), (10, 'Zgierz', 'zgierski', 1), (10, 'Pabianice', 'pabianicki', 1),
  (10, 'Ksawerów', 'pabianicki', 2),
  (12, 'Kraków', 'Kraków', 1), (12, 'Tarnów', 'Tarnów', 1), (12, 'Nowy Sącz', 'Nowy Sącz', 1),
  (12, 'Zakopane', 'tatrzański', 1), (12, 'Wieliczka', 'wielicki', 3), (12, 'Zielonki', 'krakowski', 2),
  (14, 'Warszawa', 'Warszawa', 1), (14, 'Radom', 'Radom', 1), (14, 'Płock', 'Płock', 1),
  (14, 'Siedlce', 'Siedlce', 1), (14, 'Piaseczno', 'piaseczyński', 3), (14, 'Pruszków', 'pruszkowski', 1),
  (14, 'Lesznowola', 'piaseczyński', 2),
  (16, 'Opole', 'Opole', 1), (16, 'Nysa', 'nyski', 3), (16, 'Kędzierzyn-Koźle', 'kędzierzyńsko-kozielski', 1),
  (18, 'Rzeszów', 'Rzeszów', 1), (18, 'Przemyśl', 'Przemyśl', 1), (18, 'Krosno', 'Krosno', 1),
  (18, 'Mielec', 'mielecki', 1), (18, 'Trzebownisko', 'rzeszowski', 2),
  (20, 'Białystok', 'Białystok', 1), (20, 'Suwałki', 'Suwałki', 1), (20, 'Łomża', 'Łomża', 1),
  (20, 'Augustów', 'augustowski', 1), (20, 'Wasilków', 'białostocki', 3),
  (22, 'Gdańsk', 'Gdańsk', 1), (22, 'Gdynia', 'Gdynia', 1), (22, 'Sopot', 'Sopot', 1), (22, 'Słupsk', 'Słupsk', 1),
  (22, 'Wejherowo', 'wejherowski', 1), (22, 'Kościerzyna', 'kościerski', 1), (22, 'Żukowo', 'kartuski', 3),
  (24, 'Katowice', 'Katowice', 1), (24, 'Gliwice', 'Gliwice', 1), (24, 'Częstochowa', 'Częstochowa', 1),
  (24, 'Bielsko-Biała', 'Bielsko-Biała', 1), (24, 'Tychy', 'Tychy', 1), (24, 'Cieszyn', 'cieszyński', 1),
  (24, 'Mikołów', 'mikołowski', 1),
  (26, 'Kielce', 'Kielce', 1), (26, 'Ostrowiec Świętokrzyski', 'ostrowiecki', 1),
  (26, 'Sandomierz', 'sandomierski', 1), (26, 'Sitkówka-Nowiny', 'kielecki', 2),
  (28, 'Olsztyn', 'Olsztyn', 1), (28, 'Elbląg', 'Elbląg', 1), (28, 'Ełk', 'ełcki', 1),
  (28, 'Giżycko', 'giżycki', 1), (28, 'Stawiguda', 'olsztyński', 2),
  (30, 'Poznań', 'Poznań', 1), (30, 'Kalisz', 'Kalisz', 1), (30, 'Konin', 'Konin', 1), (30, 'Leszno', 'Leszno', 1),
  (30, 'Gniezno', 'gnieźnieński', 1), (30, 'Swarzędz', 'poznański', 3), (30, 'Tarnowo Podgórne', 'poznański', 2),
  (32, 'Szczecin', 'Szczecin', 1), (32, 'Koszalin', 'Koszalin', 1), (32, 'Świnoujście', 'Świnoujście', 1),
  (32, 'Kołobrzeg', 'kołobrzeski', 1), (32, 'Police', 'policki', 3)
INSERT INTO sl_Gmina (gm_Id, gm_Nazwa, gm_Powiat, gm_IdWojewodztwa, gm_Rodzaj)
SELECT ROW_NUMBER() OVER (ORDER BY Wojewodztwo, Nazwa), Nazwa, Powiat, Wojewodztwo, Rodzaj FROM @gminy

INSERT INTO sl_FormaPrawna (fpr_Id, fpr_Nazwa, fpr_Skrot) VALUES
  (0, 'Osoba fizyczna prowadząca działalność gospodarczą', ''),
  (1, 'Spółka cywilna', 's.c.'),
  (2, 'Spółka jawna', 'sp.j.'),
  (3, 'Spółka komandytowa', 'sp.k.'),
  (4, 'Spółka partnerska', 'sp.p.'),
  (5, 'Spółka z ograniczoną odpowiedzialnością', 'sp. z o.o.'),
  (6, 'Spółka akcyjna', 'S.A.'),
  (7, 'Spółka komandytowo-akcyjna', 'S.K.A.'),
  (8, 'Prosta spółka akcyjna', 'P.S.A.'),
  (9, 'Spółdzielnia', ''),
  (10, 'Fundacja', ''),
  (11, 'Stowarzyszenie', ''),
  (12, 'Przedsiębiorstwo państwowe', '')

-- None is of the card type: the first start offers to set one up.
INSERT INTO sl_FormaPlatnosci (fp_Id, fp_Nazwa, fp_Typ, fp_Termin) VALUES
  (1, 'Gotówka', 0, 0),
  (2, 'Przelew 7 dni', 2, 7),
  (3, 'Przelew 14 dni', 2, 14),
  (4, 'Przelew 30 dni', 2, 30),
  (5, 'Kompensata', 3, 0),
  (6, 'Za pobraniem', 4, 0)

-- Tax offices are institutions of the first kind; their names and places are their addresses.
DECLARE @urzedy TABLE (Id int NOT NULL, Nazwa varchar(100) NOT NULL, Miejscowosc varchar(40) NOT NULL,
                       Wojewodztwo int NOT NULL)
INSERT INTO @urzedy VALUES
  (1, 'Pierwszy Urząd Skarbowy we Wrocławiu', 'Wrocław', 2),
  (2, 'Urząd Skarbowy Wrocław-Fabryczna', 'Wrocław', 2),
  (3, 'Pierwszy Urząd Skarbowy w Bydgoszczy', 'Bydgoszcz', 4),
  (4, 'Pierwszy Urząd Skarbowy w Toruniu', 'Toruń', 4),
  (5, 'Pierwszy Urząd Skarbowy w Lublinie', 'Lublin', 6),
  (6, 'Urząd Skarbowy w Zielonej Górze', 'Zielona Góra', 8),
  (7, 'Urząd Skarbowy w Gorzowie Wielkopolskim', 'Gorzów Wielkopolski', 8),
  (8, 'Urząd Skarbowy Łódź-Bałuty', 'Łódź', 10),
  (9, 'Urząd Skarbowy Kraków-Krowodrza', 'Kraków', 12),
  (10, 'Urząd Skarbowy Kraków-Podgórze', 'Kraków', 12),
  (11, 'Urząd Skarbowy w Zakopanem', 'Zakopane', 12),
  (12, 'Urząd Skarbowy Warszawa-Śródmieście', 'Warszawa', 14),
  (13, 'Urząd Skarbowy Warszawa-Mokotów', 'Warszawa', 14),
  (14, 'Pierwszy Mazowiecki Urząd Skarbowy w Warszawie', 'Warszawa', 14),
  (15, 'Urząd Skarbowy w Piasecznie', 'Piaseczno', 14),
  (16, 'Pierwszy Urząd Skarbowy w Opolu', 'Opole', 16),
  (17, 'Pierwszy Urząd Skarbowy w Rzeszowie', 'Rzeszów', 18),
  (18, 'Pierwszy Urząd Skarbowy w Białymstoku', 'Białystok', 20),
  (19, 'Pierwszy Urząd Skarbowy w Gdańsku', 'Gdańsk', 22),
  (20, 'Pierwszy Urząd Skarbowy w Gdyni', 'Gdynia', 22),
  (21, 'Pierwszy Urząd Skarbowy w Katowicach', 'Katowice', 24),
  (22, 'Pierwszy Urząd Skarbowy w Kielcach', 'Kielce', 26),
  (23, 'Pierwszy Urząd Skarbowy w Olsztynie', 'Olsztyn', 28),
  (24, 'Pierwszy Urząd Skarbowy w Poznaniu', 'Poznań', 30),
  (25, 'Urząd Skarbowy Poznań-Grunwald', 'Poznań', 30),
  (26, 'Pierwszy Urząd Skarbowy w Szczecinie', 'Szczecin', 32)
INSERT INTO is__Instytucja (is_Id, is_Rodzaj) SELECT Id, 1 FROM @urzedy
INSERT INTO adr__Ewid (adr_Id, adr_IdObiektu, adr_TypAdresu, adr_Nazwa, adr_NazwaPelna, adr_Miejscowosc,
                       adr_IdWojewodztwo, adr_IdPanstwo)
SELECT 100 + Id, Id, 5, Nazwa, Nazwa, Miejscowosc, Wojewodztwo, 1 FROM @urzedy

INSERT INTO dekl_Wersja (dw_Id, dw_DeklNazwa, dw_Opis) VALUES
  (1, 'VAT-7', 'Deklaracja dla podatku od towarów i usług, miesięczna'),
  (2, 'VAT-7K', 'Deklaracja dla podatku od towarów i usług, kwartalna'),
  (3, 'VAT-7D', 'Deklaracja dla podatku od towarów i usług, kwartalna, dla małego podatnika'),
  (4, 'VAT-UE', 'Informacja podsumowująca o transakcjach wewnątrzwspólnotowych')
GO
