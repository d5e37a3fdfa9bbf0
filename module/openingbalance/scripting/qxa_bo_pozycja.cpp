#include "module/openingbalance/scripting/qxa_bo_pozycja.h"

#include "module/api/errors.h"
#include "module/chartdata/accounts/account_reads.h"
#include "module/openingbalance/scripting/qxa_bo_dostawy.h"
#include "module/openingbalance/scripting/qxa_fin_dokumenty_bo.h"
#include "platform/tessaran/sql.h"

const KO_INFO& CQXABOPozycja::Konto() {
  if (!account_read_) {
    const auto balance = position_.Bilans();
    account_read_ =
        Konto_PodajDaneWgNumeru(balance->GetConnection(), balance->year_id(), position_.Konto(), account_);
  }
  return account_;
}

bool CQXABOPozycja::Flaga(const Variant KO_INFO::*field) {
  const Variant& value = Konto().*field;
  com::Require(value.vt() == VT_BOOL, E_FAIL);
  return value.ToBool();
}

Variant CQXABOPozycja::Waluta() {
  const Variant& currency = Konto().ko_Waluta;
  return currency.vt() == VT_BSTR ? currency : Variant::Null();
}

void CQXABOPozycja::SprawdzWalute(TextView currency) {
  const KO_INFO& account = Konto();
  if (account.ko_Walutowe.vt() == VT_BOOL && account.ko_Walutowe.ToBool() &&
      account.ko_Waluta.TextOr(L"") != currency) {
    throw _com_error(kErrBOInnaWalutaKonta);
  }
  const bool known = Exists(position_.Bilans()->GetConnection(),
                            L"SELECT wl_Id FROM sl_Waluta WHERE wl_Symbol = '%ls'", SqlOkStringW(currency));
  if (!known) throw _com_error(E_INVALIDARG, L"Nie ma waluty o takim symbolu.");
}

// `currency` is given to the currency setters: Null for the account's own.
void CQXABOPozycja::UstawKwote(LONG side, base::Money amount, std::optional<CString> currency) {
  position_.Wpis();
  SprawdzKwote(amount, Dozwolone::kZeroIWiecej);
  if (Flaga(&KO_INFO::ko_Rozrachunkowe))
    throw _com_error(E_NOTIMPL, L"Kwoty konta rozrachunkowego wynikają z jego dokumentów rozliczeniowych.");
  base::Money home = amount;
  base::Money in_currency = position_.KwotaWaluta(side);
  CString code = position_.Waluta(side);
  if (currency) {
    if (currency->empty()) {
      code = Waluta().TextOr(L"PLN");
    } else {
      SprawdzWalute(*currency);
      code = *currency;
    }
    home = position_.Kwota(side);
    in_currency = amount;
  }
  const auto balance = position_.Bilans();
  ZablokujDoZmiany(*balance);
  com::Check(balance->ZapiszKwotyPozycji(position_.Konto(), side, home, in_currency, code, false, false));
}

com::Ptr<CQXAFinDokumentyBO> CQXABOPozycja::Dokumenty(LONG side) {
  if (!Flaga(&KO_INFO::ko_Rozrachunkowe))
    throw _com_error(E_NOTIMPL, L"Tylko konto rozrachunkowe ma dokumenty rozliczeniowe.");
  const LONG chosen = side == kStronaWn ? kStronaWn : kStronaMa;
  com::Weak<CQXAFinDokumentyBO>& kept = chosen == kStronaWn ? debit_documents_ : credit_documents_;
  if (auto documents = kept.Lock()) return documents;
  const auto documents = com::Make<CQXAFinDokumentyBO>(position_, chosen);
  com::Check(AttachChild(documents));
  kept = documents.get();
  return documents;
}

com::Ptr<CQXABODostawy> CQXABOPozycja::Dostawy() {
  if (Konto().ko_PodlegaWycenie.vt() != VT_BOOL || !Konto().ko_PodlegaWycenie.ToBool())
    throw _com_error(E_NOTIMPL, L"Tylko konto podlegające wycenie ma dostawy.");
  if (auto batches = batches_.Lock()) return batches;
  const auto batches = com::Make<CQXABODostawy>(position_);
  com::Check(AttachChild(batches));
  batches_ = batches.get();
  return batches;
}

