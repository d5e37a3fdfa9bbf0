#pragma once

#include "module/api/accounts/chart_source.h"
#include "module/api/accounts/konto_info.h"

// Questions about the chart and the registries. Nothing is cached and nothing is written. What is not there
// is false, empty or 0, and so is the answer about a null account; failures of the database are raised.
struct IPKInfo {
  virtual ~IPKInfo() = default;

  virtual bool CzyKontoIstnieje(LONG year_id, TextView number) const = 0;
  // False, with `number` untouched, for a synthetic or unknown account.
  virtual bool ZnajdzNrKontaOjca(LONG account_id, CString& number) const = 0;
  virtual IKontoInfoPtr DaneKonta(LONG year_id, TextView number) const = 0;
  virtual IKontoInfoPtr DaneKonta(LONG account_id) const = 0;
  // The account of an element right under the account `parent_number`.
  virtual bool IdKontaKartotekowego(LONG year_id, TextView parent_number, LONG element_id,
                                    LONG& account_id) const = 0;
  // Both are empty when there is no such account.
  virtual CString NumerKonta(LONG account_id) const = 0;
  virtual CString NumerKonta(const IKontoInfo* account) const = 0;
  // Calls the target's Init, and then Ustaw for each level until it refuses one.
  virtual void KartotekiPowiazane(const IKontoInfo* account, IUstawDaneKartotekiPowiazanej* target) const = 0;
  // The account's settlement object.
  virtual bool DaneObiektuKartotekowego(const IKontoInfo* account, LONG& source_kind,
                                        LONG& element_id) const = 0;
  virtual bool CzyMoznaPodlaczycRozrachunkowe(const IKontoInfo* account) const = 0;
  // False and -1 for a registry without a source.
  virtual bool Kartoteka_Zrodlowa(LONG registry_id, LONG& source_id) const = 0;
  // Id, Nazwa and Analityka of the elements that have a number, the pseudo-element included. Raises
  // E_POINTER for an unknown registry.
  virtual _RecordsetPtr ElementyKP(LONG year_id, LONG registry_id) const = 0;
  // That of a cash desk or a bank account.
  virtual bool WalutaElemenuKaroteki(LONG source_kind, LONG element_id, CString& currency) const = 0;
  // RO (year), KID (id) and NR (number) of the linked accounts of open years that have the registry on any
  // level, by year.
  virtual _RecordsetPtr KontaZKaroteka(LONG registry_id) const = 0;
  virtual bool NazwaKrtotekiPowiazanej(LONG registry_id, CString& name) const = 0;
  virtual bool CzyKartotekaMozeBycWalutowa(LONG source_kind) const = 0;
  // 0 when it cannot be read.
  virtual LONG DlugoscAnalitykiObjKP(LONG registry_id) const = 0;
  // The number of rows of ElementyKP; -1 on any failure.
  virtual LONG IleElementowKartoteki(LONG registry_id, LONG year_id) const = 0;
  // Whether settlements are kept with the registry's elements, and under which source kind.
  virtual bool DaneKarotekiRozrachunkowej(LONG registry_id, LONG& source_kind) const = 0;
  // 0 for a synthetic account. Raises E_INVALIDARG for null.
  virtual LONG PoziomKonta(const IKontoInfo* account) const = 0;
  // Whether an element has that analytic number.
  virtual bool PrawidlowaAnalitykaKP(LONG year_id, LONG registry_id, TextView analytic) const = 0;
  virtual bool SymbolRokuObrotowego(LONG year_id, CString& symbol) const = 0;
  virtual bool CzyZdefiniowanoKartotekiFiltrowane(LONG registry_id) const = 0;
  // kw_Id of the filtered registries over it.
  virtual _RecordsetPtr KartotekiFiltrowaneKartoteki(LONG registry_id) const = 0;
  // Whether the element passes the filter.
  virtual bool CzyElementNalezyDoKartotekiFiltrowanej(LONG registry_id, LONG element_id) const = 0;
  // Whether the element has an account of that registry in an open year.
  virtual bool ElementWystepujeWFiltrowanejKartotece(LONG registry_id, LONG element_id) const = 0;
  // See IObiektyKartotekowe.
  virtual bool NazwaObiektuKartotekowego(LONG year_id, LONG registry_id, LONG element_id,
                                         CString& name) const = 0;
};

class CPKInfo : public IPKInfo, public ChartSource {
 public:
  bool CzyKontoIstnieje(LONG year_id, TextView number) const override;
  bool ZnajdzNrKontaOjca(LONG account_id, CString& number) const override;
  IKontoInfoPtr DaneKonta(LONG year_id, TextView number) const override;
  IKontoInfoPtr DaneKonta(LONG account_id) const override;
  bool IdKontaKartotekowego(LONG year_id, TextView parent_number, LONG element_id,
                            LONG& account_id) const override;
  CString NumerKonta(LONG account_id) const override;
  CString NumerKonta(const IKontoInfo* account) const override;
  void KartotekiPowiazane(const IKontoInfo* account, IUstawDaneKartotekiPowiazanej* target) const override;
  bool DaneObiektuKartotekowego(const IKontoInfo* account, LONG& source_kind,
                                LONG& element_id) const override;
  bool CzyMoznaPodlaczycRozrachunkowe(const IKontoInfo* account) const override;
  bool Kartoteka_Zrodlowa(LONG registry_id, LONG& source_id) const override;
  _RecordsetPtr ElementyKP(LONG year_id, LONG registry_id) const override;
  bool WalutaElemenuKaroteki(LONG source_kind, LONG element_id, CString& currency) const override;
  _RecordsetPtr KontaZKaroteka(LONG registry_id) const override;
  bool NazwaKrtotekiPowiazanej(LONG registry_id, CString& name) const override;
  bool CzyKartotekaMozeBycWalutowa(LONG source_kind) const override;
  LONG DlugoscAnalitykiObjKP(LONG registry_id) const override;
  LONG IleElementowKartoteki(LONG registry_id, LONG year_id) const override;
  bool DaneKarotekiRozrachunkowej(LONG registry_id, LONG& source_kind) const override;
  LONG PoziomKonta(const IKontoInfo* account) const override;
  bool PrawidlowaAnalitykaKP(LONG year_id, LONG registry_id, TextView analytic) const override;
  bool SymbolRokuObrotowego(LONG year_id, CString& symbol) const override;
  bool CzyZdefiniowanoKartotekiFiltrowane(LONG registry_id) const override;
  _RecordsetPtr KartotekiFiltrowaneKartoteki(LONG registry_id) const override;
  bool CzyElementNalezyDoKartotekiFiltrowanej(LONG registry_id, LONG element_id) const override;
  bool ElementWystepujeWFiltrowanejKartotece(LONG registry_id, LONG element_id) const override;
  bool NazwaObiektuKartotekowego(LONG year_id, LONG registry_id, LONG element_id,
                                 CString& name) const override;
};

using CPKInfoImpl_Typed = OverDataFactory<CPKInfo>;
using CPKInfoFromRtInstance = OverRunningInstance<CPKInfo>;
