// Linking registries under an account, and unlinking them.

#include "module/accounts/info/account_factory.h"
#include "module/accounts/konto/konto.h"
#include "module/accounts/linking/gen_kart_powiazane.h"
#include "module/accounts/linking/podlacz_konto_param.h"
#include "module/api/errors.h"
#include "module/chartdata/accounts/account_changes.h"
#include "platform/base/scope_exit.h"
#include "platform/tessaran/progress.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"

namespace {

com::Ptr<CCoPodlaczKontoParam> MakeRequest(std::initializer_list<Variant> levels, bool settlement) {
  const auto request = com::Make<CCoPodlaczKontoParam>();
  for (int level = 0; const Variant& registry_id : levels) request->Ustaw(level++, registry_id);
  request->UstawRozrachunkowe(settlement);
  return request;
}

// False, with nothing added, for a level without a registry.
bool DodajKartoteke(const IPKInfo& chart, const IKartotekiInfo& registries, int level, CString& text) {
  LONG registry_id = 0;
  if (!registries.Odczytaj(level, registry_id)) return false;
  CString name;
  chart.NazwaKrtotekiPowiazanej(registry_id, name);
  text += level == 0 ? name : L',' + name;
  return true;
}

}  // namespace

HRESULT CCoKonto::get_ParametryPodlaczaniaKartotek(com::Ptr<IEdycjaParamKontKarotekowych>* editor) {
  return com::Guarded([&] {
    const auto request = com::Make<CCoPodlaczKontoParam>();
    request->SetParentObj(this);
    return com::Store(editor, request);
  });
}

// The decisions below must rest on what is stored now, and only a lock vouches for a row read earlier.
void CCoKonto::LoadAccount(IFlgDataFactory* factory, LONG account_id) {
  if (state() == ObjectState::kEditing) {
    if (id() == Variant(account_id)) return;
    com::Check(UnlockItem());
  }
  com::Check(Fetch(factory, account_id));
}

void CCoKonto::PodlaczKP_TestRokObrotowy(IFlgDataFactory* factory) {
  if (year_id_ != 0) com::Check(RokZamkniety(ActiveConnection(factory), year_id_));
}

void CCoKonto::PodlaczKP_TestKonto(IFlgDataFactory* factory, LONG account_id) {
  LoadAccount(factory, account_id);
  // Only now is the account's own year known.
  PodlaczKP_TestRokObrotowy(factory);
  com::Require(!StoredFlag(L"ko_Powiazane") && !StoredFlag(L"ko_Kartotekowe"), kErrAlreadyLinked);
  com::Require(StoredFlag(L"ko_JestLisciem"), kErrLinkHasSubAccounts);
  com::Require(!HasEntries(), kErrLinkHasEntries);
}

void CCoKonto::PodlaczKP_TestParams(IParamPodlaczaniaKontKarotekowych& request) {
  auto verdict = tagPodlaczanieKartotek::NieznanyBlad;
  com::Check(request.SprawdzParametry(factory(), year_id_, GetObjectId(), &verdict));
  com::Require(verdict == tagPodlaczanieKartotek::OK, E_INVALIDARG);

  const AccountKind kind = KindOf(GetDataRaw());
  if (kind != kAccountOffBalance && kind != kAccountResult) return;
  bool settlement = false;
  com::Check(request.get_Rozrachunkowe(&settlement));
  com::Require(!settlement, E_INVALIDARG);
}

HRESULT CCoKonto::CzyPodlaczenieKPMozliwe(IUnknown* host, LONG account_id) {
  return com::Guarded([&] {
    const IFlgDataFactoryPtr factory = DataFactoryOf(host);
    PodlaczKP_TestRokObrotowy(factory);
    PodlaczKP_TestKonto(factory, account_id);
  });
}

HRESULT CCoKonto::PodlaczKP(IUnknown* host, LONG account_id, LONG registry_id, bool settlement,
                            bool show_progress) {
  return com::Guarded(
      [&] { return PodlaczKPEx(host, account_id, MakeRequest({registry_id}, settlement), show_progress); });
}

HRESULT CCoKonto::PodlaczKPEx(IUnknown* host, LONG account_id, IParamPodlaczaniaKontKarotekowych* request,
                              bool show_progress) {
  const auto factory = com::Query<IFlgDataFactory>(host);
  if (!factory || !request) return E_INVALIDARG;
  return com::Guarded([&] { PodlaczKartotekiPowiazane(factory, account_id, *request, show_progress); });
}

HRESULT CCoKonto::PodlaczListeKartotek(IUnknown* host, LONG account_id, bool settlement,
                                       const Variant& level1, const Variant& level2, const Variant& level3,
                                       const Variant& level4, const Variant& level5, CString* report) {
  if (!report) return E_INVALIDARG;
  return com::Guarded([&] {
    const auto factory = com::Query<IFlgDataFactory>(host);
    const auto request = MakeRequest({level1, level2, level3, level4, level5}, settlement);
    CString message;
    auto verdict = tagPodlaczanieKartotek::NieznanyBlad;
    const HRESULT checked = request->SprawdzParametryEx(factory, year_id_, account_id, &message, &verdict);
    if (FAILED(checked) || verdict != tagPodlaczanieKartotek::OK) return com::Fail(E_INVALIDARG, message);

    // In its caller's transaction a failure of the link's rows that waited leaves nothing to read until the
    // caller rolls back to before the link; the report reads only what the link does not change.
    std::optional<CString> made;
    if (ActiveConnection(factory)->InTransaction())
      made = BladPodlaczeniaKP(CPKInfoImpl_Typed(factory), account_id, *request);
    const HRESULT hr = PodlaczKPEx(host, account_id, request, false);
    if (FAILED(hr)) {
      const com::ErrorInfoKeeper keeper;
      *report = made ? *made : BladPodlaczeniaKP(CPKInfoImpl_Typed(factory), account_id, *request);
    }
    return hr;
  });
}

