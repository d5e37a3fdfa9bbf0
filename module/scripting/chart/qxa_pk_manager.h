#pragma once

#include "module/scripting/collections/object_manager.h"

// The chart of the current fiscal year as scripts see it: where they get accounts, collections and lists.
class CQXAPKManager : public _QXAImpl<QXA::PKManager, QXAObjectManager> {
 public:
  CQXAPKManager();

  // A new account that is not saved yet. Raises its failures.
  com::Ptr<IDispatch> DodajKonto(TextView number);

  const com::MemberTable& Members() const override;

 private:
  // A text is an account's number.
  Variant KeyToId(const Variant& key) override;
  com::Ptr<IDispatch> Konta(std::optional<CString> filter, std::optional<CString> order);
  com::Ptr<IDispatch> Lista();
};
