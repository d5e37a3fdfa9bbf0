#include "module/openingbalance/scripting/qxa_fin_dokument_bo.h"

#include "module/api/errors.h"
#include "module/host/sql/ado_komenda.h"
#include "platform/tessaran/sql.h"

namespace {

constexpr std::size_t kMaxTextLength = 144;

void RequireText(TextView text) {
  if (text.size() > kMaxTextLength) throw _com_error(E_INVALIDARG, L"Tekst ma ponad 144 znaki.");
}

}  // namespace

base::Money WartoscDokumentuWPln(const Variant& value, const Variant& rate, const Variant& units) {
  com::Require(value.vt() == VT_CY && rate.vt() == VT_CY && units.vt() == VT_I4, E_UNEXPECTED);
  const base::Money amount = value.ToMoney();
  const base::Money per_units = rate.ToMoney();
  const base::Money count = base::Money::FromInteger(units.ToLong());
  if (count != base::Money() && per_units == count) return amount;
  if (count != base::Money() && per_units == -count) return -amount;
  return amount.Times(per_units, base::Rounding::kHalfAwayFromZero)
      .DividedBy(count, base::Rounding::kHalfAwayFromZero)
      .Round(2, base::Rounding::kHalfAwayFromZero);
}

void UstawStroneRozrachunkow(const PozycjaBilansu& position, LONG side,
                             const std::function<base::Money(base::Money)>& amount) {
  const auto balance = position.Bilans();
  const CString account = position.Konto();
  base::Money total;
  try {
    total = amount(position.Kwota(side));
  } catch (const _com_error&) {
    com::Check(balance->rozrachunki().Suma(account, side, &total));
  }
  com::Check(balance->ZapiszKwotyPozycji(account, side, total, total, L"PLN", false, true));
}

CQXAFinDokumentBO::CQXAFinDokumentBO(PozycjaBilansu position, LONG side, Variant bookmark)
    : position_(std::move(position)), side_(side), bookmark_(std::move(bookmark)) {}

_RecordsetPtr CQXAFinDokumentBO::Rows() {
  if (!rows_) {
    _RecordsetPtr documents;
    com::Check(position_.Bilans()->rozrachunki().PodajDokumenty(&documents));
    rows_ = documents->Clone();
  }
  rows_->PutBookmark(bookmark_);
  return rows_;
}

Variant CQXAFinDokumentBO::Read(TextView column) { return Rows()->GetValue(column); }

Variant CQXAFinDokumentBO::Read(TextView column, Odczyt kind) {
  const Variant value = Read(column);
  switch (kind) {
    case Odczyt::kSurowy:
      return value;
    case Odczyt::kTekst:
      return value.IsNull() ? Variant(CString()) : value.ChangeType(VT_BSTR);
    case Odczyt::kLiczba:
      return value.ChangeType(VT_I4);
    case Odczyt::kScislaLiczba:
      com::Require(value.vt() == VT_I4, E_UNEXPECTED);
      return value;
    case Odczyt::kLogiczny:
      return value.ChangeType(VT_BOOL);
    case Odczyt::kData:
      return value.ChangeType(VT_DATE);
    case Odczyt::kKwota:
      return value.ChangeType(VT_CY);
  }
  return value;
}

LONG CQXAFinDokumentBO::Typ() { return Read(L"nzf_Typ", Odczyt::kScislaLiczba).ToLong(); }

void CQXAFinDokumentBO::SprawdzTyp(Typy types) {
  const LONG type = Typ();
  if (types != 0 && (type < 0 || type >= 64 || (types & (Typy{1} << type)) == 0))
    throw _com_error(E_NOTIMPL, L"Dokument tego typu nie ma tej właściwości.");
}

com::Member CQXAFinDokumentBO::Pole(TextView name, TextView column, Odczyt kind, Typy types) {
  return com::Get(name, [=](CQXAFinDokumentBO& self) {
    self.SprawdzTyp(types);
    return self.Read(column, kind);
  });
}

template <class Write>
void CQXAFinDokumentBO::Zmien(Write write) {
  const auto balance = position_.Bilans();
  const LONG id = Id();
  if (!com::Check(balance->rozrachunki().MoznaEdytowac(id))) throw _com_error(kErrDokumentNieDoZmiany);
  ZablokujDoZmiany(*balance);
  write(*Rows());
  com::Check(balance->rozrachunki().Zmieniony(id));
}

CQXAFinDokumentBO::Migawka CQXAFinDokumentBO::ZrobMigawke() {
  Migawka before{Read(L"WartoscBilansowa"), Read(L"nzf_Kurs"), Read(L"nzf_LiczbaJednostek"),
                 Read(L"PomniejszaSume").ToBool()};
  if (before.wartosc.vt() != VT_CY) before.wartosc = base::Money();
  return before;
}

