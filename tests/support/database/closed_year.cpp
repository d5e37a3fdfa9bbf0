#include "tests/support/database/closed_year.h"

#include "platform/tessaran/sql.h"

namespace test {

void FillClosedYear(_Connection* connection, LONG closed_year_id, LONG open_year_id) {
  Execute(connection,
          LR"(
    DECLARE @r1 int = %ld, @r2 int = %ld
    DECLARE @k int = (SELECT ISNULL(MAX(ko_Id), 0) FROM pk_Borvalin),
            @d int = (SELECT ISNULL(MAX(dko_Id), 0) FROM dkr_Pozycja),
            @b int = (SELECT ISNULL(MAX(bor_Id), 0) FROM dkr_BilansOtwarciaDostawy),
            @f int = (SELECT ISNULL(MAX(nzf_Id), 0) FROM nz__Finanse),
            @n int = (SELECT ISNULL(MAX(nzd_Id), 0) FROM nz_RozDekret)

    INSERT INTO pk_Borvalin (ko_Id, ko_IdRokuObrotowego, ko_Nr, ko_Nazwa, ko_JestLisciem, ko_Bilansowe,
                             ko_Rozrachunkowe, ko_Walutowe, ko_Waluta, ko_PodlegaWycenie, ko_Kartotekowe,
                             ko_IdKartoteki, ko_IdBiezacejKartoteki, ko_IdElementuKartoteki)
    VALUES (@k + 1, @r1, '100', 'Kasa', 1, 1, 0, 0, NULL, 0, 0, NULL, NULL, NULL),
           (@k + 2, @r1, '131', 'Rachunek w EUR', 1, 1, 0, 1, 'EUR', 1, 0, NULL, NULL, NULL),
           (@k + 3, @r1, '132', 'Rachunek w HUF', 1, 1, 0, 1, 'HUF', 1, 0, NULL, NULL, NULL),
           (@k + 4, @r1, '133', 'Rachunek w USD', 1, 1, 0, 1, 'USD', 0, 0, NULL, NULL, NULL),
           (@k + 5, @r1, '201', 'Odbiorcy', 0, 1, 1, 0, NULL, 0, 0, NULL, NULL, NULL),
           (@k + 6, @r1, '201-01', 'Alfa', 1, 1, 1, 0, NULL, 0, 1, 2, 2, 1),
           (@k + 7, @r1, '201-02', 'Beta', 1, 1, 1, 0, NULL, 0, 1, 2, 2, 2),
           (@k + 8, @r1, '202-01', 'Gamma', 1, 1, 1, 0, NULL, 0, 1, 1, 1, 1),
           (@k + 9, @r1, '240', 'Pozostałe rozrachunki', 1, 1, 0, 0, NULL, 0, 0, NULL, NULL, NULL),
           (@k + 10, @r1, '400', 'Koszty', 1, 0, 0, 0, NULL, 0, 0, NULL, NULL, NULL),
           (@k + 11, @r1, '801', 'Kapitał', 1, 1, 0, 0, NULL, 0, 0, NULL, NULL, NULL)
    INSERT INTO pk_Borvalin (ko_Id, ko_IdRokuObrotowego, ko_Nr, ko_Nazwa, ko_JestLisciem, ko_Bilansowe,
                             ko_Rozrachunkowe, ko_Walutowe, ko_Waluta, ko_PodlegaWycenie, ko_Kartotekowe,
                             ko_IdKartoteki, ko_IdBiezacejKartoteki, ko_IdElementuKartoteki)
    SELECT ko_Id + 20, @r2, ko_Nr, ko_Nazwa, ko_JestLisciem, ko_Bilansowe, ko_Rozrachunkowe, ko_Walutowe,
           ko_Waluta, ko_PodlegaWycenie, ko_Kartotekowe, ko_IdKartoteki, ko_IdBiezacejKartoteki,
           ko_IdElementuKartoteki
    FROM pk_Borvalin WHERE ko_Id > @k

    INSERT INTO dkr_Pozycja (dko_Id, dko_IdRoku, dko_Konto, dko_DataDekretacji, dko_Status, dko_Grupa,
                             dko_KwotaWn, dko_KwotaMa, dko_Waluta, dko_Kurs, dko_KwotaWnWaluta,
                             dko_KwotaMaWaluta, dko_Opis)
    VALUES (@d + 1, @r1, '100', '20250105', 1, 1, 500, NULL, 'PLN', 1, 500, NULL, 'Wpłata'),
           (@d + 2, @r1, '801', '20250105', 1, 2, NULL, 10000, 'PLN', 1, NULL, 10000, 'Kapitał'),
           (@d + 3, @r1, '400', '20250110', 1, 1, 1000, NULL, 'PLN', 1, 1000, NULL, 'Koszt'),
           (@d + 4, @r1, '240', '20250110', 1, 1, 300, NULL, 'PLN', 1, 300, NULL, 'Zaliczka'),
           (@d + 5, @r1, '240', '20250120', 1, 2, NULL, 300, 'PLN', 1, NULL, 300, 'Rozliczenie zaliczki'),
           (@d + 6, @r1, '131', '20250101', 5, 1, 430, NULL, 'EUR', 4.3, 100, NULL, 'Bilans otwarcia'),
           (@d + 7, @r1, '131', '20250201', 1, 1, 4300, NULL, 'EUR', 4.3, 1000, NULL, 'WB 1'),
           (@d + 8, @r1, '131', '20250301', 1, 1, 2200, NULL, 'EUR', 4.4, 500, NULL, 'WB 2'),
           (@d + 9, @r1, '131', '20250401', 1, 2, NULL, 3440, 'EUR', 4.3, NULL, 800, 'WB 3'),
           (@d + 10, @r1, '132', '20250501', 1, 1, 108, NULL, 'HUF', 0.0108, 10000, NULL, 'WB 4'),
           (@d + 11, @r1, '133', '20250501', 1, 1, 400, NULL, 'USD', 4, 100, NULL, 'WB 5'),
           (@d + 12, @r1, '201-01', '20250601', 1, 1, 1230, NULL, 'PLN', 1, 1230, NULL, 'FS 1'),
           (@d + 13, @r1, '201-01', '20250610', 1, 2, NULL, 1000, 'PLN', 1, NULL, 1000, 'WB 6'),
           (@d + 14, @r1, '201-01', '20250615', 1, 1, -30, NULL, 'PLN', 1, -30, NULL, 'KP 1 storno'),
           (@d + 15, @r1, '201-02', '20250601', 1, 1, 500, NULL, 'PLN', 1, 500, NULL, 'FS 2'),
           (@d + 16, @r1, '201-02', '20250605', 1, 2, NULL, 500, 'PLN', 1, NULL, 500, 'KP 2'),
           (@d + 17, @r1, '202-01', '20250701', 1, 2, NULL, 2000, 'PLN', 1, NULL, 2000, 'FZ 1'),
           (@d + 18, @r1, '202-01', '20250702', 1, 2, NULL, 150, 'PLN', 1, NULL, 150, 'FZ 2')
    INSERT INTO dkr_BilansOtwarciaDostawy (bor_Id, bor_IdPozycji, bor_LP, bor_Dokument, bor_Kwota, bor_Kurs,
                                           bor_LiczbaJednostek)
    VALUES (@b + 1, @d + 6, 2, 'Partia B', 40, 4.5, 1), (@b + 2, @d + 6, 1, 'Partia A', 60, 4.2, 1)

    INSERT INTO nz__Finanse (nzf_Id, nzf_Typ, nzf_TypObiektu, nzf_IdObiektu, nzf_Data, nzf_Wartosc, nzf_Splata,
                             nzf_NumerPelny)
    VALUES (@f + 1, 39, 2, 1, '20250601', 230, 0, 'FS 1'), (@f + 2, 19, 2, 1, '20250610', 1000, 1000, 'WB 6'),
           (@f + 3, 17, 2, 1, '20250615', 30, 0, 'KP 1'), (@f + 4, 39, 2, 2, '20250601', 0, 0, 'FS 2'),
           (@f + 5, 17, 2, 2, '20250605', 500, 500, 'KP 2'), (@f + 6, 40, 1, 1, '20250701', 2000, 0, 'FZ 1'),
           (@f + 7, 39, 1, 1, '20250702', 150, 0, 'FZ 2')
    INSERT INTO nz_RozDekret (nzd_Id, nzd_IdDekretu, nzd_IdRozrachunku)
    VALUES (@n + 1, @d + 12, @f + 1), (@n + 2, @d + 13, @f + 2), (@n + 3, @d + 14, @f + 3),
           (@n + 4, @d + 15, @f + 4), (@n + 5, @d + 16, @f + 5), (@n + 6, @d + 17, @f + 6),
           (@n + 7, @d + 18, @f + 7)
  )",
          closed_year_id, open_year_id);
}

}  // namespace test