void CCoKonto::PodlaczKartotekiPowiazane(IFlgDataFactory* factory, LONG account_id,
                                         IParamPodlaczaniaKontKarotekowych& request, bool show_progress) {
  const HeldNotices notices(factory);
  // The accounts' rows go to the database together, and their answers with the commit.
  const std::shared_ptr<void> own = HoldOwnOperation(ActiveConnection(factory));
  const bool callers_transaction = ActiveConnection(factory)->InTransaction();
  Transaction transaction(ActiveConnection(factory));
  PodlaczKP_TestRokObrotowy(factory);
  PodlaczKP_TestKonto(factory, account_id);
  PodlaczKP_TestParams(request);

  // The generator opens the account in an object of its own, which needs the lock.
  const bool was_editing = state() == ObjectState::kEditing;
  if (was_editing) com::Check(UnlockItem());
  const base::ScopeExit lock_again([&] {
    const com::ErrorInfoKeeper keeper;
    if (was_editing) com::Ignore(LockItem());
  });

  const CObiektyKartotekoweFromComFlgObject names(this);
  CPKFactoryImpl_DataFactoryTyped accounts(factory);
  CGenKartPowiazane generator(GetPKInfo(), &names, &accounts);
  const auto progress = show_progress ? com::Query<IFlgProgress>(factory) : nullptr;
  com::Check(generator.Podlacz(year_id_, account_id, &request, progress));
  com::Check(factory->Resynch(this));
  // In its caller's transaction, as in a year's copy, the link's rows that wait are answered before it is
  // told done, so that their failure is the link's.
  if (callers_transaction) AnswerWaiting(ActiveConnection(factory));
  transaction.Commit();
}

CString CCoKonto::BladPodlaczeniaKP(const IPKInfo& chart, LONG account_id, const IKartotekiInfo& registries) {
  const IKontoInfoPtr account = chart.DaneKonta(account_id);
  if (!account) return {};
  CString names;
  for (int level = 0; DodajKartoteke(chart, registries, level, names);) ++level;
  return names + L" do konta " + account->Nr();
}

HRESULT CCoKonto::OdlaczKP(IUnknown* host, LONG account_id) {
  return com::Guarded([&] {
    const IFlgDataFactoryPtr factory = DataFactoryOf(host);
    const HeldNotices notices(factory);
    // Declared before the transaction, so that the rows are read again only once it is rolled back.
    bool changed = false;
    base::ScopeExit restore([&] {
      const com::ErrorInfoKeeper keeper;
      if (changed) com::Ignore(factory->Resynch(this));
      if (state() == ObjectState::kEditing) com::Ignore(UnlockItem());
    });
    Transaction transaction(ActiveConnection(factory));

    LoadAccount(factory, account_id);
    PodlaczKP_TestRokObrotowy(factory);
    com::Require(StoredFlag(L"ko_Powiazane"), kErrNotLinked);
    // An upper level of a link is linked too, but without its sub-accounts it would not match its siblings.
    com::Require(!StoredFlag(L"ko_Kartotekowe"), kErrUnlinkRegistryAccount);
    com::Require(!HasEntries(), kErrUnlinkHasEntries);
    RequireUnusedSubAccounts();
    com::Check(LockItem());
    changed = true;
    RemoveLink();
    transaction.Commit();
    changed = false;
  });
}

// The account stays, so its own uses do not count; `usage()` cannot tell them from those of its sub-accounts.
void CCoKonto::RequireUnusedSubAccounts() {
  if (SUCCEEDED(DeleteRefusal(usage()))) return;
  const _RecordsetPtr sub_accounts =
      Select(GetConnection(),
             L"SELECT ko_Nr FROM pk_Borvalin WHERE ko_IdRokuObrotowego=%ld AND ko_Nr LIKE '%ls-%%' AND "
             L"ko_Poziom=%ld",
             year_id_, SqlLikeString(StoredNumber()), GetFieldLong(L"ko_Poziom") + 1);
  for (_Recordset& row : CRsRange(sub_accounts))
    com::Check(DeleteRefusal(Konto_Wykorzystanie(GetConnection(), row.GetValue(0).text(), year_id_)));
}

void CCoKonto::RemoveLink() {
  Konto_UsunPodkonta(GetConnection(), StoredNumber(), year_id_);
  SetField(L"ko_Powiazane", false);
  SetField(L"ko_Rozrachunkowe", false);
  SetField(L"ko_IdKartoteki", Variant::Null());
  SetField(L"ko_JestLisciem", true);
  for (const TextView column : kLinkedRegistryColumns) SetField(column, Variant::Null());

  const base::ScopeExit restore([this, own = uses_transaction()] { return SetUseTransaction(own); });
  com::Check(SetUseTransaction(false));
  com::Check(Validate());
  com::Check(Update());
}
