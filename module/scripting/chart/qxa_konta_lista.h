#pragma once

#include "module/api/accounts/konto_lookup.h"
#include "module/host/scripts/object_impl.h"

// Lets a script ask the user to pick accounts. Its owner is the chart's manager or one of its collections.
class CQXAKontaLista : public com::Extends<_QXAImpl<QXA::KontaLista>, QXE::IObjectContext> {
 public:
  // The one context value, whatever the index: when it is a text, an SQL condition on the accounts offered.
  HRESULT GetValue(LONG index, Variant* value) override;
  HRESULT SetValue(LONG index, const Variant& value) override;
  const com::MemberTable& Members() const override;

 private:
  // False when the user gives up.
  bool Wybierz();
  com::Ptr<IKontoLookup> PrepareLookup();
  com::Ptr<QXA::Iterator> Wiersze();
  com::Ptr<QXA::Iterator> Konta();

  _RecordsetPtr selection_;
  Variant extra_condition_;
  LONG type_filter_ = kAccountFilterAll;
  LONG level_filter_ = kAccountFilterAll;
  LONG registry_filter_ = kRegistryAccountsShown;
};