void CQXAFinDokumentBO::UaktualnijPozycje(const Migawka& before, bool removed) {
  // A removed document that lowered its side gives its value back.
  const bool lowers = before.pomniejsza;
  const LONG side = side_;
  UstawStroneRozrachunkow(position_, side, [&](base::Money amount) {
    const base::Money old_value = WartoscDokumentuWPln(before.wartosc, before.kurs, before.jednostki);
    const base::Money new_value = removed ? base::Money()
                                          : WartoscDokumentuWPln(Read(L"WartoscBilansowa"), Read(L"nzf_Kurs"),
                                                                 Read(L"nzf_LiczbaJednostek"));
    return lowers ? amount + old_value - new_value : amount - old_value + new_value;
  });
}

void CQXAFinDokumentBO::UstawKurs(base::Money rate) {
  if (rate <= base::Money()) throw _com_error(E_INVALIDARG, L"Kurs musi być dodatni.");
  const auto balance = position_.Bilans();
  const LONG id = Id();
  if (!com::Check(balance->rozrachunki().MoznaEdytowac(id))) throw _com_error(kErrDokumentNieDoZmiany);
  const Migawka before = ZrobMigawke();
  ZablokujDoZmiany(*balance);
  Rows()->PutValue(L"nzf_Kurs", rate);
  com::Check(balance->rozrachunki().Przelicz(id));
  com::Check(balance->rozrachunki().Zmieniony(id));
  UaktualnijPozycje(before, false);
}

void CQXAFinDokumentBO::UstawWartoscWaluta(base::Money amount) {
  SprawdzKwote(amount, Dozwolone::kWiecejNizZero);
  const auto balance = position_.Bilans();
  const LONG id = Id();
  if (!com::Check(balance->rozrachunki().MoznaEdytowac(id))) throw _com_error(kErrDokumentNieDoZmiany);
  ZablokujDoZmiany(*balance);
  const Migawka before = ZrobMigawke();
  const bool keeps_issued_value = MaWartoscPierwotna();
  _Recordset& row = *Rows();
  row.PutValue(L"nzf_WartoscPierwotnaWaluta", keeps_issued_value ? amount : base::Money());
  row.PutValue(L"nzf_WartoscWaluta", amount);
  row.PutValue(L"nzf_SplataWaluta", base::Money());
  row.PutValue(L"WartoscBilansowa", amount);
  com::Check(balance->rozrachunki().Przelicz(id));
  com::Check(balance->rozrachunki().Zmieniony(id));
  UaktualnijPozycje(before, false);
}

void CQXAFinDokumentBO::UstawWalute(TextView symbol) {
  const bool known = Exists(position_.Bilans()->GetConnection(),
                            L"SELECT wl_Id FROM sl_Waluta WHERE wl_Symbol = '%ls'", SqlOkStringW(symbol));
  if (!known) throw _com_error(E_INVALIDARG, L"Nie ma waluty o takim symbolu.");
  Zmien([&](_Recordset& row) { row.PutValue(L"nzf_IdWaluty", CString(symbol)); });
}

void CQXAFinDokumentBO::UstawKategorie(const Variant& category) {
  const Variant& value = category.Target();
  if (value.vt() == VT_I4) {
    const bool known =
        Exists(position_.Bilans()->GetConnection(),
               L"SELECT kpd_Id FROM sl_KategoriaPozycjiDekretu WHERE kpd_Id = %ld", value.ToLong());
    if (!known) throw _com_error(E_INVALIDARG, L"Nie ma takiej kategorii.");
  } else if (!value.IsNull()) {
    throw _com_error(E_INVALIDARG, L"Kategorię podaje się jej identyfikatorem albo wartością Null.");
  }
  Zmien([&](_Recordset& row) { row.PutValue(L"nzf_IdKategorii", value); });
}

void CQXAFinDokumentBO::UstawTekst(TextView column, TextView text, Typy types) {
  Zmien([&](_Recordset& row) {
    SprawdzTyp(types);
    RequireText(text);
    row.PutValue(column, CString(text));
  });
}

void CQXAFinDokumentBO::Usun() {
  const auto balance = position_.Bilans();
  const LONG id = Id();
  com::Check(balance->rozrachunki().MoznaUsunac(id));
  ZablokujDoZmiany(*balance);
  const Migawka before = ZrobMigawke();
  com::Check(balance->rozrachunki().UsunDokument(id));
  UaktualnijPozycje(before, true);
  com::Require(owner(), E_UNEXPECTED);
  com::Check(owner()->ReleaseChild(this));
}

