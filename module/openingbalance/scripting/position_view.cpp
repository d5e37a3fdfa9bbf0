#include "module/openingbalance/scripting/position_view.h"

#include "module/api/errors.h"
#include "module/api/rights.h"
#include "platform/tessaran/sql.h"

com::Ptr<CCoBilansOtwarcia> PozycjaBilansu::Bilans() const {
  com::Ptr<CCoBilansOtwarcia> balance = balance_.Lock();
  com::Require(balance, CO_E_OBJNOTCONNECTED);
  return balance;
}

CCoBilansOtwarcia::PozycjaBO& PozycjaBilansu::Wpis() const {
  CCoBilansOtwarcia::PozycjaBO* entry = Bilans()->ZnajdzWpisPozycji(entry_id_);
  if (!entry) throw _com_error(E_UNEXPECTED, L"Tej pozycji nie ma już w bilansie otwarcia.");
  return *entry;
}

bool PozycjaBilansu::Istnieje() const {
  const auto balance = balance_.Lock();
  return balance && balance->ZnajdzWpisPozycji(entry_id_) != nullptr;
}

Variant PozycjaBilansu::Kolumna(LONG side, TextView column) const {
  const Variant& bookmark = side == kStronaWn ? Wpis().wn : Wpis().ma;
  if (bookmark.IsNull()) return Variant::Null();
  // A clone of its own leaves the balance's current row where it is.
  const _RecordsetPtr rows = Bilans()->GetRecordset(CCoBilansOtwarcia::kPozycje)->Clone();
  rows->PutBookmark(bookmark);
  return rows->GetValue(column);
}

namespace {

base::Money AmountOf(const Variant& value) {
  if (value.IsNull()) return {};
  com::Require(value.vt() == VT_CY, E_UNEXPECTED);
  return value.ToMoney();
}

CString AmountColumn(LONG side) { return side == kStronaWn ? L"dko_KwotaWn" : L"dko_KwotaMa"; }

}  // namespace

base::Money PozycjaBilansu::Kwota(LONG side) const { return AmountOf(Kolumna(side, AmountColumn(side))); }

base::Money PozycjaBilansu::KwotaWaluta(LONG side) const {
  return AmountOf(Kolumna(side, AmountColumn(side) + L"Waluta"));
}

CString PozycjaBilansu::Waluta(LONG side) const {
  const Variant code = Kolumna(side, L"dko_Waluta");
  if (code.IsNull()) return L"PLN";
  com::Require(code.vt() == VT_BSTR, E_UNEXPECTED);
  return code.text();
}

LONG PozycjaBilansu::IdWierszaWn() const {
  const Variant id = Kolumna(kStronaWn, L"dko_Id");
  if (id.IsNull()) throw _com_error(E_UNEXPECTED, L"Pozycja nie ma strony Wn, do której należą dostawy.");
  return id.ToLong();
}

void PozycjaBilansu::SprawdzRozniceKursowe() const {
  if (com::Check(Bilans()->MaRozniceKursowe(Konto()))) throw _com_error(kErrBODostawyRozniceKursowe);
}

bool MoznaZmieniac(CCoBilansOtwarcia& balance) {
  return !balance.GetFieldBool(L"bo_Zatwierdzony") && !balance.CzyRokZamkniety();
}

void ZablokujDoZmiany(CCoBilansOtwarcia& balance) {
  // A script enters the balance as the editor would, and so needs the user's right to enter it.
  com::Check(balance.CheckRight(balance.GetInstance(), kRightBOWprowadzanie, IBilansOtwarcia::kIid));
  if (balance.GetFieldBool(L"bo_Zatwierdzony")) throw _com_error(kErrBilansOtwarciaZatwierdzony);
  if (balance.CzyRokZamkniety()) throw _com_error(kErrYearClosed);
  if (balance.state() != ObjectState::kRead || balance.lock().IsLocked()) return;
  if (!com::Check(balance.CanEdit())) throw _com_error(kErrObjectLocked, balance.notice().text);
  com::Check(balance.LockItem());
}

void SprawdzKwote(base::Money amount, Dozwolone allowed) {
  const bool too_small =
      allowed == Dozwolone::kZeroIWiecej ? amount < base::Money() : amount <= base::Money();
  if (too_small || amount.Round(2, base::Rounding::kHalfAwayFromZero) != amount) {
    throw _com_error(E_INVALIDARG,
                     allowed == Dozwolone::kZeroIWiecej
                         ? L"Kwota musi być nieujemna i mieć najwyżej dwa miejsca po przecinku."
                         : L"Kwota musi być dodatnia i mieć najwyżej dwa miejsca po przecinku.");
  }
}

CString KryteriumTekstu(TextView column, TextView text) {
  return SqlText(L"%ls = '%ls'", column, SqlOkStringW(text));
}
