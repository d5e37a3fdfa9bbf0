#include "module/scripting/chart/qxa_konta.h"

#include "module/api/class_ids.h"
#include "module/scripting/collections/sql_fragments.h"
#include "platform/tessaran/sql.h"

CString CQXAKonta::GetSql(TextView condition, TextView order) {
  return SqlText(L"SELECT ko_Id AS #id, * FROM pk_Borvalin WHERE ko_IdRokuObrotowego = %ld %ls %ls",
                 CurrentFiscalYear(GetInstance()), condition, order);
}

Variant CQXAKonta::DodajKonto(TextView number) {
  return com::Call(com::Query<QXA::PKManager>(owner()), L"DodajKonto", {number});
}

// The look-up of the list puts the filter into its own query, whether or not the collection was opened.
com::Ptr<IDispatch> CQXAKonta::Lista() {
  if (!filter().empty()) RequireCondition(filter());
  const auto list = com::Demand<QXE::IObjectContext>(CreateChild(CLSID_QXAKontaLista));
  com::Check(list->SetValue(kFilter, filter()));
  return com::Demand<QXA::KontaLista>(list);
}

const com::MemberTable& CQXAKonta::Members() const {
  static const com::MemberTable table(QXAObjectSet::Members(),
                                      {
                                          // A number would lose its leading zeros.
                                          com::Method(L"Dodaj",
                                                      [](CQXAKonta& self, const Variant& number) {
                                                        com::Require(number.vt() == VT_BSTR, E_INVALIDARG);
                                                        return self.DodajKonto(number.text());
                                                      }),
                                          com::Method(L"DodajKonto", &CQXAKonta::DodajKonto),
                                          com::Get(L"Konto", &CQXAKonta::ElementWgKlucza),
                                          com::Get(L"Lista", &CQXAKonta::Lista),
                                      });
  return table;
}
