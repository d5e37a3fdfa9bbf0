#pragma once

#include "platform/com/guid.h"

inline constexpr GUID APPID_Borvalin = "{A65B5FE9-EC2A-4133-A424-E3DF5F9002DC}";
inline constexpr GUID LIBID_Borvalin = "{75F10793-4379-460D-815C-80C40CA1DC4D}";

// The chart of accounts.
inline constexpr CLSID CLSID_CoBorvalinSvc = "{CD5D1398-D494-4BF6-8618-CB06180124E4}";
inline constexpr CLSID CLSID_CoBorvalin = "{7F9C145C-2CC7-4C7F-89C6-75B51C2A08A1}";
inline constexpr CLSID CLSID_CoKonto = "{5EC6D54B-6E8F-4718-9A3C-738D9D3C8A93}";
inline constexpr CLSID CLSID_CoKontoParam = "{2E5DAF0F-DCB2-4566-841D-5AAF98A9BBDD}";
inline constexpr CLSID CLSID_CoKontoLookup = "{94C1745F-0976-4BF8-88CF-BCB0A340F68E}";
inline constexpr CLSID CLSID_CoKontoInstynkt = "{4F801211-2C57-4FA0-8814-462F663AF09C}";
inline constexpr CLSID CLSID_CoKontoInformator = "{3D4C7D9D-808D-4D5A-8414-F33987BA19DE}";
inline constexpr CLSID CLSID_CoKontaSpecjalne = "{10C94FF5-5D3A-4243-89EC-44FAAF188923}";
inline constexpr CLSID CLSID_CoKontaSyntetyczne = "{7491556B-CED1-43EC-BB67-52D8AD1F4B83}";
inline constexpr CLSID CLSID_CoListaBledowImpl = "{EA7FB842-EFCD-4F5F-92DE-DD7899C3FAEA}";

// Registries.
inline constexpr CLSID CLSID_CoKartotekiWlasneSvc = "{9B82141D-C6E1-4302-8D1E-127941995153}";
inline constexpr CLSID CLSID_CoKartotekaStala = "{3DD053F9-D004-4A36-9E63-AE62BA2CD6B6}";
inline constexpr CLSID CLSID_CoKartotekaWlasna = "{C0B0F8FC-798B-4E99-A2E1-95082754612C}";
inline constexpr CLSID CLSID_CoKartotekaFiltrowana = "{E924348B-1E2F-4869-9956-324FA4FCFCE7}";
inline constexpr CLSID CLSID_CoKartotekaZwyklaElement = "{A2729D02-55A8-43C7-93F6-D0C0A44F855F}";
inline constexpr CLSID CLSID_CoKartotekiWlasneLookup = "{32D19B3C-5558-4A6C-897C-75CC70E0F6A6}";
inline constexpr CLSID CLSID_CoKartotekiPowiazaneInstynkt = "{3A016DA3-970A-4299-9372-1820E31A87A4}";
inline constexpr CLSID CLSID_CoKarotekiPowiazaneKonta = "{A6241741-CEF4-4CC6-BC47-AF054F5CE88D}";
inline constexpr CLSID CLSID_CoNadawanieAnalityk = "{1C40726B-E643-49E7-BD49-2523343B352D}";
inline constexpr CLSID CLSID_CoKPDodajParam = "{3A75FF9A-5E7B-4D9F-9ABF-AEEEE63AE7A2}";
inline constexpr CLSID CLSID_CoKPInformator = "{3C281B8F-A94D-4B6E-B07F-E88CF64D5C03}";

