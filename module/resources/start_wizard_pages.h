#pragma once

#include "platform/base/types.h"

// The pages of a company's first start by their template ids, and their controls.

inline constexpr UINT kDialogWizPage1 = 131;
inline constexpr UINT kDialogWizPage2 = 132;
inline constexpr UINT kDialogWizPage2a = 11025;
inline constexpr UINT kDialogWizPage3 = 133;
inline constexpr UINT kDialogWizPage3a = 11033;
inline constexpr UINT kDialogWizPage4 = 134;
inline constexpr UINT kDialogWizPage4_1 = 11032;
inline constexpr UINT kDialogWizPage4a = 135;
inline constexpr UINT kDialogWizPage4b = 11030;
inline constexpr UINT kDialogWizPage4c = 11031;
inline constexpr UINT kDialogWizPage4d = 11034;
inline constexpr UINT kDialogWizPage4e = 11062;
inline constexpr UINT kDialogWizPage5 = 136;
inline constexpr UINT kDialogWizPage5a = 11035;
inline constexpr UINT kDialogWizPage6 = 137;
inline constexpr UINT kDialogWizPageKarta = 11064;
inline constexpr UINT kDialogWizPageNumeracja = 11058;
inline constexpr UINT kDialogWizPgSzef = 11041;
inline constexpr UINT kDialogWizPage7 = 138;

// The heading of every page.
inline constexpr UINT kControlWizNaglowek = 1006;

// The welcome page.
inline constexpr UINT kControlWitajTekst = 1081;
inline constexpr UINT kControlWitajZapraszamy = 1082;

// The company's address.
inline constexpr UINT kControlNazwaPelna = 13092;
inline constexpr UINT kControlNip = 2008;
inline constexpr UINT kControlNipEtykieta = 16568;
inline constexpr UINT kControlRegon = 16431;
inline constexpr UINT kControlUlica = 13097;
inline constexpr UINT kControlNrDomu = 13098;
inline constexpr UINT kControlNrLokalu = 13099;
inline constexpr UINT kControlKodPocztowy = 13100;
inline constexpr UINT kControlMiejscowosc = 13101;
inline constexpr UINT kControlGmina = 13102;
inline constexpr UINT kControlPoczta = 13073;
inline constexpr UINT kControlSkrytka = 13075;
inline constexpr UINT kControlWojewodztwo = 13086;
inline constexpr UINT kControlPanstwo = 13045;
inline constexpr UINT kControlWww = 13016;
inline constexpr UINT kControlEmail = 16511;
inline constexpr UINT kControlSymbolKomunikacji = 3016;
inline constexpr UINT kControlNazwaDlaPlatnika = 13011;

// The business profile.
inline constexpr UINT kControlUrzadSkarbowy = 13087;
inline constexpr UINT kControlDodajUrzad = 16636;
inline constexpr UINT kControlFormaPrawna = 13095;
inline constexpr UINT kControlOsobaFizyczna = 13050;
inline constexpr UINT kControlWlasciciel = 13096;
inline constexpr UINT kControlDodajWlasciciela = 16635;
inline constexpr UINT kControlTypDzialalnosci = 13030;  // the first of three radio buttons
inline constexpr UINT kControlTypNajem = 13037;
inline constexpr UINT kControlTypOsobaPrawna = 13033;
inline constexpr UINT kControlDzHandlowa = 13051;
inline constexpr UINT kControlDzUslugowa = 13057;
inline constexpr UINT kControlDzProdukcyjna = 13061;

// The fiscal year.
inline constexpr UINT kControlFormaKsiegowosci = 1007;
inline constexpr UINT kControlSymbolRokuEtykieta = 2059;
inline constexpr UINT kControlSymbolRoku = 1002;
inline constexpr UINT kControlRokOd = 4011;
inline constexpr UINT kControlRokDo = 4012;
inline constexpr UINT kControlPlanNowy = 1003;  // the first of three radio buttons
inline constexpr UINT kControlPlanKopia = 1004;
inline constexpr UINT kControlPlanBrak = 1005;
inline constexpr UINT kControlPlanOpis = 2043;

// The account groups of a new chart, in the order of their groups 0 to 8.
inline constexpr UINT kControlZespoly[] = {2044, 2045, 2049, 2048, 4008, 2047, 2046, 4011, 4012};

// The posting parameters.
inline constexpr UINT kControlTrybRozrachunkow = 4015;
inline constexpr UINT kControlAutoNrTransakcji = 4004;
inline constexpr UINT kControlTerminPlatnosci = 16614;
inline constexpr UINT kControlRozliczanieRozrachunkow = 4014;
inline constexpr UINT kControlKontrolaKreguKosztow = 4016;
inline constexpr UINT kControlOstatniKursWaluty = 4005;  // not on the page: see the page

