#include "module/accounts/linking/podlacz_konto_param.h"

#include <algorithm>

#include "module/accounts/linking/link.h"
#include "module/accounts/queries/data_object_source.h"
#include "module/chartdata/numbers/account_number.h"
#include "module/registries/windows/dialogs.h"
#include "platform/base/format.h"

namespace {

using enum tagPodlaczanieKartotek;

struct Ruling {
  tagPodlaczanieKartotek verdict;
  CString message;
};

Ruling RuleOnRegistries(const IPKInfo& chart, const IKontoInfo& account, const std::vector<LONG>& registries,
                        bool settlement) {
  const auto settles = [&](LONG id) {
    LONG source_kind = 0;
    return chart.DaneKarotekiRozrachunkowej(id, source_kind);
  };
  const auto with_currency =
      std::ranges::count_if(registries, [&](LONG id) { return chart.CzyKartotekaMozeBycWalutowa(id); });

  // A settlement link takes the currency off the account, so the currency rules do not bind it.
  if (!settlement && with_currency > 0 && account.Walutowe()) {
    return {Rodzic_Walutowy,
            L"Nie można podłączyć kartoteki powiązanej\nz rachunkami bankowymi lub kasami gotówkowymi\n"
            L"do konta walutowego."};
  }
  if (!settlement && with_currency > 1) {
    return {WieleKarotekWalutowych,
            L"Nie można podłączyć do konta kilku kartotek powiązanych\n"
            L"z rachunkami bankowymi lub kasami gotówkowymi\n"};
  }
  if (settlement && std::ranges::none_of(registries, settles)) {
    return {BrakKartotekiRozrach,
            base::Format(L"Nie można podłączyć kont rozrachunkowych do konta %ls (%ls)\n"
                         L"poniważ nie wybrano żadnej kartoteki rozrachunkowej.",
                         account.Nr(), account.Nazwa())};
  }
  if (registries.empty()) return {Brak, L"Nie wybrano żadnej kartoteki powiązanej do podłączenia."};

  std::size_t length = account.Nr().size();
  for (const LONG id : registries) length += 1 + chart.DlugoscAnalitykiObjKP(id);
  if (length > kMaxAccountNumberLength) {
    return {NieprawidlowaDlugoscKont,
            base::Format(L"Całkowita długość konta (%ld), wygenrowanego przy podłączaniu\n"
                         L"kartotek powiązanych przekracza dopuszczalną długość konta (%ld).",
                         length, kMaxAccountNumberLength)};
  }
  if (!settlement || !account.Walutowe()) return {OK, {}};
  return {OK, base::Format(L"Podłączenie rozrachunkowej kartoteki powiązanej\n"
                           L"do konta %ls (%ls) spowoduje usunięcie informacji o walutowości z konta.\n"
                           L"Czy chcesz kontynuować podłączanie kartotek powiązanych ?",
                           account.Nr(), account.Nazwa())};
}

Ruling Rule(const IPKInfo& chart, LONG account_id, const std::vector<LONG>& registries, bool settlement) {
  const IKontoInfoPtr account = chart.DaneKonta(account_id);
  if (!account) {
    return {BrakKontaRodzica, L"Nie wskazano konta, do którego podłączone mają być kartoteki powiązane."};
  }
  if (account->Powiazane()) {
    return {Rodzic_Powiazany, base::Format(L"Nie można podłączyć kartotek powiązanych pod konto %ls (%ls)\n"
                                           L"ponieważ do tego konta sa już podłączone kartoteki.",
                                           account->Nr(), account->Nazwa())};
  }
  if (settlement && !chart.CzyMoznaPodlaczycRozrachunkowe(account.get())) {
    return {NierozrachunkowyRodzic,
            base::Format(L"Nie można podłączyć kont rozrachunkowych do konta %ls (%ls).", account->Nr(),
                         account->Nazwa())};
  }
  return RuleOnRegistries(chart, *account, registries, settlement);
}

}  // namespace

HRESULT CCoPodlaczKontoParam::SprawdzanieParametrow(const IPKInfo* chart, const IKartotekiInfo* registries,
                                                    const IRozrachunkowosc* settlement, LONG, LONG account_id,
                                                    CString& message, tagPodlaczanieKartotek& verdict) {
  verdict = NieznanyBlad;
  message.clear();
  if (!chart) return E_INVALIDARG;
  return com::Guarded([&] {
    Ruling ruling =
        Rule(*chart, account_id, RegistryIds(registries), settlement && settlement->CzyRozrachunkowe());
    verdict = ruling.verdict;
    message = std::move(ruling.message);
  });
}

HRESULT CCoPodlaczKontoParam::SprawdzParametry(IFlgDataFactory* factory, LONG year_id, LONG account_id,
                                               tagPodlaczanieKartotek* verdict) {
  CString message;
  return SprawdzParametryEx(factory, year_id, account_id, &message, verdict);
}

HRESULT CCoPodlaczKontoParam::SprawdzParametryEx(IFlgDataFactory* factory, LONG year_id, LONG account_id,
                                                 CString* message, tagPodlaczanieKartotek* verdict) {
  if (!verdict) return E_INVALIDARG;
  *verdict = NieznanyBlad;
  if (!factory || !message) return E_INVALIDARG;
  return com::Guarded([&] {
    const CPKInfoImpl_Typed chart(factory);
    CString text;
    com::Check(SprawdzanieParametrow(&chart, this, this, year_id, account_id, text, *verdict));
    if (!text.empty()) *message = std::move(text);
  });
}

HRESULT CCoPodlaczKontoParam::get_Rozrachunkowe(bool* settlement) {
  return com::Store(settlement, CzyRozrachunkowe(), E_INVALIDARG);
}

HRESULT CCoPodlaczKontoParam::get_Poziomy(LONG* count) {
  return com::Store(count, static_cast<LONG>(RegistryIds(this).size()), E_INVALIDARG);
}

HRESULT CCoPodlaczKontoParam::KartotekaPowiazana(LONG level, LONG* registry_id) {
  return registry_id && Odczytaj(level, *registry_id) ? S_OK : E_INVALIDARG;
}

HRESULT CCoPodlaczKontoParam::Edytuj(LONG year_id, LONG account_id, IFlgWnd* parent) {
  return com::Guarded([&] {
    com::Require(owner_, E_POINTER);
    Init();
    // An account object that has loaded nothing yet knows no database.
    const CPKInfoFromComFlgObject of_owner(owner_);
    const CPKInfoFromRtInstance of_instance;
    const IPKInfo& chart = owner_->factory() ? static_cast<const IPKInfo&>(of_owner) : of_instance;
    const int result = RunPodlaczKartotekiDlg(year_id, account_id, chart, *this, *this, WindowOf(parent));
    return result == IDOK ? S_OK : kErrDialogCancelled;
  });
}

HRESULT CCoPodlaczKontoParam::get_Parametry(com::Ptr<IParamPodlaczaniaKontKarotekowych>* request) {
  return com::Store(request, this, E_INVALIDARG);
}