void CQXABOPozycja::Usun() {
  CCoBilansOtwarcia::PozycjaBO& entry = position_.Wpis();
  com::Require(owner(), E_UNEXPECTED);
  const auto balance = position_.Bilans();
  ZablokujDoZmiany(*balance);
  if (Flaga(&KO_INFO::ko_Rozrachunkowe)) {
    Dokumenty(kStronaWn)->UsunWszystkie();
    Dokumenty(kStronaMa)->UsunWszystkie();
  }
  if (Flaga(&KO_INFO::ko_PodlegaWycenie) && !entry.wn.IsNull()) Dostawy()->UsunWszystkie();
  const _RecordsetPtr rows = balance->GetRecordset(CCoBilansOtwarcia::kPozycje);
  for (const Variant& bookmark : {position_.Wpis().wn, position_.Wpis().ma}) {
    if (bookmark.IsNull()) continue;
    rows->PutBookmark(bookmark);
    rows->Delete();
  }
  balance->UsunWpisPozycji(position_.entry_id());
  com::Check(owner()->ReleaseChild(this));
}

const com::MemberTable& CQXABOPozycja::Members() const {
  using Self = CQXABOPozycja;
  static const com::MemberTable table(
      _QXAImpl::Members(),
      {
          com::Get(L"Konto", [](Self& self) { return self.position_.Konto(); }).AsDefault(),
          com::Get(L"NazwaKonta",
                   [](Self& self) {
                     const Variant& name = self.Konto().ko_Nazwa;
                     com::Require(name.vt() == VT_BSTR, E_FAIL);
                     return name;
                   }),
          com::Get(L"Rozrachunkowe", [](Self& self) { return self.Flaga(&KO_INFO::ko_Rozrachunkowe); }),
          com::Get(L"Walutowe", [](Self& self) { return self.Flaga(&KO_INFO::ko_Walutowe); }),
          com::Get(L"Waluta", &Self::Waluta),
          com::Get(L"PodlegaWycenie", [](Self& self) { return self.Flaga(&KO_INFO::ko_PodlegaWycenie); }),
          com::Get(L"WalutaWn", [](Self& self) { return self.position_.Waluta(kStronaWn); }),
          com::Get(L"WalutaMa", [](Self& self) { return self.position_.Waluta(kStronaMa); }),
          com::Get(L"KwotaWn", [](Self& self) { return self.position_.Kwota(kStronaWn); }),
          com::Put(L"KwotaWn",
                   [](Self& self, base::Money amount) { self.UstawKwote(kStronaWn, amount, std::nullopt); }),
          com::Get(L"KwotaMa", [](Self& self) { return self.position_.Kwota(kStronaMa); }),
          com::Put(L"KwotaMa",
                   [](Self& self, base::Money amount) { self.UstawKwote(kStronaMa, amount, std::nullopt); }),
          com::Get(L"KwotaWnWaluta", [](Self& self) { return self.position_.KwotaWaluta(kStronaWn); }),
          com::Method(L"UstawKwoteWnWaluta",
                      [](Self& self, TextView currency, base::Money amount) {
                        self.UstawKwote(kStronaWn, amount, CString(currency));
                      }),
          com::Get(L"KwotaMaWaluta", [](Self& self) { return self.position_.KwotaWaluta(kStronaMa); }),
          com::Method(L"UstawKwoteMaWaluta",
                      [](Self& self, TextView currency, base::Money amount) {
                        self.UstawKwote(kStronaMa, amount, CString(currency));
                      }),
          com::Method(L"Usun", &Self::Usun),
          com::Get(L"FinDokumenty",
                   [](Self& self, LONG side) { return com::Demand<IDispatch>(self.Dokumenty(side)); }),
          com::Get(L"Dostawy", [](Self& self) { return com::Demand<IDispatch>(self.Dostawy()); }),
      });
  return table;
}