// The numbering of documents.
inline constexpr UINT kControlNrRozszerzenie = 1015;
inline constexpr UINT kControlNrUzytkownik = 1020;
inline constexpr UINT kControlNrMagazyn = 1016;
inline constexpr UINT kControlNrMiesiac = 1017;
inline constexpr UINT kControlNrRok = 1011;
inline constexpr UINT kControlNrPrzykladFaktury = 1012;
inline constexpr UINT kControlNrPrzykladKasy = 1013;
inline constexpr UINT kControlLukiNieWypelniaj = 1018;  // the first of three radio buttons
inline constexpr UINT kControlLukiWDniu = 1005;
inline constexpr UINT kControlLukiZawsze = 1019;

// The main user.
inline constexpr UINT kControlSzefOpis = 2043;
inline constexpr UINT kControlSzefImie = 1081;
inline constexpr UINT kControlSzefNazwiskoEtykieta = 29063;
inline constexpr UINT kControlSzefNazwisko = 1085;
inline constexpr UINT kControlSzefIdentyfikatorEtykieta = 1055;
inline constexpr UINT kControlSzefIdentyfikator = 1038;
inline constexpr UINT kControlSzefIdentyfikatorUwaga = 1039;
inline constexpr UINT kControlSzefHaslo = 1082;
inline constexpr UINT kControlSzefHasloPowtorz = 1083;

// The report definitions and the source of the chart.
inline constexpr UINT kControlDefBilans = 2060;
inline constexpr UINT kControlDefRzis = 2061;
inline constexpr UINT kControlDefPrzeplywy = 2062;
inline constexpr UINT kControlDefDeklaracja = 2063;
inline constexpr UINT kControlDefDeklaracjaPrzenies = 2055;  // on the page that no way leads to
inline constexpr UINT kControlWariantRzis = 2050;
inline constexpr UINT kControlWariantPrzeplywy = 2051;
inline constexpr UINT kControlZrodloPodmiot = 1005;
inline constexpr UINT kControlZrodloPostep = 2041;
inline constexpr UINT kControlZrodloRok = 1011;
inline constexpr UINT kControlPrzeniesKartotekowe = 16647;
inline constexpr UINT kControlPrzeniesRozrachunkowe = 16648;

// The parameters of the tax book.
inline constexpr UINT kControlOkresMiesieczny = 13291;
inline constexpr UINT kControlOkresKwartalny = 13292;
inline constexpr UINT kControlZPiKMiesiac = 16669;
inline constexpr UINT kControlZPiKKwartal = 16676;
inline constexpr UINT kControlZPiKRok = 16670;
inline constexpr UINT kControlZPiKOd = 16673;
inline constexpr UINT kControlBlokadaRozliczen = 4010;

// The accounting registers and the journals' numbering.
inline constexpr UINT kControlRejestry = 2069;
inline constexpr UINT kControlRejestrDodaj = 2065;
inline constexpr UINT kControlRejestrPopraw = 2066;
inline constexpr UINT kControlRejestrUsun = 2067;
inline constexpr UINT kControlNumerLp = 16621;
inline constexpr UINT kControlNumerPozycji = 16622;

// The main parameters.
inline constexpr UINT kControlAnalitykiOddzielne = 16720;
inline constexpr UINT kControlAnalitykiWspolne = 16721;

// The phones and the main bank account.
inline constexpr UINT kControlTelefony = 16506;
inline constexpr UINT kControlTelefonDodaj = 16595;
inline constexpr UINT kControlTelefonPopraw = 16596;
inline constexpr UINT kControlTelefonUsun = 16598;
inline constexpr UINT kControlRachunekNazwaEtykieta = 6088;
inline constexpr UINT kControlRachunekNazwa = 6022;
inline constexpr UINT kControlRachunekNumerEtykieta = 6089;
inline constexpr UINT kControlRachunekNumer = 6024;
inline constexpr UINT kControlRachunekIban = 6014;
inline constexpr UINT kControlRachunekBankEtykieta = 6090;
inline constexpr UINT kControlRachunekBank = 6026;
inline constexpr UINT kControlRachunekWalutaEtykieta = 6091;
inline constexpr UINT kControlRachunekWaluta = 6016;
inline constexpr UINT kControlRachunekStan = 6107;

// The VAT settings.
inline constexpr UINT kControlVatUE = 16457;
inline constexpr UINT kControlVatNumerEtykieta = 16568;
inline constexpr UINT kControlVatPrefiks = 16735;
inline constexpr UINT kControlVatNumer = 2008;
inline constexpr UINT kControlVatMetodyEtykieta = 13161;
inline constexpr UINT kControlVatDodaj = 13163;
inline constexpr UINT kControlVatPopraw = 13164;
inline constexpr UINT kControlVatUsun = 13165;
inline constexpr UINT kControlVatMetody = 16506;
inline constexpr UINT kControlVatUeMetodyEtykieta = 13162;
inline constexpr UINT kControlVatUeDodaj = 13166;
inline constexpr UINT kControlVatUePopraw = 13167;
inline constexpr UINT kControlVatUeUsun = 13168;
inline constexpr UINT kControlVatUeMetody = 16507;
