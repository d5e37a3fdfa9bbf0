#pragma once

#include <limits>
#include <map>

#include "module/startwizard/cards/card_page.h"
#include "module/startwizard/pages/company_pages.h"
#include "module/startwizard/pages/fiscal_year_pages.h"
#include "module/startwizard/pages/main_user_page.h"
#include "module/startwizard/pages/numbering_page.h"
#include "module/startwizard/pages/parameter_pages.h"
#include "module/startwizard/pages/phones_page.h"
#include "module/startwizard/pages/posting_parameters_page.h"
#include "module/startwizard/pages/profile_page.h"
#include "module/startwizard/pages/report_pages.h"
#include "module/startwizard/pages/vat_page.h"
#include "module/startwizard/pages/wizard_model.h"
#include "module/startwizard/sheet/flg_wizard_dlg.h"
#include "module/startwizard/summary/summary_page.h"
#include "platform/tessaran/interfaces/item.h"

struct IFlgDataSet;

// The first start of a company: the wizard that collects the company's data, its first fiscal year and
// chart, its parameters, numbering and main user, and then sets it all up in one transaction.
//
// The pages write what they collect into the recordsets of the data objects below, which the getters create
// on first use, and into the plain members. Nothing reaches the database before the user presses "Wykonaj".
// A getter answers the failure of the object's creation or fetch; the recordsets that it had taken stay.
class CWizardDlg : public CFlgWizardDlg, public CWizardModel {
 public:
  // Raises when the instance has a data factory without a connection.
  explicit CWizardDlg(IUnknown* instance);
  ~CWizardDlg() override;

  // The main user alone may run it, after a warning of what the first start settles: E_FAIL otherwise. A
  // session in the host's unchecked mode runs it at once. The sheet is shown only once that is settled.
  HRESULT Run() override;
  // Whether the host's session runs without the checks before the wizard. Asked once.
  bool CzyTrybBezKontroli();
  // Whether the checks before the wizard have let the user in, so that its pages may be seen.
  bool Sprawdzony() const { return sprawdzony_; }

  HRESULT GetPodmiot();
  HRESULT GetRokObrotowy();
  HRESULT GetRejestry();
  HRESULT GetParamDziennika();
  HRESULT GetParamAnalityk();
  HRESULT GetParametry();
  HRESULT GetParamRozrachunkow();
  HRESULT GetSzef();
  HRESULT GetObiektKom();
  HRESULT GetParamFinansowe();

  // Whether the company has no payment form for cards (sl_FormaPlatnosci.fp_Typ 1). Asked once.
  bool BrakKartyPlatniczej() override;
  // The company's main bank account, fetched and opened for editing on the first call; empty when the company
  // has none.
  com::Ptr<IFlgItem> GetRachunekBankowy();
  // Reads the recordset of `part` of `object` afresh into `rs`.
  static HRESULT PodajRecordset(IFlgItem* object, LONG part, _RecordsetPtr& rs);

  // Makes sure that a contractor of the centre's name exists and is a settlement centre, and gives it a
  // payment form "Karta płatnicza" that the finance parameters name. Without `create` it only saves those
  // parameters. Everything is saved in the caller's transaction.
  HRESULT KonfigurujKartyPlatnicze(TextView centrum, bool create);

  // The short texts of the pages' choices.
  void UstawOpis(TextView name, TextView text) override { opisy_[CString(name)] = text; }
  CString PodajOpis(TextView name) const;

  CWizPage7& podsumowanie() { return m_page7; }

  // CWizardModel, over the members below.
  _Connection* Connection() override { return m_spConnection.get(); }
  IFlgInstance* Instance() override;
  IFlgDataFactory* DataFactory() override { return data_factory().get(); }
  _Recordset* Podmiot() override;
  _Recordset* Adres() override;
  _Recordset* ObiektKom() override;
  _Recordset* Szef() override;
  _Recordset* ParamRozrachunkow() override;
  _Recordset* Parametry() override;
  _RecordsetPtr Telefony() override;
  com::Ptr<IUnknown> PodmiotObiekt() override;
  _RecordsetPtr MetodaVat() override;
  _RecordsetPtr MetodaVatUe() override;
  _Recordset* RachunekBankowy() override;
  bool RachunekWUzyciu() override;
  _Recordset* RokObrotowy() override;
  HRESULT ValidateRokObrotowy(CString* opis) override;
  bool KomponentNumeracji() override { return m_bKomponentNumeracji; }
  LONG& FormaKsiegowosci() override { return m_nFormaKsiegowosci; }
  LONG& ZrodloPlanuKont() override { return m_nZrodloPlanuKont; }
  LONG& ZespolyKont() override { return m_nZespolyKont; }
  LONG& Sprawozdania() override { return m_nSprawozdania; }
  CString& BazaZrodlowa() override { return m_strBazaZrodlowa; }
  LONG& IdRokuZrodlowego() override { return m_nIdRokuZrodlowego; }
  bool& PrzeniesKKart() override { return m_bPrzeniesKKart; }
  bool& PrzeniesKRozr() override { return m_bPrzeniesKRozr; }
  LONG& NumerLp() override { return m_nNumerLp; }
  LONG& NumerPozycji() override { return m_nNumerPozycji; }
  LONG TrybAnalityk() override;
  void UstawTrybAnalityk(LONG tryb) override;
  bool MoznaZmienicTrybAnalityk() override;
  CString& SqlNumeracji() override { return m_strNumeracja; }
  CLSID KlasaRejestru() override;

