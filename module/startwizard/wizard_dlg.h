#pragma once

#include <limits>
#include <map>

#include "module/startwizard/sheet/flg_wizard_dlg.h"
#include "module/startwizard/summary/summary_page.h"
#include "platform/tessaran/interfaces/item.h"

struct IFlgDataSet;

// The names under which the pages leave the short texts of their choices for the summary.
namespace opis {
inline constexpr TextView kGmina = L"Gmina";                                  // the company-data page
inline constexpr TextView kWojewodztwo = L"Wojewodztwo";                      // the company-data page
inline constexpr TextView kPanstwo = L"Panstwo";                              // the company-data page
inline constexpr TextView kSposobGenerowania = L"SposobGenerowania";          // the fiscal-year pages
inline constexpr TextView kAnalitykaKontrahentow = L"AnalitykaKontrahentow";  // the main parameters
inline constexpr TextView kBlokowanieRozrachunkow = L"BlokowanieRozrachunkow";
inline constexpr TextView kAutoRozrachunki = L"AutoRozrachunki";  // the posting parameters, six of them
inline constexpr TextView kAutoNumer = L"AutoNumer";
inline constexpr TextView kTerminPlatnosci = L"TerminPlatnosci";
inline constexpr TextView kAutoRozliczanie = L"AutoRozliczanie";
inline constexpr TextView kKontrolaKreguKosztow = L"KontrolaKreguKosztow";
inline constexpr TextView kOstatniKurs = L"OstatniKurs";
inline constexpr TextView kOkresSprawozdawczy = L"OkresSprawozdawczy";  // the statement of income and costs
inline constexpr TextView kFormatNumeracji = L"FormatNumeracji";        // the numbering page
inline constexpr TextView kLukiNumeracji = L"LukiNumeracji";
}  // namespace opis

// The first start of a company: the wizard that collects the company's data, its first fiscal year and
// chart, its parameters, numbering and main user, and then sets it all up in one transaction.
//
// The pages write what they collect into the recordsets of the data objects below, which the getters create
// on first use, and into the plain members. Nothing reaches the database before the user presses "Wykonaj".
// A getter answers the failure of the object's creation or fetch; the recordsets that it had taken stay.
class CWizardDlg : public CFlgWizardDlg {
 public:
  // Raises when the instance has a data factory without a connection.
  explicit CWizardDlg(IUnknown* instance);
  ~CWizardDlg() override;

  // The main user alone may run it, after a warning of what the first start settles: E_FAIL otherwise.
  HRESULT Run() override;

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
  bool BrakKartyPlatniczej();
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
  void UstawOpis(TextView name, TextView text) { opisy_[CString(name)] = text; }
  CString PodajOpis(TextView name) const;

  CWizPage7& podsumowanie() { return m_page7; }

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
  int m_nFormaKsiegowosci = 0;
  int m_nZrodloPlanuKont = 0;
  // The groups of accounts to generate, bits 0x1 to 0x100.
  int m_nZespolyKont = 0;
  // The report definitions to generate or carry over, bits 0x1 to 0x8.
  int m_nSprawozdania = 0xF;
  // dkpd_NumerLp and dkpd_NumerPozycji.
  int m_nNumerLp = 1;
  int m_nNumerPozycji = 1;
  // The company and its fiscal year that the chart is taken from.
  CString m_strBazaZrodlowa;
  static constexpr int kBrakRoku = std::numeric_limits<int>::min();
  int m_nIdRokuZrodlowego = kBrakRoku;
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
  HRESULT UtworzObiekt(com::Ptr<IFlgItem>& item, const CLSID& clsid, const Variant& id);
  // Fetches the object with the id 1 and takes its parts' recordsets.
  HRESULT Pobierz(com::Ptr<IFlgItem>& item, const CLSID& clsid,
                  std::initializer_list<std::pair<LONG, _RecordsetPtr*>> parts);

  std::optional<bool> brak_karty_;
  com::Ptr<IFlgItem> rachunek_;
  std::map<CString, CString, std::less<>> opisy_;

  // The pages, in the wizard's order. Each page added here is a member below it.
  CWizPage7 m_page7;
};
