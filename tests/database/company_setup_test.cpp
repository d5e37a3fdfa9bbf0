#include "database/company.h"
#include "platform/base/encoding.h"
#include "tests/support/database/test_company.h"

namespace {

struct Case {
  const wchar_t* sql;
  std::string rows;
};

class CompanySetupTest : public test::DatabaseTest {
 protected:
  void Expect(std::initializer_list<Case> cases) {
    for (const auto& [sql, rows] : cases) EXPECT_EQ(Rows(sql), rows) << base::ToUtf8(sql);
  }

  HRESULT Failure(TextView batch) {
    return com::Guarded([&] { Sql(batch); });
  }
};

// What the first start fetches by id 1 and reads is there, and empty: the company is not set up yet.
TEST_F(CompanySetupTest, ANewCompanyHasTheRowsOfItsFirstStartAndNothingMore) {
  Expect({
      {L"SELECT pd_Nazwa, pd_FormaPrawna, pd_DzHandlowa, pd_TypKsiegowosci, pd_UrzSkarbowy FROM pd__Podmiot",
       "|NULL|NULL|NULL|NULL"},
      {L"SELECT pd_TypKadr FROM pd__Podmiot", "1"},
      {L"SELECT adr_Id, adr_IdObiektu, adr_NazwaPelna, adr_NIP, pa_Nazwa FROM adr__Ewid "
       L"JOIN sl_Panstwo ON pa_Id = adr_IdPanstwo WHERE adr_TypAdresu = 2",
       "1|1|||Polska"},
      {L"SELECT rb_Id, rb_Nazwa, rb_Numer, rb_Bank, rb_IBAN, rb_IdWaluty, rb_StanPoczatkowy FROM "
       L"rb__RachBankowy",
       "1||||1|PLN|0.0000"},
      {L"SELECT (SELECT COUNT(*) FROM dkr_ParametrDziennika WHERE dkpd_Id = 1), "
       L"(SELECT COUNT(*) FROM dkr_ParametrRozrachunkow WHERE dkrp_Id = 1), "
       L"(SELECT COUNT(*) FROM kvo_Parametr WHERE kvop_Id = 1), (SELECT COUNT(*) FROM kom_Parametr WHERE "
       L"kom_Id = 1), "
       L"(SELECT COUNT(*) FROM fin_Parametr WHERE fin_Id = 1 AND fin_Karta = 0), "
       L"(SELECT COUNT(*) FROM kh_ParametrG WHERE khp_Id = 1)",
       "1|1|1|1|1|1"},
      {L"SELECT uz_Id, uz_Identyfikator, uz_Glowny FROM pd_Uzytkownik", "1|Szef|1"},
      {L"SELECT mv_Id, mv_Metoda FROM vat_MetodaRozl UNION ALL SELECT mvu_Id, mvu_Metoda FROM "
       L"vat_MetodaRozlUE",
       "1|0; 1|0"},
      {L"SELECT (SELECT COUNT(*) FROM pd_RokObrotowy), (SELECT COUNT(*) FROM tel__Ewid), "
       L"(SELECT COUNT(*) FROM sl_RejestrKsiegowy), (SELECT COUNT(*) FROM dekl__Ewid)",
       "0|0|0|0"},
      // Without a payment form of the card type the first start offers to set one up.
      {L"SELECT CAST(CASE WHEN EXISTS(SELECT TOP 1 fp_Id FROM sl_FormaPlatnosci WHERE fp_Typ=1) THEN 0 ELSE "
       L"1 "
       L"END AS bit)",
       "1"},
      {L"SELECT TOP 1 de_Okres, de_OkresDo FROM dekl__Ewid LEFT JOIN dekl_Wersja ON de_idWzorca = dw_Id "
       L"WHERE "
       L"dw_DeklNazwa='VAT-7' ORDER BY de_OkresOd DESC, de_OkresDo DESC ",
       ""},
      {L"SELECT name, CONVERT(sysname, value) FROM ::fn_listextendedproperty(NULL, NULL, NULL, NULL, NULL, "
       L"NULL, "
       L"NULL) ORDER BY name",
       "drvpdm|true; nazwa|; wer|" + base::ToUtf8(database::PropertyVersion())},
  });
  // The numbering page's statement reaches each of its types.
  EXPECT_EQ(
      connection_->ExecuteNoRecords(
          L"update nr_Parametr set np_NrRoz=0,np_NrSymbolUzyt=0,np_NrSymbolRej=0,np_NrMiesiac=0,np_NrRok=1,"
          L"np_NrLuka=0 WHERE np_Typ in (55,56,57,18,17,58,59)"),
      7);
}

TEST_F(CompanySetupTest, APolishCompanyHasItsDictionaries) {
  Expect({
      {L"SELECT COUNT(*), MIN(woj_Id), MAX(woj_Id) FROM sl_Wojewodztwo", "16|2|32"},
      {L"SELECT woj_Nazwa FROM sl_Wojewodztwo WHERE woj_Id = 14", "mazowieckie"},
      // Every province has its capital, and more than that.
      {L"SELECT woj_Nazwa FROM sl_Wojewodztwo WHERE (SELECT COUNT(*) FROM sl_Gmina WHERE gm_IdWojewodztwa = "
       L"woj_Id) "
       L"< 3 OR NOT EXISTS (SELECT * FROM sl_Gmina WHERE gm_IdWojewodztwa = woj_Id AND gm_Powiat = gm_Nazwa)",
       ""},
      {L"SELECT gm_Powiat, gm_Rodzaj, woj_Nazwa FROM sl_Gmina JOIN sl_Wojewodztwo ON woj_Id = "
       L"gm_IdWojewodztwa "
       L"WHERE gm_Nazwa IN ('Kraków', 'Wieliczka') ORDER BY gm_Nazwa",
       "Kraków|1|małopolskie; wielicki|3|małopolskie"},
      {L"SELECT COUNT(*) FROM sl_Panstwo WHERE pa_CzlonekUE = 1 AND LEN(pa_KodPanstwaUE) = 2", "27"},
      {L"SELECT pa_Nazwa FROM sl_Panstwo WHERE pa_CzlonekUE = 0 AND pa_KodPanstwaUE IS NOT NULL", ""},
      {L"SELECT pa_CzlonekUE,pa_KodPanstwaUE FROM sl_Panstwo WHERE pa_Nazwa IN ('Grecja', 'Norwegia') ORDER "
       L"BY pa_Id",
       "1|EL; 0|NULL"},
      {L"SELECT COUNT(*) FROM sl_Panstwo WHERE pa_CzlonekUE = 0", "34"},
      // Tax offices are institutions of their kind, with their names and places in their addresses.
      {L"SELECT COUNT(*) FROM is__Instytucja JOIN adr__Ewid ON adr_IdObiektu = is_Id AND adr_TypAdresu = 5 "
       L"WHERE is_Rodzaj = 1 AND adr_Nazwa LIKE '%Urząd Skarbowy%' AND adr_Miejscowosc <> ''",
       "26"},
      {L"SELECT woj_Nazwa FROM sl_Wojewodztwo WHERE NOT EXISTS (SELECT * FROM adr__Ewid "
       L"WHERE adr_TypAdresu = 5 AND adr_IdWojewodztwo = woj_Id)",
       ""},
      {L"SELECT fpr_Id, fpr_Skrot FROM sl_FormaPrawna WHERE fpr_Id IN (0, 3, 5) ORDER BY fpr_Id",
       "0|; 3|sp.k.; 5|sp. z o.o."},
      {L"SELECT fp_Nazwa, fp_Typ, fp_Termin FROM sl_FormaPlatnosci WHERE fp_Id IN (1, 3) ORDER BY fp_Id",
       "Gotówka|0|0; Przelew 14 dni|2|14"},
      {L"SELECT wl_Symbol FROM sl_Waluta WHERE wl_Symbol IN ('PLN', 'EUR', 'USD', 'CHF') ORDER BY wl_Id",
       "PLN; EUR; USD; CHF"},
      {L"SELECT dw_DeklNazwa FROM dekl_Wersja ORDER BY dw_Id", "VAT-7; VAT-7K; VAT-7D; VAT-UE"},
  });
}

TEST_F(CompanySetupTest, TheSchemaKeepsWhatSettingUpRelies) {
  const std::pair<TextView, HRESULT> refused[] = {
      {L"INSERT INTO rb__RachBankowy (rb_Id, rb_Podstawowy) VALUES (2, 1)", DB_E_ERRORSINCOMMAND},
      {L"INSERT INTO rb__RachBankowy (rb_Id, rb_TypObiektu, rb_Podstawowy) VALUES (2, 1, 1)",
       DB_E_INTEGRITYVIOLATION},
      {L"UPDATE pd__Podmiot SET pd_FormaPrawna = 99", DB_E_INTEGRITYVIOLATION},
      {L"UPDATE pd__Podmiot SET pd_UrzSkarbowy = 999", DB_E_INTEGRITYVIOLATION},
      {L"INSERT INTO fin_Parametr (fin_Id) VALUES (2)", DB_E_INTEGRITYVIOLATION},
      {L"INSERT INTO vat_MetodaRozl (mv_Id, mv_Rok, mv_Kwartal) VALUES (2, 2026, 5)",
       DB_E_INTEGRITYVIOLATION},
      {L"INSERT INTO vat_MetodaRozl (mv_Id, mv_Rok, mv_Kwartal) VALUES (2, 1993, 3)", DB_E_ERRORSINCOMMAND},
      {L"UPDATE nr_Parametr SET np_NrLuka = 3", DB_E_INTEGRITYVIOLATION},
      {L"INSERT INTO tel__Ewid (tel_Id, tel_IdAdresu, tel_Numer) VALUES (1, 999, '12 345 67 89')",
       DB_E_INTEGRITYVIOLATION},
      {L"EXEC sp_addextendedproperty 'nazwa', 'Druga'", DB_E_ERRORSINCOMMAND},
      {L"EXEC sp_updateextendedproperty 'brak', 'x'", DB_E_ERRORSINCOMMAND},
      {L"EXEC sp_addextendedproperty 'opis', 'x', 'schema', 'dbo'", DB_E_ERRORSINCOMMAND},
  };
  for (const auto& [batch, code] : refused) EXPECT_EQ(Failure(batch), code) << base::ToUtf8(batch);

  Sql(L"UPDATE pd__Podmiot SET pd_UrzSkarbowy = 12, pd_FormaPrawna = 5 "
      L"EXEC sp_updateextendedproperty 'nazwa', N'Łąka sp. z o.o.' "
      L"INSERT INTO tel__Ewid (tel_Id, tel_IdAdresu, tel_Numer) VALUES (1, 1, '12 345 67 89')");
  Expect({
      {L"SELECT adr_Nazwa FROM pd__Podmiot JOIN adr__Ewid ON adr_IdObiektu = pd_UrzSkarbowy AND "
       L"adr_TypAdresu = 5",
       "Urząd Skarbowy Warszawa-Śródmieście"},
      {L"SELECT value FROM ::fn_listextendedproperty('nazwa', NULL, NULL, NULL, NULL, NULL, NULL)",
       "Łąka sp. z o.o."},
      {L"SELECT COUNT(*) FROM ::fn_listextendedproperty(NULL, 'schema', 'dbo', NULL, NULL, NULL, NULL)", "0"},
  });
  Sql(L"DELETE FROM adr__Ewid WHERE adr_TypAdresu = 2");
  EXPECT_EQ(Rows(L"SELECT COUNT(*) FROM tel__Ewid"), "0");
}

}  // namespace
