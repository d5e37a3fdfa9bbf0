#pragma once

#include "platform/com/dispatch.h"

// The interfaces that scripts see. Their members are called by name; docs/scripting.md lists them.
namespace QXA {

// The host's script root.
struct Aplikacja : com::Interface<"{F86219C4-E1C0-47A7-BC55-3C0D03761F3D}", IDispatch> {};

struct _QXA : com::Interface<"{EF8D68D0-265E-4D6F-9C3B-D677145CADB3}", IDispatch> {};
struct _Obiekt : com::Interface<"{BA076A35-78AF-4343-8511-14AEEAB126F9}", _QXA> {};
struct Obiekt2 : com::Interface<"{C78DF6FB-690A-42F2-9326-62F61FD1DA56}", IDispatch> {};
struct _Kolekcja : com::Interface<"{61B8C53A-7E8C-4E54-B882-FFB233289F0F}", _QXA> {};
struct Iterator : com::Interface<"{624B85BD-7853-4630-94C4-736B72134099}", IDispatch> {};

struct Konto : com::Interface<"{9200BBAD-450E-497B-BDE0-256656BD54F8}", _Obiekt> {};
struct Konta : com::Interface<"{87095907-C4B4-49EC-B7F6-75AC9E427C78}", _Kolekcja> {};
struct KontaLista : com::Interface<"{9566499C-B813-47CF-8C64-E65940ED84F7}", _QXA> {};
struct PKManager : com::Interface<"{4A9D8D1C-219C-4F98-B1C5-2800CE06BB4A}", _QXA> {};

struct BilansOtwarcia : com::Interface<"{A6F75874-E286-49DB-8FB4-CCD5EB54E3A9}", _Obiekt> {};
struct BOPozycje : com::Interface<"{09BBC2DD-E1E9-4658-97E9-7BE6CD4CF399}", _Kolekcja> {};
struct BOPozycja : com::Interface<"{BDEB00D0-9722-497E-9C5F-7BD5A6420C7D}", _QXA> {};
struct BODostawy : com::Interface<"{AFEA9034-7259-48A2-A455-64E79672BA4A}", _Kolekcja> {};
struct BODostawa : com::Interface<"{44091E36-CEBC-412E-A3AF-BFAF5B00851F}", _QXA> {};
struct FinDokumentyBO : com::Interface<"{2414D9ED-13AB-46BA-9C59-3F50F1AF14D2}", _Kolekcja> {};
struct FinDokument : com::Interface<"{D12D28A5-A07C-4AB7-BD28-C628A0BC00AA}", _Obiekt> {};

struct Modul : com::Interface<"{F92B4BA6-EF21-47C4-B08E-804FC5D1B773}", _QXA> {};
struct Grid : com::Interface<"{731B9171-EB18-4AD6-A6CD-D2D1F3EFF235}", _QXA> {};
struct Zakladki : com::Interface<"{602434BC-56C5-47DF-98D3-1FE7E8F7B361}", _QXA> {};
struct Kontrolki : com::Interface<"{FC859745-7E6E-4E23-AC8B-558DC071E876}", IDispatch> {};
// One position of a grid of positions, while the grid asks about it.
struct ObiektDefiniowalnyPozycja : com::Interface<"{2DBCA67D-62D9-485C-AA91-A7107AAB699A}", _QXA> {};

// What a user component offers to hear events. Each event is a method that takes the event's arguments and
// then the action, by reference.
struct ObiektZdarzenia : com::Interface<"{A09E1C54-3A00-4A77-AE7D-E8E4ACE375DF}", IDispatch> {};
struct OknoListyZdarzenia : com::Interface<"{2F78F19E-6B4B-4707-A5E2-1B74510720D3}", IDispatch> {};
struct ModulZdarzenia : com::Interface<"{0BEF087E-536D-4768-B4CB-338833B077AC}", IDispatch> {};

}  // namespace QXA
