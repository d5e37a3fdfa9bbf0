#pragma once

#include <set>

#include "module/accounts/linking/link.h"
#include "module/api/accounts/konto_przodek.h"
#include "module/api/accounts/pk_factory.h"
#include "module/api/registries/link_parameters.h"
#include "module/api/registries/obiekty_kartotekowe.h"
#include "module/api/registries/operation_parameters.h"
#include "platform/tessaran/progress.h"

// Generates the analytic accounts of linked registries and keeps them in step with the registries' elements.
// It opens no transaction: what was written before a failure stays, for the caller to roll back.
class CGenKartPowiazane : public CKontoPrzodekImpl, public CParametryOperacjiImpl {
 public:
  // The three must outlive the generator.
  CGenKartPowiazane(const IPKInfo* chart, const IObiektyKartotekowe* names, IPKFactory* accounts)
      : CKontoPrzodekImpl(chart), names_(names), accounts_(accounts) {}

  // Writes an account for every element of the first registry under the account, one for every element of
  // the second under each of those, and so on; then marks the account as linked. The request is not checked.
  // `progress` may be null.
  HRESULT Podlacz(LONG year_id, LONG account_id, IParamPodlaczaniaKontKarotekowych* request,
                  IFlgProgress* progress);

  // Follows an element that got, lost or changed its analytic number, in every open year and also under the
  // registries that are filtered from its own. An element that is to get accounts must be stored already.
  // Under a new number the accounts stay the same ones, with all that the user has put into them.
  HRESULT Aktualizuj(AktualizacjaPlanuKont mode, LONG registry_id, LONG element_id, TextView added,
                     TextView removed);
  // Follows an element whose data changed: it may have entered or left filtered registries, and its accounts
  // are named anew.
  HRESULT AktualizujKonta(IFlgInstance* instance, LONG registry_id, LONG element_id, TextView added,
                          TextView removed);
  // Generates the lower levels of a link under the collective accounts numbered `analytic` that were added
  // to its upper levels later, so that they look as if they had been there when it was made.
  HRESULT CompleteCollectiveAccounts(LONG year_id, LONG source_kind, TextView analytic);

 private:
  // A linked account.
  struct CKPIds {
    auto operator<=>(const CKPIds&) const = default;

    LONG year_id = 0;
    LONG account_id = 0;
  };

  // These raise their failures.
  Link LoadParamsPolaczenia(LONG year_id, IParamPodlaczaniaKontKarotekowych* request) const;
  IKontoInfoPtr ReadAccount(LONG account_id) const;
  void GenKarPowiazane(Link& link, const IKontoInfo& parent, const LinkPath& path);
  void GenKonto(Link& link, const IKontoInfo& parent, const LinkElement& element, LinkPath path);
  IUstawKontoInfoPtr WriteAccount(const Link& link, const IKontoInfo& parent, const LinkElement& element,
                                  const LinkPath& path);

  std::vector<LONG> FilteredRegistriesOf(LONG registry_id) const;
  std::vector<CKPIds> ParentsOfElements(LONG registry_id) const;
  Link LinkOf(const IKontoInfo& root, LONG year_id) const;
  IUstawKontoInfoPtr OpenAccount(LONG account_id);
  void RenumberAccount(const CKPIds& parent, LONG registry_id, LONG element_id, TextView analytic);
  void CompleteCollectiveAccount(const CKPIds& parent, TextView analytic);
  void AktualizujEx(AktualizacjaPlanuKont mode, LONG target_id, LONG source_id, LONG element_id,
                    TextView added, TextView removed);
  std::set<CKPIds> PrzygotujListeKont(LONG registry_id) const;
  void AktualizujPoddzewo(const CKPIds& root);
  void AktualizujKarPowiazane(Link& link, const IKontoInfo& account, LinkPath path);
  void AktualizujKonto(Link& link, const IKontoInfo& parent, const LinkElement& element, LinkPath path);
  void AddChangedElement(Link& link, const IKontoInfo& parent, const LinkPath& path);
  void UsunPoddrzewoKont(LONG year_id, TextView parent_number, LONG element_id);
  bool CzyKolejneKPBazujaNaWskazanejKP(const Link& link, std::size_t level) const;
  bool IsChangedElement(const LinkLevel& level, const LinkElement& element) const;

  const IObiektyKartotekowe* names_;
  IPKFactory* accounts_;
  // While Podlacz runs.
  std::optional<ProgressStage> progress_;
  LONG written_ = 0;
  // While an update runs that only removes accounts. The element may still be stored then.
  bool removing_ = false;
};
