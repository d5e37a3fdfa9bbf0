#pragma once

#include "module/host/scripts/object_script.h"
#include "module/openingbalance/object/bilans_otwarcia.h"

class CQXABOPozycje;

// An opening balance as scripts see it. Made by its own class, it brings its balance to the program's
// current fiscal year when it is given its owner: the year's stored balance, or a new one that the first
// save stores. Approving, correcting and carrying over go through IBilansOtwarcia, not through scripts.
class CQXABilansOtwarcia : public _Tv2ObiektImpl<QXA::BilansOtwarcia, CCoBilansOtwarcia> {
 public:
  HRESULT SetOwner(QXE::IObject* owner) override;
  // Disconnects the positions first.
  HRESULT Disconnect() override;
  const com::MemberTable& Members() const override;

 protected:
  explicit CQXABilansOtwarcia(CCoBilansOtwarcia* balance) : _Tv2ObiektImpl(balance) {}

 private:
  void Otworz();
  com::Ptr<CQXABOPozycje> Pozycje();
  // Removes every position; the balance itself stays.
  void Usun(bool with_window) override;

  com::Weak<CQXABOPozycje> positions_;
};
