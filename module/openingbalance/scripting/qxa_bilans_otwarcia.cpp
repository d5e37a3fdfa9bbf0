#include "module/openingbalance/scripting/qxa_bilans_otwarcia.h"

#include "module/openingbalance/scripting/position_view.h"
#include "module/openingbalance/scripting/qxa_bo_pozycja.h"
#include "module/openingbalance/scripting/qxa_bo_pozycje.h"
#include "platform/tessaran/errors.h"

HRESULT CQXABilansOtwarcia::SetOwner(QXE::IObject* owner) {
  return com::Guarded([&] {
    com::Check(_Tv2ObiektImpl::SetOwner(owner));
    if (owner && data()->state() == ObjectState::kNone) Otworz();
  });
}

void CQXABilansOtwarcia::Otworz() {
  const auto balance = data();
  const IFlgInstancePtr instance = GetInstance();
  const IFlgDataFactoryPtr factory = DataFactoryOf(instance);
  const Variant year(CurrentFiscalYear(instance));
  const HRESULT fetched = balance->Fetch(factory, year);
  if (fetched != kErrObjectNotFound) {
    com::Check(fetched);
    return;
  }
  com::Check(balance->New(factory, year));
  balance->ZapiszZmiane(kUtworzenieBO, balance->BiezacyUzytkownikICzas());
}

HRESULT CQXABilansOtwarcia::Disconnect() {
  return com::Guarded([this] {
    const com::Ptr<QXE::IObject> alive(this);
    if (const auto positions = positions_.Lock()) com::Check(positions->Disconnect());
    return _Tv2ObiektImpl::Disconnect();
  });
}

com::Ptr<CQXABOPozycje> CQXABilansOtwarcia::Pozycje() {
  if (auto positions = positions_.Lock()) return positions;
  const auto positions = com::Make<CQXABOPozycje>(data().get());
  com::Check(AttachChild(positions));
  positions_ = positions.get();
  return positions;
}

void CQXABilansOtwarcia::Usun(bool /*with_window*/) {
  const auto positions = Pozycje();
  while (positions->Liczba() > 0) positions->Item(1)->Usun();
}

const com::MemberTable& CQXABilansOtwarcia::Members() const {
  using Self = CQXABilansOtwarcia;
  static const com::MemberTable table(
      _Tv2ObiektImpl::Members(),
      {
          com::Get(L"Pozycje", [](Self& self) { return com::Demand<IDispatch>(self.Pozycje()); }),
          com::Get(L"MoznaEdytowac",
                   [](Self& self) { return MoznaZmieniac(*self.data()) && self.data()->CanEdit() == S_OK; }),
      });
  return table;
}
