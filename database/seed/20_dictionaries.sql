INSERT INTO sl_Panstwo (pa_Id, pa_Nazwa, pa_CzlonekUE, pa_KodPanstwaUE) VALUES
  (1, 'Polska', 1, 'PL'), (2, 'Austria', 1, 'AT'), (3, 'Belgia', 1, 'BE'),
  (4, 'Bułgaria', 1, 'BG'), (5, 'Chorwacja', 1, 'HR'), (6, 'Cypr', 1, 'CY'),
  (7, 'Czechy', 1, 'CZ'), (8, 'Dania', 1, 'DK'), (9, 'Estonia', 1, 'EE'),
  (10, 'Finlandia', 1, 'FI'), (11, 'Francja', 1, 'FR'), (12, 'Grecja', 1, 'EL'),
  (13, 'Hiszpania', 1, 'ES'), (14, 'Holandia', 1, 'NL'), (15, 'Irlandia', 1, 'IE'),
  (16, 'Litwa', 1, 'LT'), (17, 'Luksemburg', 1, 'LU'), (18, 'Łotwa', 1, 'LV'),
  (19, 'Malta', 1, 'MT'), (20, 'Niemcy', 1, 'DE'), (21, 'Portugalia', 1, 'PT'),
  (22, 'Rumunia', 1, 'RO'), (23, 'Słowacja', 1, 'SK'), (24, 'Słowenia', 1, 'SI'),
  (25, 'Szwecja', 1, 'SE'), (26, 'Węgry', 1, 'HU'), (27, 'Włochy', 1, 'IT'),
  (28, 'Chiny', 0, NULL), (29, 'Japonia', 0, NULL), (30, 'Kanada', 0, NULL),
  (31, 'Norwegia', 0, NULL), (32, 'Stany Zjednoczone', 0, NULL), (33, 'Szwajcaria', 0, NULL),
  (34, 'Turcja', 0, NULL), (35, 'Ukraina', 0, NULL), (36, 'Wielka Brytania', 0, NULL),
  (37, 'Albania', 0, NULL), (38, 'Argentyna', 0, NULL), (39, 'Australia', 0, NULL),
  (40, 'Białoruś', 0, NULL), (41, 'Bośnia i Hercegowina', 0, NULL), (42, 'Brazylia', 0, NULL),
  (43, 'Czarnogóra', 0, NULL), (44, 'Egipt', 0, NULL), (45, 'Gruzja', 0, NULL),
  (46, 'Indie', 0, NULL), (47, 'Islandia', 0, NULL), (48, 'Izrael', 0, NULL),
  (49, 'Kazachstan', 0, NULL), (50, 'Korea Południowa', 0, NULL), (51, 'Liechtenstein', 0, NULL),
  (52, 'Macedonia Północna', 0, NULL), (53, 'Meksyk', 0, NULL), (54, 'Mołdawia', 0, NULL),
  (55, 'Nowa Zelandia', 0, NULL), (56, 'Republika Południowej Afryki', 0, NULL), (57, 'Rosja', 0, NULL),
  (58, 'Serbia', 0, NULL), (59, 'Singapur', 0, NULL), (60, 'Wietnam', 0, NULL),
  (61, 'Zjednoczone Emiraty Arabskie', 0, NULL)

INSERT INTO sl_Waluta (wl_Id, wl_Symbol, wl_Nazwa) VALUES
  (1, 'PLN', 'złoty'),
  (2, 'EUR', 'euro'),
  (3, 'USD', 'dolar amerykański'),
  (4, 'GBP', 'funt szterling'),
  (5, 'CHF', 'frank szwajcarski'),
  (6, 'CZK', 'korona czeska'),
  (7, 'DKK', 'korona duńska'),
  (8, 'NOK', 'korona norweska'),
  (9, 'SEK', 'korona szwedzka'),
  (10, 'HUF', 'forint'),
  (11, 'UAH', 'hrywna'),
  (12, 'CNY', 'juan'),
  (13, 'JPY', 'jen'),
  (14, 'AUD', 'dolar australijski'),
  (15, 'CAD', 'dolar kanadyjski'),
  (16, 'NZD', 'dolar nowozelandzki'),
  (17, 'SGD', 'dolar singapurski'),
  (18, 'HKD', 'dolar Hongkongu'),
  (19, 'RON', 'lej rumuński'),
  (20, 'ISK', 'korona islandzka'),
  (21, 'TRY', 'lira turecka'),
  (22, 'ILS', 'nowy izraelski szekel'),
  (23, 'INR', 'rupia indyjska'),
  (24, 'KRW', 'won południowokoreański'),
  (25, 'MXN', 'peso meksykańskie'),
  (26, 'BRL', 'real brazylijski'),
  (27, 'ZAR', 'rand')

-- The rates of these are given for 100 units.
UPDATE sl_Waluta SET wl_LiczbaJednostek = 100 WHERE wl_Symbol IN ('HUF', 'JPY', 'ISK', 'INR', 'KRW')

INSERT INTO sl_StawkaVAT (vat_Id, vat_Symbol, vat_Nazwa, vat_Stawka) VALUES
  (1, '23', 'Stawka podstawowa 23%', 23),
  (2, '8', 'Stawka obniżona 8%', 8),
  (3, '5', 'Stawka obniżona 5%', 5),
  (4, '0', 'Stawka 0%', 0),
  (5, 'zw', 'Zwolnione z podatku', 0),
  (6, 'np', 'Nie podlega opodatkowaniu', 0)
GO
