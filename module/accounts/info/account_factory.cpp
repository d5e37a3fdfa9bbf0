#include "module/accounts/info/account_factory.h"

#include <boost/make_shared.hpp>

#include "module/api/accounts/konto.h"
#include "module/api/class_ids.h"
#include "module/host/object/data_sets.h"
#include "module/host/object/flg_object.h"
#include "platform/base/format.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/errors.h"

namespace {

com::Ptr<IFlgItem> CreateAccount(bool own_transaction) {
  const auto item = com::Create<IFlgItem>(CLSID_CoKonto);
  com::Check(item->SetUseTransaction(own_transaction));
  return item;
}

// Empty when `open` raises.
template <class Open>
IUstawKontoInfoPtr SetterAfter(IFlgItem* item, Open open) {
  IUstawKontoInfoPtr setter;
  const HRESULT hr = com::Guarded([&] {
    open();
    setter = boost::make_shared<CUstawKontoInfo>(item, Obiekt_PodajRecordset(item));
  });
  if (FAILED(hr) && !com::PeekErrorInfo(hr)) com::SetErrorInfo({.code = hr});
  return setter;
}

}  // namespace

void ValidateUnattended(IFlgItem* account) {
  const HRESULT hr = account->Validate();
  if (hr == kErrRequiredOwnFieldEmpty) {
    // The usual text would send the user to the own fields of whatever they are saving.
    throw _com_error(hr,
                     base::Format(L"Nie można zapisać konta %ls, bo ma puste wymagane pole własne. Konta "
                                  L"zakładane automatycznie dostają tylko domyślne wartości pól własnych.",
                                  Obiekt_PodajRecordset(account)->GetValue(L"ko_Nr").ToText()));
  }
  com::Check(hr);
}

IUstawKontoInfoPtr CPKFactoryImpl_DataFactoryTyped::PobierzKontoDoZmiany(LONG account_id) {
  const auto item = CreateAccount(false);
  return SetterAfter(item, [&] {
    com::Require(account_id >= 1, E_INVALIDARG);
    com::Check(item->Fetch(factory_, account_id));
    // The link lets the account go before its transaction ends: one that the transaction has made, as a
    // year's copy makes the accounts that it links, needs no lock row.
    auto* const object = dynamic_cast<CComFlgObject*>(item.get());
    com::Check(object ? object->LockForOperation() : item->LockItem());
  });
}

HRESULT CPKFactoryImpl_DataFactoryTyped::ZapiszKonto(IUstawKontoInfo* account, bool unlock) {
  if (!account) return E_INVALIDARG;
  return com::Guarded([&] {
    const auto item = com::Query<IFlgItem>(account->GetSaveCtx());
    com::Require(item, E_FAIL);
    ValidateUnattended(item);
    com::Check(item->Update());
    if (unlock) com::Check(item->UnlockItem());
  });
}

IUstawKontoInfoPtr CPKFactoryImpl_DataFactoryTyped::NoweKontoAnalityczne(LONG year_id,
                                                                         TextView parent_number) {
  const auto item = CreateAccount(false);
  com::Check(com::Demand<IKonto>(item)->put_IdRokuObrotowego(year_id));
  const auto parameters = com::Create<IKontoParam>(CLSID_CoKontoParam);
  com::Check(parameters->put_Parent(parent_number));
  com::Check(parameters->put_Typ(kNewOnNextLevel));
  com::Check(parameters->put_SprawdzajKartotekowe(false));
  return SetterAfter(item, [&] { com::Check(item->New(factory_, parameters)); });
}

HRESULT CPKFactoryImpl_DataFactoryTyped::UsunKonto(LONG account_id, bool own_transaction) {
  return Delete(account_id, own_transaction, false);
}

HRESULT CPKFactoryImpl_DataFactoryTyped::UsunKontoZAnalitykami(LONG account_id, bool own_transaction) {
  return Delete(account_id, own_transaction, true);
}

HRESULT CPKFactoryImpl_DataFactoryTyped::Delete(LONG account_id, bool own_transaction,
                                                bool with_registry_accounts) {
  return com::Guarded([&] {
    const auto item = CreateAccount(own_transaction);
    com::Check(item->Fetch(factory_, account_id));
    if (with_registry_accounts) com::Check(com::Demand<IKonto>(item)->UsuwanieAnalityk());
    com::Check(item->CanDelete());
    com::Check(item->LockItem());
    com::Check(item->Delete(factory_, account_id));
  });
}