// Script objects.
inline constexpr CLSID CLSID_QXAKonto = "{3DB5C2E9-A5CC-49E5-AE60-FC6EF24B97E2}";
inline constexpr CLSID CLSID_QXAKonta = "{5A5FBC2E-BFCB-424F-AD3D-906E6E9250AE}";
inline constexpr CLSID CLSID_QXAKontaLista = "{42F28F0F-C47E-4496-9FCB-9AB7F3F9FD86}";
inline constexpr CLSID CLSID_QXAPKManager = "{646D029E-EA9A-43FB-8D49-3F64F8846670}";
inline constexpr CLSID CLSID_QXABilansOtwarcia = "{E7A60E79-7C22-409D-9CF4-EA881E9B7B8F}";
inline constexpr CLSID CLSID_QXAModulBorvalin = "{A546D697-BE09-496D-AF06-03897CAF5903}";
inline constexpr CLSID CLSID_QXAModulKartotekiPowiazane = "{364D8965-1AEF-498A-872A-91A25C1401D8}";

// Classes that the module creates and the host supplies.

// The data objects of the source kinds' elements.
inline constexpr CLSID CLSID_Kontrahent = "{55D6BA7B-76E9-4306-95F8-F39C03A33341}";
inline constexpr CLSID CLSID_Pracownik = "{234CA1B1-E3FB-47E3-9A21-06984E5BFF28}";
// The employee of a company with the full personnel module (pd_TypKadr 2).
inline constexpr CLSID CLSID_PracownikKadr = "{C722D3ED-407F-4107-A072-A5A2DABE80E1}";
inline constexpr CLSID CLSID_Wspolnik = "{65C31C61-DDCD-42F0-8B13-D964DC64753E}";
inline constexpr CLSID CLSID_Instytucja = "{222DCF8C-F105-4E01-A487-4B372DA4D1CA}";
inline constexpr CLSID CLSID_SrodekTrwaly = "{A0E2AC61-14FF-45E7-8625-7873533D8394}";
inline constexpr CLSID CLSID_Zlecenie = "{555127F4-9C5C-4A57-A61E-1FC4B32B2BC6}";
inline constexpr CLSID CLSID_Pojazd = "{D34B22EA-2BE3-4136-A55E-D41009AC0C08}";
inline constexpr CLSID CLSID_KosztMiedzyokresowy = "{D4CAA7A7-8CA4-46F8-A826-13DA6DD38796}";
inline constexpr CLSID CLSID_RachunekBankowy = "{7383E526-CE25-4DD9-8871-E49274C2CD9B}";
inline constexpr CLSID CLSID_Kasa = "{1517A6D3-326F-4712-8601-49B3862D5FC6}";
inline constexpr CLSID CLSID_Magazyn = "{A85C3F7A-82A0-459A-8846-D472352E375B}";
inline constexpr CLSID CLSID_Mpk = "{188D4D46-02A4-4A8E-A36D-3E4181FCA7E1}";
inline constexpr CLSID CLSID_GrupaTowarowa = "{69EAEA42-9FF4-4400-8F96-C2ACF2A0514C}";

// The fiscal year, and the object through which the user chooses one.
inline constexpr CLSID CLSID_RokObrotowy = "{E77DAA52-0052-423C-844A-FDFF36278156}";
inline constexpr CLSID CLSID_ParametryRokuObrotowego = "{F0454A75-54E5-492F-8433-B36451DD2D3E}";

// What scripts and user-defined tabs are served by.
inline constexpr CLSID CLSID_ScriptHost = "{96804AA0-37E4-4FE8-8AD3-39E5DDCFF227}";
inline constexpr CLSID CLSID_DefaultScriptErrorSource = "{F8605331-7454-4A45-98DB-A69EBB3D2947}";
inline constexpr CLSID CLSID_AccountBalances = "{60DCC454-276F-4B8A-8333-284B15E6DE5A}";
inline constexpr CLSID CLSID_ConnectionDescription = "{7037D684-9486-4970-B890-AED939DC3407}";
inline constexpr CLSID CLSID_RelatedObject = "{DCD63DC1-2BA4-4447-B940-4D9D4B5DF87A}";
inline constexpr CLSID CLSID_GridTabFilter = "{9A04A997-4A19-4A53-864D-5919931DBB00}";

// The first start's outside components.
inline constexpr CLSID CLSID_HasloUzytkownika = "{358DFEB7-A577-46CC-B684-58B8920F35FF}";
