// Entering an account in the row below the accounts: its checks, the completion of its analytic part, a new
// account of the chart, and the choice from the chart.

#include "module/api/accounts/konto.h"
#include "module/api/accounts/konto_lookup.h"
#include "module/api/class_ids.h"
#include "module/chartdata/accounts/account_reads.h"
#include "module/chartdata/numbers/account_number.h"
#include "module/chartdata/numbers/analytic_number.h"
#include "module/openingbalance/windows/editor/bo_edit_grid.h"
#include "platform/base/text.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/interfaces/data.h"
#include "platform/tessaran/interfaces/lookup.h"
#include "platform/tessaran/sql.h"
#include "platform/ui/waiting/wait_cursor.h"

namespace {

// The editor's window as the parent of the chart's windows.
class GridWindow final : public com::Implements<IFlgWnd> {
 public:
  explicit GridWindow(CWnd* window) : window_(window) {}
  HRESULT GetWindow(HWND* window) override { return com::Store(window, window_); }

 private:
  CWnd* window_;
};

// Hears the account that the user picks in the chart's look-up.
class ChosenAccount final : public com::Implements<IFlgWnd, IFlgLookupCallback> {
 public:
  ChosenAccount(CWnd* window, std::function<void(const CString&)> chosen)
      : window_(window), chosen_(std::move(chosen)) {}
  HRESULT GetWindow(HWND* window) override { return com::Store(window, window_); }
  HRESULT OnChosen(_Recordset* list) override {
    if (!list) return E_INVALIDARG;
    return com::Guarded([&] {
      const Variant number = list->GetValue(1L);
      if (number.vt() == VT_BSTR) chosen_(number.text());
    });
  }

 private:
  CWnd* window_;
  std::function<void(const CString&)> chosen_;
};

}  // namespace

bool CBOEditGrid::WejscieKonta(const CString& typed) {
  if (base::Trim(typed).empty()) {
    AnulujNowyWiersz();
    return false;
  }
  CString number = base::Upper(base::Trim(typed));
  if (const HRESULT checked = Konto_SprawdzNumer(number); FAILED(checked)) {
    ShowError(checked);
    return false;
  }
  if (const std::optional<CString> completed = UzupelnijAnalityke(number)) number = *completed;
  if (Konto_PodajIdWgNumeru(balance_.GetConnection(), year_id_, number) != 0) return WprowadzKonto(number);
  if (Message(L"Konto nie istnieje w planie kont. Dodać nowe konto?", MB_YESNO | MB_ICONQUESTION) != IDYES)
    return false;
  return DodajNoweKonto(number);
}

// "201-5" becomes "201-00005" where the year's accounts under 201 have analytic parts of five characters.
std::optional<CString> CBOEditGrid::UzupelnijAnalityke(const CString& number) const {
  const std::optional<CString> parent = Konto_PodajNumerRodzica(number);
  if (!parent) return std::nullopt;
  const std::optional<CString> sibling =
      Konto_MinNumerWgWzorca(balance_.GetConnection(), SqlLikeString(*parent) + L"-%", year_id_);
  if (!sibling || sibling->empty()) return std::nullopt;
  const CString analytic =
      KP_NormalizujNumerAnalityki(Konto_AnalitykaZNumeru(number), static_cast<LONG>(sibling->size()));
  if (analytic.empty() || FAILED(Konto_SprawdzSegment(analytic))) return std::nullopt;
  return *parent + L"-" + analytic;
}

bool CBOEditGrid::DodajNoweKonto(const CString& number) {
  Variant key;
  const HRESULT created = com::Guarded([&] {
    const auto parameters = com::Create<IKontoParam>(CLSID_CoKontoParam);
    com::Check(parameters->put_NrKonta(number));
    const auto account = com::Create<IFlgItem>(CLSID_CoKonto);
    com::Check(com::Demand<IKonto>(account)->put_IdRokuObrotowego(year_id_));
    com::Check(account->New(DataFactoryOf(Instance()), Variant(parameters)));
    const auto parent = com::Make<GridWindow>(host_ ? host_->Okno() : nullptr);
    const HRESULT edited = com::Demand<IFlgItemView>(account)->Edit(parent, Instance());
    com::Check(edited);
    if (edited != S_OK) return S_FALSE;
    com::Check(com::Demand<IFlgData>(account)->GetCtx(&key));
    return S_OK;
  });
  if (FAILED(created)) {
    ShowError(created);
    return false;
  }
  if (created != S_OK || key.vt() != VT_I4) return false;
  const CString stored =
      SelectValue(balance_.GetConnection(), L"SELECT ko_Nr FROM pk_Borvalin WHERE ko_Id=%ld", key.ToLong())
          .TextOr(L"");
  return !stored.empty() && WprowadzKonto(stored);
}

