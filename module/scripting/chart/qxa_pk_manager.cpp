#include "module/scripting/chart/qxa_pk_manager.h"

#include "module/api/accounts/konto.h"
#include "module/api/class_ids.h"
#include "module/host/sql/ado_komenda.h"
#include "module/scripting/collections/object_set.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/sql.h"

CQXAPKManager::CQXAPKManager()
    : _QXAImpl(ManagedClass{.item_class = CLSID_QXAKonto, .id_column = L"ko_Id", .table = L"pk_Borvalin"}) {}

Variant CQXAPKManager::KeyToId(const Variant& key) {
  if (key.vt() != VT_BSTR) return QXAObjectManager::KeyToId(key);
  return CAdoKomenda(GetConnection())
      .Wykonaj(SqlText(L"SELECT ?=ko_Id FROM pk_Borvalin WHERE ko_IdRokuObrotowego = %ld AND ko_Nr = '%ls'",
                       CurrentFiscalYear(GetInstance()), SqlOkStringW(key.text())));
}

com::Ptr<IDispatch> CQXAPKManager::DodajKonto(TextView number) {
  const auto parameters = com::Create<IKontoParam>(CLSID_CoKontoParam);
  com::Check(parameters->put_NrKonta(number));
  com::Ptr<IDispatch> account;
  com::Check(CreateObject(parameters, &account));
  return account;
}

com::Ptr<IDispatch> CQXAPKManager::Konta(std::optional<CString> filter, std::optional<CString> order) {
  const auto accounts = com::Demand<QXE::IObjectContext>(CreateChild(CLSID_QXAKonta));
  com::Check(accounts->SetValue(QXAObjectSet::kFilter, filter.value_or(L"")));
  com::Check(accounts->SetValue(QXAObjectSet::kOrder, order.value_or(L"")));
  return com::Demand<QXA::Konta>(accounts);
}

com::Ptr<IDispatch> CQXAPKManager::Lista() {
  return com::Demand<QXA::KontaLista>(CreateChild(CLSID_QXAKontaLista));
}

const com::MemberTable& CQXAPKManager::Members() const {
  static const com::MemberTable table(QXAObjectManager::Members(),
                                      {
                                          com::Get(L"Konta", &CQXAPKManager::Konta),
                                          com::Get(L"Konto", &CQXAPKManager::LoadObject),
                                          com::Method(L"DodajKonto", &CQXAPKManager::DodajKonto),
                                          com::Get(L"Lista", &CQXAPKManager::Lista),
                                      });
  return table;
}
