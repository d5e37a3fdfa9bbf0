// What the pages work on, as the sheet holds it: the recordsets of its data objects, taken on their first
// use.

#include "module/api/startwizard/components.h"
#include "module/startwizard/wizard_dlg.h"
#include "platform/tessaran/errors.h"
#include "platform/tessaran/sql.h"

namespace {

_Recordset* Wiersz(HRESULT hr, const _RecordsetPtr& rs) {
  com::Check(hr);
  com::Require(rs && !rs->IsEOF(), kErrObjectNotFound);
  return rs.get();
}

}  // namespace

IFlgInstance* CWizardDlg::Instance() { return com::Query<IFlgInstance>(instance()).get(); }

_Recordset* CWizardDlg::Podmiot() { return Wiersz(GetPodmiot(), m_rsPodmiot); }
_Recordset* CWizardDlg::Adres() { return Wiersz(GetPodmiot(), m_rsAdres); }
_Recordset* CWizardDlg::ObiektKom() { return Wiersz(GetObiektKom(), m_rsObiektKom); }
_Recordset* CWizardDlg::Szef() { return Wiersz(GetSzef(), m_rsSzef); }
_Recordset* CWizardDlg::ParamRozrachunkow() { return Wiersz(GetParamRozrachunkow(), m_rsParamRozrachunkow); }
_Recordset* CWizardDlg::Parametry() { return Wiersz(GetParametry(), m_rsParametry); }
_Recordset* CWizardDlg::RokObrotowy() { return Wiersz(GetRokObrotowy(), m_rsRokObrotowy); }

_RecordsetPtr CWizardDlg::Telefony() {
  com::Check(GetPodmiot());
  com::Check(PodajRecordset(m_spPodmiot.get(), kPartTelefony, m_rsTelefony));
  return m_rsTelefony;
}

com::Ptr<IUnknown> CWizardDlg::PodmiotObiekt() {
  com::Check(GetPodmiot());
  return m_spPodmiot;
}

_RecordsetPtr CWizardDlg::MetodaVat() {
  com::Check(GetPodmiot());
  com::Check(PodajRecordset(m_spPodmiot.get(), kPartMetodaVat, m_rsMetodaVat));
  return m_rsMetodaVat;
}

_RecordsetPtr CWizardDlg::MetodaVatUe() {
  com::Check(GetPodmiot());
  com::Check(PodajRecordset(m_spPodmiot.get(), kPartMetodaVatUe, m_rsMetodaVatUe));
  return m_rsMetodaVatUe;
}

_Recordset* CWizardDlg::RachunekBankowy() {
  const com::Ptr<IFlgItem> account = GetRachunekBankowy();
  if (!account) return nullptr;
  if (!rachunek_rs_) com::Check(PodajRecordset(account.get(), 0, rachunek_rs_));
  return rachunek_rs_.get();
}

// An account that has its analytic number has an account in a chart already, which its number names.
bool CWizardDlg::RachunekWUzyciu() {
  _Recordset* account = RachunekBankowy();
  return account && !account->GetValue(L"rb_Analityka").TextOr(L"").empty();
}

HRESULT CWizardDlg::ValidateRokObrotowy(CString* opis) {
  if (const HRESULT hr = GetRokObrotowy(); FAILED(hr)) return hr;
  return ValidateItem(m_spRokObrotowy.get(), opis);
}

LONG CWizardDlg::TrybAnalityk() {
  return Wiersz(GetParamAnalityk(), m_rsParamAnalityk)->GetValue(L"khp_AnalitykiObsluga").LongOr(1);
}

void CWizardDlg::UstawTrybAnalityk(LONG tryb) {
  Wiersz(GetParamAnalityk(), m_rsParamAnalityk)->PutValue(L"khp_AnalitykiObsluga", Variant(tryb));
}

// Once a contractor has an analytic number, the numbering of contractors is settled.
bool CWizardDlg::MoznaZmienicTrybAnalityk() {
  return !Exists(
      m_spConnection.get(),
      L"SELECT 1 FROM kh__Kontrahent WHERE kh_NrAnalitykaD IS NOT NULL OR kh_NrAnalitykaO IS NOT NULL");
}

CLSID CWizardDlg::KlasaRejestru() { return CLSID_KreatorRejestry; }
