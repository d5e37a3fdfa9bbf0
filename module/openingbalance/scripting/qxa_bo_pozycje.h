#pragma once

#include "module/openingbalance/object/bilans_otwarcia.h"
#include "module/scripting/collections/item_owner.h"

class CQXABOPozycja;

// The positions of an opening balance as scripts see them: the balance's entries, one for each account, in
// the order in which they came. One entry gives one position object while scripts hold it.
class CQXABOPozycje : public _QXAImpl<QXA::BOPozycje, QXAItemOwner> {
 public:
  explicit CQXABOPozycje(CCoBilansOtwarcia* balance) : balance_(balance) {}

  HRESULT Disconnect() override;
  const com::MemberTable& Members() const override;

  // Counts from 1.
  com::Ptr<CQXABOPozycja> Item(LONG index);
  LONG Liczba() { return static_cast<LONG>(Bilans()->pozycje().size()); }

 private:
  com::Ptr<CCoBilansOtwarcia> Bilans() const;
  com::Ptr<CQXABOPozycja> ItemFor(LONG entry_id);
  com::Ptr<IDispatch> Dodaj(const Variant& account);
  com::Ptr<IDispatch> ElementWgKonta(const Variant& account);
  bool Istnieje(const Variant& key);

  com::Weak<CCoBilansOtwarcia> balance_;
};
