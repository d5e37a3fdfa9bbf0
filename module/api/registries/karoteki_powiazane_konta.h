#pragma once

#include "platform/tessaran/interfaces/data_factory.h"
#include "platform/tessaran/interfaces/window.h"

// For modules that post documents to accounts with linked registries. Levels count from 0.

// Where the analytic number of a level comes from.
enum SI_UzupelnianieAnalityki : LONG { WpisanieWartosciAnalityki, NaPodstawieObiektuZDokumentu };

// The part of a document whose object gives an analytic number.
enum EnumElementDokumentu : LONG {
  ed_Brak,
  ed_NabywcaNaDokumencie,
  ed_OdbiorcaTowaru,
  ed_CentrumAutoryzacjiKP,
  ed_CentrumObslugiRatalnej,
  ed_Sprzedawca,
  ed_Dostawca,
  ed_PlatnikKontrahent,
  ed_PlatnikInstytucjaUS,
  ed_PlatnikPracownik,
  ed_Wspolnik,
  ed_SrodekTrwaly,
  ed_GrupaTowarowa,
  ed_Magazyn,
  ed_MagazynZrodlowy,
  ed_MagazynDocelowy,
  ed_MiejsceUzytkowania,
  ed_KasaPodmiotu,
  ed_CesInstytucja,
  ed_CesWspolnik,
  ed_RachunekPodmiotu,
  ed_WNIP,
  ed_PlatnikInstytucjaZUS,
  ed_Kontrahent,
  ed_PlatnikInstytucjaInna,
  ed_Zlecenie,
  ed_Pojazd,
  ed_MiedzyokresowyKoszt,
  ed_Instutycja,
  ed_CesKontrahent,
  ed_CesPracownik,
  ed_NabywcaOdbiorca,
};

// The caller implements the next four.

struct IIteratorObiektyNaDokumencie : com::Interface<"{F1223EA6-AB42-478F-922F-BA63BC08D1A5}"> {
  virtual HRESULT IsEmpty(bool* empty) = 0;
  // The starting position.
  virtual HRESULT Get(LONG* position) = 0;
  // `found` is false after the last object.
  virtual HRESULT Next(LONG* position, EnumElementDokumentu* object, CString* description, bool* found) = 0;
};

struct IObiektyKartotekoweNaDokumencie : com::Interface<"{3852E28E-F12A-4430-B3F7-72D3358A7523}"> {
  // The objects on documents of that type which are elements of the registry.
  virtual HRESULT ObiektyKarotekowe(LONG document_type, LONG registry_id,
                                    com::Ptr<IIteratorObiektyNaDokumencie>* objects) = 0;
};

// How a posting scheme fills in each level of one account.
struct ISI_DefinicjeAnalityk : com::Interface<"{D10D8FB8-2C2C-4328-AB8F-07B6F1AE1CD9}"> {
  virtual HRESULT Puste(bool* empty) = 0;
  virtual HRESULT Zapisz(LONG level, LONG registry_id, SI_UzupelnianieAnalityki kind,
                         EnumElementDokumentu element, TextView analytic) = 0;
  // Fails for a level without a definition.
  virtual HRESULT Odczytaj(LONG level, LONG* registry_id, SI_UzupelnianieAnalityki* kind,
                           EnumElementDokumentu* element, CString* analytic) = 0;
  virtual HRESULT Aktualizuj(LONG level, SI_UzupelnianieAnalityki kind, EnumElementDokumentu element,
                             TextView analytic) = 0;
};

struct IUstawDaneAnalitykDlaKP : com::Interface<"{A5C3414A-4C81-4C8B-9EFE-9634FA0CD3C0}"> {
  // `analytic` is what the account's number holds on that level; empty on the levels below the account. A
  // failure means that no further level is wanted.
  virtual HRESULT DaneKP(LONG level, LONG registry_id, LONG analytic_length, TextView analytic) = 0;
};

struct IKarotekiPowiazaneKonta : com::Interface<"{CFC28340-9757-4530-8AA5-FFCBF7C5A62D}"> {
  // Lets the user define the account's levels; kErrDialogCancelled when he backs out.
  virtual HRESULT Edit(IFlgDataFactory* factory, LONG document_type, IObiektyKartotekoweNaDokumencie* objects,
                       ISI_DefinicjeAnalityk* definitions, LONG year_id, TextView number,
                       IFlgWnd* parent) = 0;
  // Reports every level of the link that the account belongs to. E_INVALIDARG for an unknown account,
  // kErrAccountNotFound when one of the accounts above it is missing.
  virtual HRESULT PodajDaneKartotekPowiazanych(IFlgDataFactory* factory, LONG year_id, TextView number,
                                               IUstawDaneAnalitykDlaKP* subscriber) = 0;
  // Whether every typed analytic number is that of an element. `report` lists those that are not.
  virtual HRESULT SprawdzanieAnalityk(IFlgDataFactory* factory, LONG year_id,
                                      ISI_DefinicjeAnalityk* definitions, CString* report, bool* valid) = 0;
};
