// Entering the amount of an account's side: in PLN in the cell, or with a currency in the amount's dialog.

#include "module/host/helpers/formatting.h"
#include "module/openingbalance/scripting/position_view.h"
#include "module/openingbalance/windows/amount/bilans_kwota_dlg.h"
#include "module/openingbalance/windows/editor/bo_edit_grid.h"
#include "platform/base/scope_exit.h"
#include "platform/base/text.h"

namespace {

constexpr TextView kPLN = L"PLN";

LONG SideOf(LONG column_id) { return column_id == kKolumnaKwotaWn ? kStronaWn : kStronaMa; }

}  // namespace

// An amount that cannot be read, or that the balance cannot hold, is refused with a message and nothing is
// stored: the text stays for the user to mend. The balance holds what its scripts may set, no negative
// amounts and no fractions of a grosz.
std::optional<base::Money> CBOEditGrid::KwotaZTekstu(const CString& text) const {
  std::optional<base::Money> amount;
  // One too large for money is no amount either.
  com::Ignore(
      com::Guarded([&] { amount = base::Trim(text).empty() ? base::Money() : base::Money::Parse(text); }));
  if (!amount) {
    Message(L"Wpisany tekst nie jest kwotą: \u201E" + text + L"\u201D.", MB_OK | MB_ICONEXCLAMATION);
    return std::nullopt;
  }
  try {
    SprawdzKwote(*amount, Dozwolone::kZeroIWiecej);
  } catch (const _com_error& refused) {
    Message(refused.Description(), MB_OK | MB_ICONEXCLAMATION);
    return std::nullopt;
  }
  return amount;
}

bool CBOEditGrid::WejscieKwoty(int row, LONG column_id, const CString& text) {
  const std::optional<base::Money> amount = KwotaZTekstu(text);
  if (!amount) return false;
  const LONG side = SideOf(column_id);
  if (JestKontemRozrachunkowym(row)) return KwotaDoRozrachunkow(row, column_id, *amount);
  if (CString currency; Wartosc(row, L"bWaluta").BoolOr(false) && MaZapisWWalucie(row, side, &currency)) {
    AnulujNowyWiersz();
    EdytujKwoteWWalucie(Variant(*amount), Variant(currency));
    return false;
  }
  return ZapiszKwote(row, side, *amount);
}

// A settlement account's amount is the sum of its documents: one typed into its cell is handed to their
// window, whose first new document is offered what the typed amount lacks. The typed text goes either way.
bool CBOEditGrid::KwotaDoRozrachunkow(int row, LONG column_id, base::Money typed) {
  const base::ScopeExit typed_goes([this] { AnulujNowyWiersz(); });
  if (!ZapytajORozrachunki()) return false;
  Variant sum(typed);
  if (!PokazRozrachunki(row, column_id, &sum) || sum.vt() != VT_CY) return false;
  return ZapiszKwote(row, SideOf(column_id), sum.ToMoney());
}

bool CBOEditGrid::ZapiszKwote(int row, LONG side, base::Money amount) {
  if (const HRESULT stored =
          balance_.UstawKwotyPozycji(Numer(row), side, amount, amount, kPLN, JestKontemRozrachunkowym(row));
      FAILED(stored)) {
    ShowError(stored);
    return false;
  }
  ZglosZmiane();
  ZapiszKwoteWiersza(row, side, amount);
  return true;
}

// The row and the totals follow the position, without reading the other rows.
void CBOEditGrid::ZapiszKwoteWiersza(int row, LONG side, base::Money amount) {
  const LONG field = side == kStronaWn ? fields_.wn : fields_.ma;
  base::Money& total = side == kStronaWn ? sum_wn_ : sum_ma_;
  total += amount - accounts_->GetRows().Value(accounts_->RowAt(row + 1), field).MoneyOr({});
  PutRow(row, {{field, amount}});
  UstawRozniceBilansowa();
}

void CBOEditGrid::UstawWalute(int row, bool in_currency) { PutRow(row, {{fields_.waluta, in_currency}}); }

bool CBOEditGrid::MaZapisWWalucie(int row, LONG side, CString* currency) const {
  base::Money amount;
  base::Money in_currency;
  CString code;
  LONG position_id = 0;
  if (balance_.PodajPozycje(Numer(row), side, &amount, &in_currency, &code, &position_id) != S_OK)
    return false;
  if (currency) *currency = code;
  return code != kPLN;
}

void CBOEditGrid::KwotaWWalucie() { EdytujKwoteWWalucie(Variant(), Variant()); }

bool CBOEditGrid::EdytujKwoteWWalucie(const Variant& amount, const Variant& currency) {
  const LONG column = BiezacaKolumna();
  const int row = current_.row;
  if ((column != kKolumnaKwotaWn && column != kKolumnaKwotaMa) || row >= PodajWierszDopisywania())
    return false;
  // What is being typed is taken first, as Tab takes it, so that the window opens with it.
  if (JestKontemRozrachunkowym(row) || !TransferCurrentCell()) return false;
  const CString account = Numer(row);
  const bool was_in_currency = Wartosc(row, L"bWaluta").BoolOr(false);
  const LONG side = SideOf(column);
  PozycjaKwotyBO position{.konto = account,
                          .waluta = currency.vt() == VT_BSTR ? currency.text() : CString(kPLN),
                          .strona = side,
                          .tylko_do_odczytu = read_only_};
  // A balance that is only shown gets no position, and keeps what its window shows.
  if (balance_.PodajPozycje(account, side, &position.pln, &position.w_walucie, &position.waluta,
                            &position.id_pozycji) != S_OK &&
      !read_only_) {
    LONG id = 0;
    if (FAILED(balance_.DodajPozycjeWalutowa(account, side, {}, {}, position.waluta, &id))) return false;
    position.id_pozycji = id;
  }
  if (amount.vt() == VT_CY) {
    position.pln = amount.ToMoney();
    position.informacja = L"Pozycja posiada zapis w walucie.";
  }
  const std::optional<KwotyPozycjiBO> entered =
      RunBilansKwotaDlg(balance_, position, host_ ? host_->Okno() : nullptr);
  if (!entered || read_only_) return false;
  com::Check(
      balance_.UstawKwotyPozycji(account, side, entered->pln, entered->w_walucie, entered->waluta, false));
  ZglosZmiane();
  ZapiszKwoteWiersza(row, side, entered->pln);
  const bool in_currency = entered->waluta != kPLN && entered->w_walucie != base::Money();
  if (in_currency != was_in_currency) {
    const LONG other = side == kStronaWn ? kStronaMa : kStronaWn;
    UstawWalute(row, in_currency || MaZapisWWalucie(row, other));
  }
  Pokaz();
  return true;
}

// The sum of a settlement account's documents, as they were left in their window.
void CBOEditGrid::WstawKwote(const Variant& value) {
  if (value.vt() != VT_CY || !ZapiszKwote(current_.row, SideOf(BiezacaKolumna()), value.ToMoney())) return;
  Pokaz();
  PrzejdzDoNastepnejKomorki();
}
