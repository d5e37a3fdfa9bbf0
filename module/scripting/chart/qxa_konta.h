#pragma once

#include "module/scripting/collections/object_set.h"

// The accounts of the current fiscal year that pass a script's filter. Its owner is the chart's manager.
class CQXAKonta : public _QXAImpl<QXA::Konta, QXAObjectSet> {
 public:
  const com::MemberTable& Members() const override;

 private:
  CString GetSql(TextView condition, TextView order) override;
  Variant DodajKonto(TextView number);
  com::Ptr<IDispatch> Lista();
};