  // The company's connection, the active connection of the instance's data factory.
  _ConnectionPtr m_spConnection;

  com::Ptr<IFlgItem> m_spPodmiot;
  _RecordsetPtr m_rsPodmiot;
  _RecordsetPtr m_rsAdres;
  _RecordsetPtr m_rsTelefony;
  _RecordsetPtr m_rsMetodaVat;
  // Filled by the VAT page itself.
  _RecordsetPtr m_rsMetodaVatUe;
  com::Ptr<IFlgItem> m_spRokObrotowy;
  _RecordsetPtr m_rsRokObrotowy;
  com::Ptr<IFlgItem> m_spRejestry;
  _RecordsetPtr m_rsRejestry;
  com::Ptr<IFlgItem> m_spParamDziennika;
  _RecordsetPtr m_rsParamDziennika;
  com::Ptr<IFlgItem> m_spParamAnalityk;
  _RecordsetPtr m_rsParamAnalityk;
  com::Ptr<IFlgItem> m_spParametry;
  _RecordsetPtr m_rsParametry;
  com::Ptr<IFlgItem> m_spParamRozrachunkow;
  _RecordsetPtr m_rsParamRozrachunkow;
  com::Ptr<IFlgItem> m_spSzef;
  _RecordsetPtr m_rsSzef;
  com::Ptr<IFlgItem> m_spObiektKom;
  _RecordsetPtr m_rsObiektKom;
  com::Ptr<IFlgItem> m_spParamFinansowe;
  _RecordsetPtr m_rsParamFinansowe;

  // Chosen on the fiscal-year pages: the accounting form (3 full accounts, 4 the tax book; 0 none yet) and
  // where the chart comes from (0 the template, 1 a year of another company, 2 nowhere).
  LONG m_nFormaKsiegowosci = 0;
  LONG m_nZrodloPlanuKont = 0;
  // The groups of accounts to generate, bits 0x1 to 0x100.
  LONG m_nZespolyKont = 0;
  // The report definitions to generate or carry over, bits 0x1 to 0x8.
  LONG m_nSprawozdania = 0xF;
  // dkpd_NumerLp and dkpd_NumerPozycji.
  LONG m_nNumerLp = 1;
  LONG m_nNumerPozycji = 1;
  // The company and its fiscal year that the chart is taken from.
  CString m_strBazaZrodlowa;
  LONG m_nIdRokuZrodlowego = kBrakRoku;
  bool m_bPrzeniesKKart = true;
  bool m_bPrzeniesKRozr = true;
  // The family's wizard numbers the documents; the numbering page is then left out.
  bool m_bKomponentNumeracji = false;
  // The payment cards page: whether receivables may be settled by card, and by which settlement centre.
  bool m_bKartyPlatnicze = false;
  CString m_strCentrum;
  // The statement that the numbering page prepared, run by the set-up.
  CString m_strNumeracja;

 protected:
  HRESULT OnUpdate() override;
  void OnLoadData(CFlgDataExchange& dx) override;
  // Tells the family's companion and writes the report of the run. The set-up is committed by then, so a
  // failure is told and does not undo the success.
  void WriteReport() override;

 private:
  // The user, the warning and the payroll program's warning: S_OK lets the wizard start.
  HRESULT SprawdzPrzedStartem();
  HRESULT UtworzObiekt(com::Ptr<IFlgItem>& item, const CLSID& clsid, const Variant& id);
  // Fetches the object with the id 1 and takes its parts' recordsets.
  HRESULT Pobierz(com::Ptr<IFlgItem>& item, const CLSID& clsid,
                  std::initializer_list<std::pair<LONG, _RecordsetPtr*>> parts);

  std::optional<bool> brak_karty_;
  std::optional<bool> bez_kontroli_;
  bool sprawdzony_ = false;
  com::Ptr<IFlgItem> rachunek_;
  _RecordsetPtr rachunek_rs_;
  std::map<CString, CString, std::less<>> opisy_;

  // The pages, in the wizard's order.
  CWizPage1 m_page1{*this};
  CWizPage2 m_page2{*this};
  CWizPage2a m_page2a{*this};
  CWizPage3 m_page3{*this};
  CWizPage3a m_page3a{*this};
  CWizPage4 m_page4{*this};
  CWizPage4_1 m_page4_1{*this};
  CWizPage4a m_page4a{*this};
  CWizPage4b m_page4b{*this};
  CWizPage4c m_page4c{*this};
  CWizPage4d m_page4d{*this};
  CWizPage4e m_page4e{*this};
  CWizPage5 m_page5{*this};
  CWizPage5a m_page5a{*this};
  CWizPage6 m_page6{*this};
  CWizPageKarta m_pageKarta{*this};
  CWizPageNumeracja m_pageNumeracja{*this};
  CWizPgSzef m_pageSzef{*this};
  CWizPage7 m_page7{*this};
};
