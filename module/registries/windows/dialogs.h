#pragma once

#include "platform/base/types.h"
#include "platform/ui/window_handle.h"

// How the registries' objects reach their windows. Each function runs a modal dialog and answers how it
// ended.

class CCoKartotekaFiltrowana;
class CCoKartotekaStala;
class CCoKartotekaWlasna;
class CCoKartotekaZwyklaElement;
class CDaneKartotekiPowiazanej;
struct IFlgInstance;
struct IObiektyKartotekoweNaDokumencie;
struct IPKInfo;
struct IRozrachunkowosc;
struct ISI_DefinicjeAnalityk;

int RunKartotekaStalaDlg(CCoKartotekaStala& registry, HWND parent);
int RunKartotekaWlasnaDlg(CCoKartotekaWlasna& registry, HWND parent);
int RunKartotekaFiltrowanaDlg(CCoKartotekaFiltrowana& registry, HWND parent);
int RunKartotekaElementDlg(CCoKartotekaZwyklaElement& element, HWND parent);

// The elements of a registry. `type` and `source_kind` are its kw_Typ and kw_IdZrodla (0 for none); `shown`
// is the choice that the dialog's filter starts with.
int RunKartotekaElementyDlg(IFlgInstance* instance, LONG registry_id, LONG type, LONG source_kind,
                            TextView name, LONG shown, HWND parent);

// The user gives an analytic number to an element whose account is to stand under `account`.
int RunNadawanieAnalitykiDlg(IFlgInstance* instance, TextView account, LONG source_kind, LONG element_id,
                             HWND parent);

// The user chooses what to link under an account; the choice goes into `registries` and `settlement`.
int RunPodlaczKartotekiDlg(LONG year_id, LONG account_id, const IPKInfo& chart,
                           CDaneKartotekiPowiazanej& registries, IRozrachunkowosc& settlement, HWND parent);

// The user says where each level of an account's number comes from on a document. `objects` and `definitions`
// may be null.
int RunSIKontoKarotekiPowiazaneDlg(LONG document_type, const IPKInfo& chart,
                                   IObiektyKartotekoweNaDokumencie* objects, LONG year_id, TextView number,
                                   ISI_DefinicjeAnalityk* definitions, HWND parent);