bool CBOEditGrid::WprowadzKonto(TextView number) {
  pending_.reset();
  Variant key;
  const HRESULT added = DodajKonto(number, &key);
  if (const int row = key.vt() == VT_I4 ? RowOfKey(key) : -1; row >= 0) {
    current_ = {row, KolumnaZId(kKolumnaKonto)};
  } else if (FAILED(added)) {
    pending_ = CString(number);
  }
  PokazWszystko();
  return SUCCEEDED(added);
}

HRESULT CBOEditGrid::DodajKonto(TextView number, Variant* key) {
  const auto refuse = [&](TextView text) {
    Message(text, MB_OK | MB_ICONEXCLAMATION);
    return E_FAIL;
  };
  for (int row = 0; row < PodajWierszDopisywania(); ++row) {
    if (Numer(row) == number) {
      *key = Wartosc(row, L"ko_Id");
      return refuse(L"Konto już istnieje w bilansie otwarcia.");
    }
  }
  KO_INFO account;
  if (!Konto_PodajDaneWgNumeru(balance_.GetConnection(), year_id_, number, account))
    return refuse(L"Konto nie istnieje w planie kont.");
  if (!account.ko_Bilansowe.BoolOr(false)) return refuse(L"Podane konto nie jest bilansowe.");
  if (!account.ko_JestLisciem.BoolOr(false)) return refuse(L"Konto posiada kolejne poziomy analityki.");
  accounts_->AddNew();
  accounts_->PutValue(fields_.id, account.ko_Id);
  accounts_->PutValue(fields_.nr, CString(number));
  accounts_->PutValue(fields_.nazwa, account.ko_Nazwa);
  accounts_->PutValue(fields_.rozrachunkowe, account.ko_Rozrachunkowe.BoolOr(false));
  accounts_->PutValue(fields_.wn, base::Money());
  accounts_->PutValue(fields_.ma, base::Money());
  accounts_->PutValue(fields_.waluta, false);
  accounts_->PutValue(fields_.kartoteka, account.ko_IdKartoteki);
  accounts_->PutValue(fields_.element, account.ko_IdElementuKartoteki);
  accounts_->Update();
  *key = account.ko_Id;
  return S_OK;
}

void CBOEditGrid::WybierzKontoZPlanu() {
  if (read_only_) return;
  if (pending_) AnulujNowyWiersz();
  const CWaitCursor wait;
  const auto lookup = com::Create<IKontoLookup>(CLSID_CoKontoLookup);
  com::Check(com::Demand<IFlgLookup>(lookup)->Init(Instance(), kLookupPostingAccount));
  com::Check(lookup->put_Typ(kLookupPostingAccount));
  com::Check(lookup->put_IdRokuObrotowego(year_id_));
  com::Check(lookup->put_ExtraSqlWhere(L"ko_Bilansowe = 1"));
  CString chosen;
  const auto parent = com::Make<GridWindow>(host_ ? host_->Okno() : nullptr);
  const HRESULT shown = com::Demand<IFlgView>(lookup)->Show(parent);
  com::Check(shown);
  if (shown != S_OK) return;
  _RecordsetPtr list;
  com::Check(com::Demand<IFlgLookup>(lookup)->GetList(&list));
  if (!list || list->IsEOF() || list->IsBOF()) return;
  const auto callback = com::Make<ChosenAccount>(host_ ? host_->Okno() : nullptr,
                                                 [this](const CString& number) { WprowadzKonto(number); });
  com::Check(callback->OnChosen(list));
}