const com::MemberTable& CQXAFinDokumentBO::Members() const {
  using Self = CQXAFinDokumentBO;
  using enum Odczyt;
  constexpr Typy kKasowe = TypyDokumentow({17, 18});
  constexpr Typy kBankowe = TypyDokumentow({19, 20});
  constexpr Typy kKasoweIBankowe = TypyDokumentow({17, 18, 19, 20});
  constexpr Typy kNaleznosci = TypyDokumentow({39, 40});
  static const com::MemberTable table(
      _QXAImpl::Members(),
      {
          com::Get(L"Id", [](Self& self) { return self.Read(L"nzf_Id"); }).AsDefault(),
          com::Method(L"Zapisz", [](Self&) -> HRESULT { return E_NOTIMPL; }),
          com::Method(L"Usun", &Self::Usun),
          com::Get(L"MoznaEdytowac",
                   [](Self& self) {
                     return self.position_.Bilans()->rozrachunki().MoznaEdytowac(self.Id()) == S_OK;
                   }),
          com::Get(L"MoznaUsunac",
                   [](Self& self) {
                     return self.position_.Bilans()->rozrachunki().MoznaUsunac(self.Id()) == S_OK;
                   }),
          Pole(L"Typ", L"nzf_Typ", kScislaLiczba),
          Pole(L"TypObiektu", L"nzf_TypObiektu", kScislaLiczba),
          Pole(L"IdObiektu", L"nzf_IdObiektu", kLiczba),
          Pole(L"Data", L"nzf_Data", kData),
          com::Put(L"Data",
                   [](Self& self, base::DateTime date) {
                     const base::DateTime day = date.Date();
                     if (!(date < self.position_.Bilans()->year_start()))
                       throw _com_error(E_INVALIDARG,
                                        L"Data dokumentu musi poprzedzać początek roku obrotowego.");
                     self.Zmien([&](_Recordset& row) { row.PutValue(L"nzf_Data", day); });
                   }),
          com::Get(L"Wartosc",
                   [](Self& self) {
                     return self.Read(self.MaWartoscPierwotna() ? L"nzf_WartoscPierwotna" : L"nzf_Wartosc",
                                      kKwota);
                   }),
          com::Get(L"WartoscWaluta",
                   [](Self& self) {
                     return self.Read(
                         self.MaWartoscPierwotna() ? L"nzf_WartoscPierwotnaWaluta" : L"nzf_WartoscWaluta",
                         kKwota);
                   }),
          com::Put(L"WartoscWaluta", &Self::UstawWartoscWaluta),
          com::Get(L"Pozostalo",
                   [](Self& self) {
                     const base::Money open = self.Read(L"nzf_Wartosc", kKwota).ToMoney();
                     return self.MaWartoscPierwotna() ? open
                                                      : open - self.Read(L"nzf_Splata", kKwota).ToMoney();
                   }),
          com::Get(L"PozostaloWaluta",
                   [](Self& self) {
                     const base::Money open = self.Read(L"nzf_WartoscWaluta", kKwota).ToMoney();
                     return self.MaWartoscPierwotna()
                                ? open
                                : open - self.Read(L"nzf_SplataWaluta", kKwota).ToMoney();
                   }),
          Pole(L"Waluta", L"nzf_IdWaluty", kTekst),
          com::Put(L"Waluta", &Self::UstawWalute),
          Pole(L"Kurs", L"nzf_Kurs", kKwota),
          com::Put(L"Kurs", &Self::UstawKurs),
          Pole(L"RodzajKursu", L"nzf_RodzajKursu", kScislaLiczba),
          com::Put(L"RodzajKursu",
                   [](Self& self, LONG kind) {
                     self.Zmien([&](_Recordset& row) { row.PutValue(L"nzf_RodzajKursu", kind); });
                   }),
          Pole(L"IdWystawil", L"nzf_IdWystawil", kLiczba),
          Pole(L"IdKategorii", L"nzf_IdKategorii", kSurowy),
          com::Put(L"IdKategorii", &Self::UstawKategorie),
          Pole(L"IdKasy", L"nzf_IdKasy", kLiczba, kKasowe),
          Pole(L"IdRachunku", L"nzf_IdRachunku", kLiczba, kBankowe),
          Pole(L"IdRachunkuHist", L"nzf_IdRachunkuHist", kLiczba, kBankowe),
          Pole(L"IdRachObiekt", L"nzf_IdRachObiekt", kSurowy, kBankowe),
          Pole(L"IdRachObiektHist", L"nzf_IdRachObiektHist", kSurowy, kBankowe),
          Pole(L"Numer", L"nzf_Numer", kLiczba, kKasowe),
          Pole(L"NumerPelny", L"nzf_NumerPelny", kTekst),
          com::Put(L"NumerPelny",
                   [](Self& self, TextView text) { self.UstawTekst(L"nzf_NumerPelny", text, 0); }),
          Pole(L"Tytulem", L"nzf_Tytulem", kTekst, kKasoweIBankowe | TypyDokumentow({41, 42})),
          com::Put(L"Tytulem",
                   [](Self& self, TextView text) {
                     self.UstawTekst(L"nzf_Tytulem", text, kKasoweIBankowe | TypyDokumentow({41, 42}));
                   }),
          Pole(L"Opis", L"nzf_Opis", kSurowy, kKasowe),
          Pole(L"OdebralTyp17", L"nzf_Odebral", kTekst, TypyDokumentow({17})),
          Pole(L"OdebralTyp18", L"nzf_Odebral", kTekst, TypyDokumentow({18})),
          Pole(L"Zaliczka", L"nzf_Zaliczka", kLogiczny, kKasoweIBankowe),
          Pole(L"ObslugaRachunku", L"nzf_ObslugaRachunku", kLogiczny, kBankowe),
          Pole(L"Gotowkowa", L"nzf_Gotowkowa", kLogiczny, kBankowe),
          Pole(L"StatusTyp19", L"nzf_Status", kScislaLiczba, kBankowe),
          Pole(L"DataUzgodnienia", L"nzf_DataUzgodnienia", kData, kBankowe),
          Pole(L"NumerWyciagu", L"nzf_NumerWyciagu", kTekst, kBankowe),
          Pole(L"Podtyp", L"nzf_Podtyp", kSurowy, kNaleznosci),
          Pole(L"Korekta", L"nzf_Korekta", kLogiczny, kNaleznosci),
          com::Put(L"Korekta",
                   [](Self& self, bool correction) {
                     self.Zmien([&](_Recordset& row) {
                       self.SprawdzTyp(kNaleznosci);
                       row.PutValue(L"nzf_Korekta", correction);
                     });
                   }),
          Pole(L"TerminPlatnosci", L"nzf_TerminPlatnosci", kData, kNaleznosci),
          com::Put(L"TerminPlatnosci",
                   [](Self& self, base::DateTime date) {
                     self.SprawdzTyp(kNaleznosci);
                     self.Zmien([&](_Recordset& row) { row.PutValue(L"nzf_TerminPlatnosci", date.Date()); });
                   }),
          Pole(L"TypOdsetek", L"nzf_TypOdsetek", kScislaLiczba, kNaleznosci),
          Pole(L"StopaOdsetek", L"nzf_StopaOdsetek", kKwota, kNaleznosci),
          Pole(L"StatusTyp39", L"nzf_Status", kScislaLiczba, kNaleznosci),
          Pole(L"StatusTyp17", L"nzf_Status", kScislaLiczba, kKasowe),
          Pole(L"Program", L"nzf_Program", kScislaLiczba),
          Pole(L"Zrodlo", L"nzf_Zrodlo", kScislaLiczba),
          Pole(L"Transakcja", L"nzf_Transakcja", kSurowy),
          com::Put(L"Transakcja",
                   [](Self& self, const Variant& transaction) {
                     const Variant& value = transaction.Target();
                     if (!value.IsNull()) RequireText(value.ToText());
                     self.Zmien([&](_Recordset& row) { row.PutValue(L"nzf_Transakcja", value); });
                   }),
          Pole(L"DataOstatniejSplaty", L"nzf_DataOstatniejSplaty", kSurowy, kNaleznosci),
          Pole(L"IdAdresu", L"nzf_IdAdresu", kSurowy),
          Pole(L"IdHistoriiAdresu", L"nzf_IdHistoriiAdresu", kSurowy),
          Pole(L"IdDokumentAuto", L"nzf_IdDokumentAuto", kSurowy, kKasoweIBankowe | kNaleznosci),
          Pole(L"Nota", L"nzf_Nota", kLogiczny, kNaleznosci),
          Pole(L"Import", L"nzf_Import", kScislaLiczba, kKasoweIBankowe),
          Pole(L"WyslanaHB", L"nzf_WyslanaHB", kLogiczny, kBankowe),
          Pole(L"ZUSDeklaracja", L"nzf_ZUSDeklaracja", kSurowy, kBankowe),
          Pole(L"ZUSNrDeklaracji", L"nzf_ZUSNrDeklaracji", kSurowy, kBankowe),
          Pole(L"IdRozliczenia", L"nzf_IdRozliczenia", kSurowy, TypyDokumentow({45, 46})),
          Pole(L"Wystawil", L"nzf_Wystawil", kTekst),
      });
  return table;
}
