// Linking registries under an account.

#include "module/accounts/linking/gen_kart_powiazane.h"

#include "module/accounts/konto/chart_memo.h"
#include "module/api/rights.h"
#include "module/chartdata/accounts/account_reads.h"
#include "module/host/object/data_sets.h"
#include "platform/base/scope_exit.h"

namespace {

// Why the factory has just refused to open an account.
_com_error FactoryRefusal() {
  const std::optional<com::ErrorInfo> cause = com::GetErrorInfo();
  return _com_error(E_FAIL, cause ? _com_error(*cause).ErrorMessage() : CString());
}

}  // namespace

HRESULT CGenKartPowiazane::Podlacz(LONG year_id, LONG account_id, IParamPodlaczaniaKontKarotekowych* request,
                                   IFlgProgress* progress) {
  return com::Guarded([&] {
    Link link = LoadParamsPolaczenia(year_id, request);
    written_ = 0;
    progress_.emplace(progress, L"Podłączanie kartotek powiązanych", L"Podłączanie", link.CountAccounts());
    const base::ScopeExit finish([this] { progress_.reset(); });

    const IKontoInfoPtr parent = Borvalin()->DaneKonta(account_id);
    com::Require(parent, E_UNEXPECTED);
    LinkPath path{.settlement = link.is_settlement()};
    if (CString currency; !link.is_settlement() && parent->Walutowe(&currency)) path.currency = currency;
    const IUstawKontoInfoPtr account = accounts_->PobierzKontoDoZmiany(account_id);
    if (!account) throw FactoryRefusal();

    // The transaction holds the database's writer lock by now: what is taken below the account stays so.
    ChartMemo::Instance().AskNumbers(CRtInstance::GetConnection(), year_id, parent->Nr());
    GenKarPowiazane(link, *parent, path);

    account->UstawRozrachunkowe(link.is_settlement());
    account->UstawPowiazane(true);
    if (link.is_settlement()) account->UstawWalutowosc(false, L"");
    account->UstawTypKarototeki(link.levels().front().registry_id);
    account->UstawKartotekiPowiazane(link.registries().GetIterator());
    account->UstawLisc(false);
    com::Check(accounts_->ZapiszKonto(account.get(), true));
  });
}

Link CGenKartPowiazane::LoadParamsPolaczenia(LONG year_id, IParamPodlaczaniaKontKarotekowych* request) const {
  LONG count = 0;
  bool settlement = false;
  com::Require(request && SUCCEEDED(request->get_Poziomy(&count)), E_FAIL);
  com::Check(request->get_Rozrachunkowe(&settlement));
  CDaneKartotekiPowiazanej registries;
  for (LONG level = 0; level < count; ++level) {
    LONG id = 0;
    com::Require(SUCCEEDED(request->KartotekaPowiazana(level, &id)) && registries.Ustaw(level, id), E_FAIL);
  }
  return {*Borvalin(), year_id, registries, settlement};
}

IKontoInfoPtr CGenKartPowiazane::ReadAccount(LONG account_id) const {
  IKontoInfoPtr account = Borvalin()->DaneKonta(account_id);
  com::Require(account, E_FAIL);
  return account;
}

void CGenKartPowiazane::GenKarPowiazane(Link& link, const IKontoInfo& parent, const LinkPath& path) {
  const LinkLevel& level = link.levels()[path.level];
  for (const LinkElement& element : link.Elements(path.level)) {
    if (removing_ && IsChangedElement(level, element)) continue;
    GenKonto(link, parent, element, path.Through(level, element));
  }
}

// Writes the element's account and all accounts below it.
void CGenKartPowiazane::GenKonto(Link& link, const IKontoInfo& parent, const LinkElement& element,
                                 LinkPath path) {
  const LinkLevel& level = link.levels()[path.level];
  const bool takes_own_currency =
      !path.currency && !path.settlement && !link.is_settlement() && level.holds_currency && element.id;
  if (CString currency;
      takes_own_currency && Borvalin()->WalutaElemenuKaroteki(level.registry_id, *element.id, currency)) {
    path.currency = currency;
  }

  const IUstawKontoInfoPtr account = WriteAccount(link, parent, element, path);
  if (progress_) progress_->MoveTo(++written_);
  if (link.IsLast(path.level)) return;
  ++path.level;
  // The row that the account has just written is what the database holds of it.
  const CKontoInfoImpl written(Konto_DaneZWiersza(Obiekt_PodajRecordset(account->GetSaveCtx().get())));
  GenKarPowiazane(link, written, path);
}

IUstawKontoInfoPtr CGenKartPowiazane::WriteAccount(const Link& link, const IKontoInfo& parent,
                                                   const LinkElement& element, const LinkPath& path) {
  // The number is read of the parent once, and the account's number made of it in one text.
  CString number = parent.Nr();
  const IUstawKontoInfoPtr account = accounts_->NoweKontoAnalityczne(link.year_id(), number);
  if (!account) {
    const _com_error refusal = FactoryRefusal();
    com::Check(CRtInstance::GetInstance()->CheckPermission(kRightAddAccount, nullptr));
    throw refusal;
  }
  const bool last = link.IsLast(path.level);
  number += L'-';
  number += element.analytic;
  account->UstawNumer(number);
  account->UstawNazwe(element.name);
  account->UstawBilansowe(parent.Bilansowe());
  account->UstawWynikowe(parent.Wynikowe());
  account->UstawRozrachunkowe(path.settlement);
  account->UstawKartotekowe(true);
  account->UstawKategorie(parent.IdKategorii());
  account->UstawKategoriaWymagana(parent.KategoriaWymagana());
  account->UstawTypKarototeki(link.levels()[last ? path.level : path.level + 1].registry_id);
  account->UstawBiezacaKartoetke(link.levels()[path.level].registry_id);
  account->UstawElementKarototeki(element.id);
  account->UstawObiektRozrachukowy(&path.settlement_object);
  account->UstawKartotekiPowiazane(link.registries().GetIterator());
  account->UstawLisc(last);
  if (!last) account->UstawPowiazane(true);
  // What a new account takes from its parent is not for the accounts of a settlement link.
  account->UstawWalutowosc(path.currency.has_value(), path.currency.value_or(L""));
  com::Check(accounts_->ZapiszKonto(account.get(), false));
  return account;
}
