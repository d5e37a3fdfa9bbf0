#include "module/accounts/linking/karoteki_powiazane_konta.h"

#include "module/api/accounts/konto_przodek.h"
#include "module/api/errors.h"
#include "module/registries/windows/dialogs.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/ui/message_box.h"

namespace {

// Hands the levels of an account's link to a subscriber, each with its piece of the account's number.
class CRemapUstawKartotekiInfoToIUstawDaneAnalitykDlaKP : public IUstawDaneKartotekiPowiazanej,
                                                          private CKontoPrzodekImpl {
 public:
  CRemapUstawKartotekiInfoToIUstawDaneAnalitykDlaKP(const IPKInfo* chart, LONG year_id,
                                                    const IKontoInfo& account,
                                                    IUstawDaneAnalitykDlaKP& subscriber)
      : CKontoPrzodekImpl(chart), year_id_(year_id), account_(account), subscriber_(subscriber) {}

  void Init() override { reported_length_ = WyznaczPunktPodlaczeniaKP().size(); }

  bool Ustaw(int level, const Variant& registry_id) override {
    if (registry_id.vt() != VT_I4) return false;
    const LONG length = Borvalin()->DlugoscAnalitykiObjKP(registry_id.ToLong());
    const CString analytic = base::Mid(account_.Nr(), reported_length_ + 1, length);
    reported_length_ += 1 + analytic.size();
    return SUCCEEDED(subscriber_.DaneKP(level, registry_id.ToLong(), length, analytic));
  }

 private:
  // The number of the account under which the registries were linked.
  CString WyznaczPunktPodlaczeniaKP() const {
    LONG root_id = 0;
    const SzukajPrzodkaPowiazanego found = ZnajdzOjcaPowiazanego(year_id_, account_.Id(), root_id);
    com::Require(found != SzukajPrzodkaPowiazanego::kBrokenChain, kErrAccountNotFound);
    return Borvalin()->NumerKonta(root_id);
  }

  LONG year_id_;
  const IKontoInfo& account_;
  IUstawDaneAnalitykDlaKP& subscriber_;
  // How much of the account's number lies above the next level.
  std::size_t reported_length_ = 0;
};

std::vector<CString> UnknownAnalytics(const IPKInfo& chart, LONG year_id,
                                      ISI_DefinicjeAnalityk& definitions) {
  std::vector<CString> lines;
  for (LONG level = 0; level < kMaxLinkedRegistries; ++level) {
    LONG registry_id = 0;
    SI_UzupelnianieAnalityki kind = WpisanieWartosciAnalityki;
    EnumElementDokumentu element = ed_Brak;
    CString analytic;
    if (FAILED(definitions.Odczytaj(level, &registry_id, &kind, &element, &analytic))) break;
    if (kind != WpisanieWartosciAnalityki) continue;
    CString name;
    com::Require(chart.NazwaKrtotekiPowiazanej(registry_id, name), E_FAIL);
    if (chart.PrawidlowaAnalitykaKP(year_id, registry_id, analytic)) continue;
    lines.push_back(
        base::Format(L"Kartoteka '%ls' nie zawiera elementu z numerem analityki '%ls'", name, analytic));
  }
  return lines;
}

}  // namespace

HRESULT CCoKarotekiPowiazaneKonta::Edit(IFlgDataFactory* factory, LONG document_type,
                                        IObiektyKartotekoweNaDokumencie* objects,
                                        ISI_DefinicjeAnalityk* definitions, LONG year_id, TextView number,
                                        IFlgWnd* parent) {
  return com::Guarded([&] {
    const CPKInfoImpl_Typed chart(factory);
    const int result = RunSIKontoKarotekiPowiazaneDlg(document_type, chart, objects, year_id, number,
                                                      definitions, WindowOf(parent));
    return result == IDOK ? S_OK : kErrDialogCancelled;
  });
}

HRESULT CCoKarotekiPowiazaneKonta::PodajDaneKartotekPowiazanych(IFlgDataFactory* factory, LONG year_id,
                                                                TextView number,
                                                                IUstawDaneAnalitykDlaKP* subscriber) {
  if (!subscriber) return E_INVALIDARG;
  return com::Guarded([&] {
    const CPKInfoImpl_Typed chart(factory);
    const IKontoInfoPtr account = chart.DaneKonta(year_id, number);
    com::Require(account, E_INVALIDARG);
    CRemapUstawKartotekiInfoToIUstawDaneAnalitykDlaKP levels(&chart, year_id, *account, *subscriber);
    chart.KartotekiPowiazane(account.get(), &levels);
  });
}

HRESULT CCoKarotekiPowiazaneKonta::SprawdzanieAnalityk(IFlgDataFactory* factory, LONG year_id,
                                                       ISI_DefinicjeAnalityk* definitions, CString* report,
                                                       bool* valid) {
  if (!definitions || !report || !valid) return E_INVALIDARG;
  *valid = true;
  report->clear();
  return com::Guarded([&] {
    bool empty = false;
    com::Check(definitions->Puste(&empty));
    if (empty) return;
    const std::vector<CString> lines = UnknownAnalytics(CPKInfoImpl_Typed(factory), year_id, *definitions);
    *valid = lines.empty();
    if (!*valid) *report = base::Join(lines, L"\n") + L'.';
  });
}
