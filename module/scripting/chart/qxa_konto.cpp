#include "module/scripting/chart/qxa_konto.h"

#include "module/api/chart_functions.h"
#include "module/api/class_ids.h"
#include "module/api/errors.h"
#include "module/api/scripting/services.h"
#include "module/host/sql/ado_komenda.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/sql.h"

namespace {

constexpr std::size_t kMaxTextLength = 255;
// Any other side is the credit side.
constexpr LONG kDebitSide = 1;

}  // namespace

com::Member CQXAKonto::GetColumn(TextView name, TextView column, VARTYPE type) {
  return com::Get(name, [=](CQXAKonto& self) { return self.ReadColumn(column, type); });
}

com::Member CQXAKonto::GetNullable(TextView name, TextView column) {
  return com::Get(name, [=](CQXAKonto& self) { return self.data()->GetFieldValue(column); });
}

com::Member CQXAKonto::PutText(TextView name, TextView column) {
  return com::Put(name, [=](CQXAKonto& self, TextView text) {
    if (text.size() > kMaxTextLength) throw _com_error(E_INVALIDARG, L"Tekst ma ponad 255 znaków.");
    self.WriteColumn(column, text);
  });
}

void CQXAKonto::Usun(bool with_window) {
  com::Check(RokZamkniety(data()->GetConnection(), data()->year_id()));
  _Tv2ObiektImpl::Usun(with_window);
}

void CQXAKonto::PutIdStawkiVAT(const Variant& value) {
  if (value.IsNull()) return WriteColumn(L"ko_IdStawkiVAT", value);
  const LONG id = value.ToLong();
  const Variant count =
      CAdoKomenda(GetConnection())
          .Wykonaj(SqlText(L"SELECT ?=COUNT( * ) FROM sl_StawkaVAT WHERE vat_Id = %ld", id));
  if (count.LongOr(0) == 0) throw _com_error(E_INVALIDARG, L"Nie ma takiej stawki VAT.");
  com::Check(data()->PutIdStawkiVAT(id));
  NoteChange();
}

void CQXAKonto::PutIdKategorii(const Variant& value) {
  SprawdzEdycje();
  const LONG id = value.LongOr(kNoId);
  if (id == kNoId) return data()->SetField(L"ko_IdKategorii", Variant::Null());
  const CString query = SqlText(
      L"SELECT ? = CASE WHEN EXISTS (SELECT kpd_Id FROM sl_KategoriaPozycjiDekretu WHERE kpd_Id = %ld) "
      L"THEN 1 ELSE 0 END",
      id);
  com::Require(CAdoKomenda(data()->GetConnection()).Wykonaj(query).ToBool(), kErrUnknownCategory);
  data()->SetField(L"ko_IdKategorii", id);
}

namespace {

// A component that is made but lacks the interface counts as none.
com::Ptr<IAccountBalances> BalanceComponent() {
  void* object = nullptr;
  const HRESULT made = CoCreateInstance(CLSID_AccountBalances, nullptr, IAccountBalances::kIid, &object);
  com::Check(made == E_NOINTERFACE ? E_POINTER : made);
  return com::Ptr<IAccountBalances>::Adopt(object);
}

}  // namespace

template <class Query>
base::Money CQXAKonto::AskBalances(LONG side, Query query) {
  const CString number = ReadColumn(L"ko_Nr", VT_BSTR).text();
  const LONG year_id = ReadColumn(L"ko_IdRokuObrotowego", VT_I4).ToLong();
  base::Money debit;
  base::Money credit;
  com::Check(query(*BalanceComponent(), year_id, number, &debit, &credit));
  return side == kDebitSide ? debit : credit;
}

base::Money CQXAKonto::Saldo(LONG side, Currency currency) {
  return AskBalances(side, [&](IAccountBalances& balances, LONG year_id, TextView number, auto... amounts) {
    const CString in = currency.value_or(L"");
    return in.empty() ? balances.GetBalance(GetInstance(), year_id, number, amounts...)
                      : balances.GetBalanceIn(GetInstance(), year_id, number, in, amounts...);
  });
}

