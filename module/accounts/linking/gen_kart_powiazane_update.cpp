// Keeping generated accounts in step with one element of a registry.
//
// A link may show the same element on several levels, through its registry and through filtered ones. Each of
// those registries is the target of a pass of its own, and only that pass makes and removes the element's
// accounts on its levels.

#include <algorithm>

#include "module/accounts/linking/gen_kart_powiazane.h"
#include "module/chartdata/accounts/account_changes.h"
#include "platform/base/scope_exit.h"
#include "platform/tessaran/recordsets.h"

HRESULT CGenKartPowiazane::Aktualizuj(AktualizacjaPlanuKont mode, LONG registry_id, LONG element_id,
                                      TextView added, TextView removed) {
  using enum AktualizacjaPlanuKont;
  return com::Guarded([&] {
    // Once the accounts have their new number, only those that are missing remain to be made.
    const bool renumbers = mode == kChange && !added.empty();
    if (renumbers) {
      for (const CKPIds& parent : ParentsOfElements(registry_id)) {
        RenumberAccount(parent, registry_id, element_id, added);
      }
    }
    const AktualizacjaPlanuKont rest = renumbers ? kAdd : mode;
    for (const LONG filtered : FilteredRegistriesOf(registry_id)) {
      if (mode != kRemove && Borvalin()->CzyElementNalezyDoKartotekiFiltrowanej(filtered, element_id)) {
        AktualizujEx(rest, filtered, registry_id, element_id, added, removed);
      } else if (mode == kRemove || mode == kChange) {
        AktualizujEx(kRemove, filtered, registry_id, element_id, {}, removed);
      }
    }
    AktualizujEx(rest, registry_id, registry_id, element_id, added, removed);
  });
}

HRESULT CGenKartPowiazane::AktualizujKonta(IFlgInstance* instance, LONG registry_id, LONG element_id,
                                           TextView added, TextView removed) {
  using enum AktualizacjaPlanuKont;
  return com::Guarded([&] {
    for (const LONG filtered : FilteredRegistriesOf(registry_id)) {
      const bool belongs = Borvalin()->CzyElementNalezyDoKartotekiFiltrowanej(filtered, element_id);
      const bool has_accounts = Borvalin()->ElementWystepujeWFiltrowanejKartotece(filtered, element_id);
      if (belongs && !has_accounts && !added.empty()) {
        AktualizujEx(kAdd, filtered, registry_id, element_id, added, {});
      } else if (!belongs && has_accounts && !removed.empty()) {
        AktualizujEx(kRemove, filtered, registry_id, element_id, {}, removed);
      }
    }
    KP_AktualizujNazwyKontElementu(instance, registry_id, element_id);
  });
}

std::vector<LONG> CGenKartPowiazane::FilteredRegistriesOf(LONG registry_id) const {
  std::vector<LONG> ids;
  if (!Borvalin()->CzyZdefiniowanoKartotekiFiltrowane(registry_id)) return ids;
  for (_Recordset& registry : CRsRange(Borvalin()->KartotekiFiltrowaneKartoteki(registry_id))) {
    ids.push_back(registry.GetValue(0).ToLong());
  }
  return ids;
}

void CGenKartPowiazane::AktualizujEx(AktualizacjaPlanuKont mode, LONG target_id, LONG source_id,
                                     LONG element_id, TextView added, TextView removed) {
  com::Check(InicjujParametry(mode, source_id, target_id, element_id, added, removed));
  removing_ = !ParametryDodawania().IsValid();
  const base::ScopeExit done([this] { removing_ = false; });
  for (const CKPIds& root : PrzygotujListeKont(target_id)) AktualizujPoddzewo(root);
}

std::set<CGenKartPowiazane::CKPIds> CGenKartPowiazane::PrzygotujListeKont(LONG registry_id) const {
  std::set<CKPIds> roots;
  for (_Recordset& account : CRsRange(Borvalin()->KontaZKaroteka(registry_id))) {
    CKPIds root{.year_id = account.GetValue(L"RO").ToLong()};
    const auto found =
        ZnajdzOjcaPowiazanego(root.year_id, account.GetValue(L"KID").ToLong(), root.account_id);
    if (found != SzukajPrzodkaPowiazanego::kBrokenChain) roots.insert(root);
  }
  return roots;
}

