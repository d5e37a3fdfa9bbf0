#pragma once

#include <optional>

#include "module/openingbalance/scripting/position_view.h"
#include "module/scripting/collections/collection.h"

class CQXABODostawa;

// The currency batches of a position, in the order of bor_LP: the rows of the balance's batches that belong
// to the position's debit row. It filters a clone of its own, so the balance's recordset keeps its filter.
class CQXABODostawy : public _QXAImpl<QXA::BODostawy, _KolekcjaImpl> {
 public:
  explicit CQXABODostawy(PozycjaBilansu position) : position_(std::move(position)) {}

  com::Ptr<IDispatch> Element(LONG index) override;
  _RecordsetPtr GetRecordset() override;
  const com::MemberTable& Members() const override;

  // Deletes every batch, from the first.
  void UsunWszystkie();

 private:
  com::Ptr<IDispatch> Dodaj();
  com::Ptr<CQXABODostawa> Item(LONG index);
  // The units in which the rate of the position's currency is quoted; raises the component's failure.
  LONG LiczbaJednostek();

  PozycjaBilansu position_;
  _RecordsetPtr rows_;
  std::optional<LONG> units_;
};