base::Money CQXAKonto::Obroty(LONG side, base::DateTime from, base::DateTime to, Currency currency) {
  return AskBalances(side, [&](IAccountBalances& balances, LONG year_id, TextView number, auto... amounts) {
    return balances.GetTurnover(GetInstance(), year_id, from, to, number, currency.value_or(L""), amounts...);
  });
}

base::Money CQXAKonto::SaldoNaDzien(LONG side, base::DateTime date, Currency currency) {
  return AskBalances(side, [&](IAccountBalances& balances, LONG year_id, TextView number, auto... amounts) {
    const CString in = currency.value_or(L"");
    return in.empty() ? balances.GetBalanceAt(GetInstance(), year_id, date, number, amounts...)
                      : balances.GetBalanceAtIn(GetInstance(), year_id, date, number, in, amounts...);
  });
}

const com::MemberTable& CQXAKonto::Members() const {
  using Self = CQXAKonto;
  static const com::MemberTable table(
      _Tv2ObiektImpl::Members(),
      {
          GetColumn(L"IdRokuObrotowego", L"ko_IdRokuObrotowego", VT_I4),
          GetColumn(L"Numer", L"ko_Nr", VT_BSTR),
          GetColumn(L"Nazwa", L"ko_Nazwa", VT_BSTR),
          PutText(L"Nazwa", L"ko_Nazwa"),
          GetColumn(L"NazwaObca1", L"ko_NazwaObca1", VT_BSTR),
          PutText(L"NazwaObca1", L"ko_NazwaObca1"),
          GetColumn(L"NazwaObca2", L"ko_NazwaObca2", VT_BSTR),
          PutText(L"NazwaObca2", L"ko_NazwaObca2"),
          GetColumn(L"Opis", L"ko_Opis", VT_BSTR),
          PutText(L"Opis", L"ko_Opis"),
          GetColumn(L"Poziom", L"ko_Poziom", VT_I4),
          GetColumn(L"JestLisciem", L"ko_JestLisciem", VT_BOOL),
          com::Get(L"Typ", [](Self& self) { return self.data()->GetTypKonta(); }),
          com::Put(L"Typ",
                   [](Self& self, LONG kind) {
                     com::Check(self.data()->PutTypKonta(kind));
                     self.NoteChange();
                   }),
          GetColumn(L"Rozrachunkowe", L"ko_Rozrachunkowe", VT_BOOL),
          GetColumn(L"Powiazane", L"ko_Powiazane", VT_BOOL),
          GetColumn(L"Kartotekowe", L"ko_Kartotekowe", VT_BOOL),
          GetNullable(L"IdKartoteki", L"ko_IdKartoteki"),
          GetNullable(L"IdElementuKartoteki", L"ko_IdElementuKartoteki"),
          GetNullable(L"IdStawkiVAT", L"ko_IdStawkiVAT"),
          com::Put(L"IdStawkiVAT", &Self::PutIdStawkiVAT),
          com::Method(L"Saldo", &Self::Saldo),
          com::Method(L"Obroty", &Self::Obroty),
          com::Method(L"SaldoNaDzien", &Self::SaldoNaDzien),
          com::Get(L"PoleWlasne", [](Self& self, TextView column,
                                     Variant* value) { return self.data()->GetValue(column, value); }),
          com::Put(L"PoleWlasne",
                   [](Self& self, TextView column, const Variant& value) {
                     self.SprawdzEdycje();
                     return self.data()->SetValue(column, value);
                   }),
          GetNullable(L"IdKategorii", L"ko_IdKategorii"),
          com::Put(L"IdKategorii", &Self::PutIdKategorii),
          com::Get(L"KategoriaWymagana",
                   [](Self& self) { return self.data()->GetFieldBool(L"ko_KategoriaWymagana"); }),
          com::Put(L"KategoriaWymagana",
                   [](Self& self, bool required) {
                     self.SprawdzEdycje();
                     self.data()->SetField(L"ko_KategoriaWymagana", required);
                   }),
          com::Get(L"ObiektWlasny", [](Self& self, const Variant& key,
                                       Variant* value) { return self.data()->GetFoFieldValue(key, value); }),
      });
  return table;
}