void CGenKartPowiazane::AktualizujPoddzewo(const CKPIds& root) {
  const IKontoInfoPtr account = ReadAccount(root.account_id);
  Link link = LinkOf(*account, root.year_id);
  AktualizujKarPowiazane(link, *account, {});
}

Link CGenKartPowiazane::LinkOf(const IKontoInfo& root, LONG year_id) const {
  CDaneKartotekiPowiazanej registries;
  Borvalin()->KartotekiPowiazane(&root, &registries);
  return {*Borvalin(), year_id, registries, root.Rozrachunkwe()};
}

void CGenKartPowiazane::AktualizujKarPowiazane(Link& link, const IKontoInfo& account, LinkPath path) {
  path.settlement = account.Rozrachunkwe();
  const LinkLevel& level = link.levels()[path.level];
  if (level.registry_id == ParametryOperacji().TargetRegistryId()) {
    com::Require(ParametryDodawania().IsValid() || ParametryUsuwania().IsValid(), E_UNEXPECTED);
    if (ParametryUsuwania().IsValid()) {
      UsunPoddrzewoKont(link.year_id(), account.Nr(), ParametryOperacji().ElementId());
    }
    if (ParametryDodawania().IsValid()) AddChangedElement(link, account, path);
    if (!CzyKolejneKPBazujaNaWskazanejKP(link, path.level)) return;
  }
  for (const LinkElement& element : link.Elements(path.level)) {
    AktualizujKonto(link, account, element, path.Through(level, element));
  }
}

void CGenKartPowiazane::AddChangedElement(Link& link, const IKontoInfo& parent, const LinkPath& path) {
  const IGKPParamOperacji& change = ParametryOperacji();
  const CString& analytic = ParametryDodawania().Analytic();
  LinkElement element{.id = change.ElementId(), .analytic = analytic};
  const LinkPath own_path = path.Through(link.levels()[path.level], element);
  if (Borvalin()->CzyKontoIstnieje(link.year_id(), parent.Nr() + L'-' + analytic)) {
    return AktualizujKonto(link, parent, element, own_path);
  }
  CString name;
  com::Require(
      names_->NazwaObiektuKartotekowego(link.year_id(), change.SourceRegistryId(), *element.id, name),
      E_FAIL);
  element.name = name;
  GenKonto(link, parent, element, own_path);
}

// Goes on below the element's account. One that is missing is generated, with all that belongs below it.
void CGenKartPowiazane::AktualizujKonto(Link& link, const IKontoInfo& parent, const LinkElement& element,
                                        LinkPath path) {
  const IKontoInfoPtr account =
      Borvalin()->DaneKonta(link.year_id(), parent.Nr() + L'-' + CString(element.analytic));
  if (!account) {
    if (!IsChangedElement(link.levels()[path.level], element)) GenKonto(link, parent, element, path);
  } else if (!link.IsLast(path.level) && account->Powiazane()) {
    // An account that is a leaf may have postings, and so gets nothing below it on any level.
    ++path.level;
    AktualizujKarPowiazane(link, *account, path);
  }
}

void CGenKartPowiazane::UsunPoddrzewoKont(LONG year_id, TextView parent_number, LONG element_id) {
  LONG account_id = 0;
  if (Borvalin()->IdKontaKartotekowego(year_id, parent_number, element_id, account_id)) {
    com::Check(accounts_->UsunKontoZAnalitykami(account_id, false));
  }
}

bool CGenKartPowiazane::CzyKolejneKPBazujaNaWskazanejKP(const Link& link, std::size_t level) const {
  return std::any_of(link.levels().begin() + level + 1, link.levels().end(), [&](const LinkLevel& below) {
    return below.source_id == link.levels()[level].source_id;
  });
}

bool CGenKartPowiazane::IsChangedElement(const LinkLevel& level, const LinkElement& element) const {
  const IGKPParamOperacji& change = ParametryOperacji();
  return level.source_id == change.SourceRegistryId() && element.id == change.ElementId();
}
