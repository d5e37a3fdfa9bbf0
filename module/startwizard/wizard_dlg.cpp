#include "module/startwizard/wizard_dlg.h"

#include "module/api/class_ids.h"
#include "module/api/startwizard/components.h"
#include "module/host/helpers/wizard_component.h"
#include "module/resources/start_wizard.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/interfaces/instance.h"
#include "platform/tessaran/sql.h"
#include "platform/ui/waiting/wait_cursor.h"

namespace {

constexpr LONG kTypKarty = 1;

}  // namespace

CWizardDlg::CWizardDlg(IUnknown* instance)
    : CFlgWizardDlg(instance, kDialogKreator, L"Kreator startowy Kalvero QX") {
  if (data_factory()) com::Check(data_factory()->GetActiveConnection(&m_spConnection));

  // The pages in the wizard's order, which their members follow in the header.
  for (CFlgWizardPage* page : std::initializer_list<CFlgWizardPage*>{
           &m_page1, &m_page2, &m_page2a, &m_page3, &m_page3a, &m_page4, &m_page4_1, &m_page4a, &m_page4b,
           &m_page4c, &m_page4d, &m_page4e, &m_page5, &m_page5a, &m_page6}) {
    AddPage(*page);
  }
  // The card page only while the company has no payment form for cards, the numbering page only while the
  // family's wizard does not number the documents.
  if (data_factory() && BrakKartyPlatniczej()) AddPage(m_pageKarta);
  m_bKomponentNumeracji = UruchomKomponentKreatora(instance);
  if (!m_bKomponentNumeracji) AddPage(m_pageNumeracja);
  AddPage(m_pageSzef);
  AddPage(m_page7);

  SetHelpTopic(L"Kreator_wdrozeniowy_Kalveroa");
}

CWizardDlg::~CWizardDlg() { DestroyWindow(); }

HRESULT CWizardDlg::UtworzObiekt(com::Ptr<IFlgItem>& item, const CLSID& clsid, const Variant& id) {
  return com::Guarded([&] {
    item = com::Create<IFlgItem>(clsid);
    com::Check(item->Fetch(data_factory().get(), id));
  });
}

HRESULT CWizardDlg::PodajRecordset(IFlgItem* object, LONG part, _RecordsetPtr& rs) {
  rs = nullptr;
  const auto parts = com::Query<IFlgDataSet>(object);
  if (!parts) return E_POINTER;
  return parts->GetRecordset(part, &rs);
}

HRESULT CWizardDlg::Pobierz(com::Ptr<IFlgItem>& item, const CLSID& clsid,
                            std::initializer_list<std::pair<LONG, _RecordsetPtr*>> parts) {
  if (item) return S_OK;
  if (const HRESULT hr = UtworzObiekt(item, clsid, Variant(LONG{1})); FAILED(hr)) {
    item = nullptr;
    return hr;
  }
  for (const auto& [part, rs] : parts) {
    if (const HRESULT hr = PodajRecordset(item.get(), part, *rs); FAILED(hr)) return hr;
  }
  return S_OK;
}

HRESULT CWizardDlg::GetPodmiot() {
  return Pobierz(m_spPodmiot, CLSID_KreatorPodmiot,
                 {{kPartPodmiot, &m_rsPodmiot},
                  {kPartAdres, &m_rsAdres},
                  {kPartTelefony, &m_rsTelefony},
                  {kPartMetodaVat, &m_rsMetodaVat}});
}

// The first fiscal year is a new one.
HRESULT CWizardDlg::GetRokObrotowy() {
  if (m_spRokObrotowy) return S_OK;
  return com::Guarded([&] {
    auto year = com::Create<IFlgItem>(CLSID_KreatorRokObrotowy);
    com::Check(year->New(data_factory().get(), Variant()));
    m_spRokObrotowy = year;
    com::Check(PodajRecordset(year.get(), 0, m_rsRokObrotowy));
  });
}

HRESULT CWizardDlg::GetRejestry() {
  return Pobierz(m_spRejestry, CLSID_KreatorRejestry, {{0, &m_rsRejestry}});
}

HRESULT CWizardDlg::GetParamDziennika() {
  return Pobierz(m_spParamDziennika, CLSID_KreatorParamDziennika, {{0, &m_rsParamDziennika}});
}

HRESULT CWizardDlg::GetParamAnalityk() {
  return Pobierz(m_spParamAnalityk, CLSID_KreatorParamAnalityk, {{0, &m_rsParamAnalityk}});
}

HRESULT CWizardDlg::GetParametry() {
  return Pobierz(m_spParametry, CLSID_KreatorParametry, {{0, &m_rsParametry}});
}

HRESULT CWizardDlg::GetParamRozrachunkow() {
  return Pobierz(m_spParamRozrachunkow, CLSID_KreatorParamRozrachunkow, {{0, &m_rsParamRozrachunkow}});
}

HRESULT CWizardDlg::GetSzef() { return Pobierz(m_spSzef, CLSID_KreatorSzef, {{0, &m_rsSzef}}); }

HRESULT CWizardDlg::GetObiektKom() {
  return Pobierz(m_spObiektKom, CLSID_KreatorObiektKom, {{0, &m_rsObiektKom}});
}

HRESULT CWizardDlg::GetParamFinansowe() {
  return Pobierz(m_spParamFinansowe, CLSID_KreatorParamFinansowe, {{0, &m_rsParamFinansowe}});
}

bool CWizardDlg::BrakKartyPlatniczej() {
  if (!brak_karty_) {
    com::Require(m_spConnection, E_POINTER);
    brak_karty_ = !Exists(m_spConnection.get(), L"SELECT TOP 1 fp_Id FROM sl_FormaPlatnosci WHERE fp_Typ=%ld",
                          kTypKarty);
  }
  return *brak_karty_;
}

com::Ptr<IFlgItem> CWizardDlg::GetRachunekBankowy() {
  if (rachunek_) return rachunek_;
  const auto finder = com::Create<IRachunekPodmiotu>(CLSID_RachunekPodmiotu);
  LONG id = 0;
  com::Check(finder->PodajIdRachunkuPodstawowego(m_spConnection.get(), &id));
  if (id <= 0) return nullptr;
  auto account = com::Create<IFlgItem>(CLSID_RachunekBankowy);
  com::Check(account->Fetch(data_factory().get(), Variant(id)));
  com::Check(account->LockItem());
  rachunek_ = account;
  return rachunek_;
}

CString CWizardDlg::PodajOpis(TextView name) const {
  const auto found = opisy_.find(name);
  return found == opisy_.end() ? CString() : found->second;
}

void CWizardDlg::OnLoadData(CFlgDataExchange& /*dx*/) {
  CWaitCursor wait;
  // Pages of an object that failed to load find its recordsets empty, and say so.
  if (SUCCEEDED(GetPodmiot())) static_cast<void>(GetRokObrotowy());
}
