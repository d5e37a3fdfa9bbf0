#pragma once

#include "module/accounts/konto/konto.h"
#include "module/host/scripts/object_script.h"

// An account as scripts see it.
class CQXAKonto : public _Tv2ObiektImpl<QXA::Konto, CCoKonto> {
 public:
  const com::MemberTable& Members() const override;

 protected:
  explicit CQXAKonto(CCoKonto* account) : _Tv2ObiektImpl(account) {}

 private:
  using Currency = std::optional<CString>;

  // The members that read a column of that type, read one as it stands, and write a text.
  static com::Member GetColumn(TextView name, TextView column, VARTYPE type);
  static com::Member GetNullable(TextView name, TextView column);
  static com::Member PutText(TextView name, TextView column);

  void Usun(bool with_window) override;
  void PutIdStawkiVAT(const Variant& value);
  void PutIdKategorii(const Variant& value);

  base::Money Saldo(LONG side, Currency currency);
  base::Money Obroty(LONG side, base::DateTime from, base::DateTime to, Currency currency);
  base::Money SaldoNaDzien(LONG side, base::DateTime date, Currency currency);
  template <class Query>
  base::Money AskBalances(LONG side, Query query);
};
