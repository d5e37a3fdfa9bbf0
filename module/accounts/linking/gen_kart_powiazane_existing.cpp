// Changing generated accounts where they stand.

#include "module/accounts/linking/gen_kart_powiazane.h"
#include "module/api/accounts/konto.h"
#include "platform/tessaran/recordsets.h"

// The accounts of the open years whose sub-accounts come from the registry or from one filtered from it.
std::vector<CGenKartPowiazane::CKPIds> CGenKartPowiazane::ParentsOfElements(LONG registry_id) const {
  std::vector<LONG> registries = FilteredRegistriesOf(registry_id);
  registries.push_back(registry_id);
  std::vector<CKPIds> parents;
  for (const LONG registry : registries) {
    for (_Recordset& row : CRsRange(Borvalin()->KontaZKaroteka(registry))) {
      const CKPIds linked{row.GetValue(L"RO").ToLong(), row.GetValue(L"KID").ToLong()};
      if (ReadAccount(linked.account_id)->IdKartoteki().LongOr(0) == registry) parents.push_back(linked);
    }
  }
  return parents;
}

IUstawKontoInfoPtr CGenKartPowiazane::OpenAccount(LONG account_id) {
  IUstawKontoInfoPtr account = accounts_->PobierzKontoDoZmiany(account_id);
  if (!account) throw _com_error(com::GetErrorInfo().value_or(com::ErrorInfo{.code = E_FAIL}));
  return account;
}

void CGenKartPowiazane::RenumberAccount(const CKPIds& parent, LONG registry_id, LONG element_id,
                                        TextView analytic) {
  // Read only now, because the parent may be the element's too.
  const IKontoInfoPtr above = Borvalin()->DaneKonta(parent.account_id);
  LONG account_id = 0;
  if (!above || !Borvalin()->IdKontaKartotekowego(parent.year_id, above->Nr(), element_id, account_id))
    return;
  CString name;
  com::Require(names_->NazwaObiektuKartotekowego(parent.year_id, registry_id, element_id, name), E_FAIL);

  const IUstawKontoInfoPtr account = OpenAccount(account_id);
  // Whatever keeps an account from being deleted refers to it by its number.
  com::Check(com::Demand<IKonto>(account->GetSaveCtx())->UsuwanieAnalityk());
  com::Check(com::Demand<IFlgItem>(account->GetSaveCtx())->CanDelete());
  account->UstawNumer(above->Nr() + L'-' + CString(analytic));
  account->UstawNazwe(name);
  com::Check(accounts_->ZapiszKonto(account.get(), true));
}

HRESULT CGenKartPowiazane::CompleteCollectiveAccounts(LONG year_id, LONG source_kind, TextView analytic) {
  return com::Guarded([&] {
    for (const CKPIds& parent : ParentsOfElements(source_kind)) {
      if (parent.year_id == year_id) CompleteCollectiveAccount(parent, analytic);
    }
  });
}

void CGenKartPowiazane::CompleteCollectiveAccount(const CKPIds& parent, TextView analytic) {
  const IKontoInfoPtr above = ReadAccount(parent.account_id);
  const IKontoInfoPtr collective =
      Borvalin()->DaneKonta(parent.year_id, above->Nr() + L'-' + CString(analytic));
  if (!collective || collective->Powiazane()) return;
  LONG root_id = 0;
  if (ZnajdzOjcaPowiazanego(parent.year_id, parent.account_id, root_id) ==
      SzukajPrzodkaPowiazanego::kBrokenChain)
    return;
  const IKontoInfoPtr root = ReadAccount(root_id);
  Link link = LinkOf(*root, parent.year_id);
  const std::size_t below = Borvalin()->PoziomKonta(collective.get()) - Borvalin()->PoziomKonta(root.get());
  if (below >= link.levels().size()) return;

  const IUstawKontoInfoPtr account = OpenAccount(collective->Id());
  account->UstawBiezacaKartoetke(link.levels()[below - 1].registry_id);
  account->UstawTypKarototeki(link.levels()[below].registry_id);
  account->UstawKartotekiPowiazane(link.registries().GetIterator());
  account->UstawPowiazane(true);
  account->UstawLisc(false);
  com::Check(accounts_->ZapiszKonto(account.get(), true));
  GenKarPowiazane(link, *collective, {.level = below});
}
