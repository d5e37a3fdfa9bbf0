#include "module/userobjects/windows/position_script.h"

#include "module/api/userobjects/errors.h"
#include "module/host/userfields/fo_definition.h"
#include "module/host/userfields/pola_wlasne.h"
#include "module/host/userfields/value_fit.h"
#include "module/userobjects/positions/position_rows.h"
#include "module/userobjects/windows/subtype_grid.h"
#include "platform/tessaran/errors.h"

CQXAObiektDefiniowalnyPozycja::CQXAObiektDefiniowalnyPozycja(CFactoryObjectSubtypeGrid& grid,
                                                             IFoObject& position, LONG row)
    : grid_(&grid), position_(&position), row_(row) {}

void CQXAObiektDefiniowalnyPozycja::Detach() {
  com::Ignore(Disconnect());
  grid_ = nullptr;
  position_ = nullptr;
}

HRESULT CQXAObiektDefiniowalnyPozycja::GetScriptObject(com::Ptr<IDispatch>* object) {
  if (!object) return E_POINTER;
  *object = static_cast<QXA::ObiektDefiniowalnyPozycja*>(this);
  return S_OK;
}

const com::MemberTable& CQXAObiektDefiniowalnyPozycja::Members() const {
  using Self = CQXAObiektDefiniowalnyPozycja;
  static const com::MemberTable table(
      IObjectImpl::Members(),
      {
          com::Get(L"Wartosc", &Self::GetWartosc),
          com::Put(L"Wartosc", &Self::PutWartosc),
          com::Get(L"PoleWlasne", &Self::GetPoleWlasne),
          com::Put(L"PoleWlasne", &Self::PutPoleWlasne),
          com::Method(L"Wyswietl", &Self::Wyswietl),
          com::Get(L"Klucz", &Self::GetKlucz),
          com::Get(L"IdObiektuNadrzednego", &Self::GetIdObiektuNadrzednego),
          com::Get(L"IdDefinicji", [](Self& self) { return self.grid().definition().id(); }),
          com::Get(L"NazwaDefinicji", [](Self& self) { return self.grid().definition().name(); }),
          com::Get(L"TabelaWartosci", [](Self& self) { return self.grid().definition().value_table(); }),
      });
  return table;
}

CFactoryObjectSubtypeGrid& CQXAObiektDefiniowalnyPozycja::grid() const {
  com::Require(grid_, CO_E_OBJNOTCONNECTED);
  return *grid_;
}

IFoObject& CQXAObiektDefiniowalnyPozycja::position() const {
  com::Require(position_, CO_E_OBJNOTCONNECTED);
  return *position_;
}

Variant CQXAObiektDefiniowalnyPozycja::GetWartosc(TextView name) const {
  const FoFieldPtr field = grid().definition().FindFieldByName(name);
  com::Require(field, kErrPositionFieldNotFound);
  Variant value;
  com::Check(field->ReadFromRecordset(&position(), &value));
  return value;
}

void CQXAObiektDefiniowalnyPozycja::PutWartosc(TextView name, const Variant& value) {
  if (const FoFieldPtr field = grid().definition().FindFieldByName(name)) RequireScriptMaySet(*field);
  grid().SetPositionValue(position(), row_, name, value);
}

// A position's own fields are those of the record whose grid it is in.
Variant CQXAObiektDefiniowalnyPozycja::GetPoleWlasne(TextView column) const {
  Variant value;
  com::Check(com::Demand<IFlgPolaWlasne>(&position())->GetValue(column, &value));
  return value;
}

void CQXAObiektDefiniowalnyPozycja::PutPoleWlasne(TextView column, const Variant& value) {
  com::Check(com::Demand<IFlgPolaWlasne>(&position())->SetValue(column, value));
}

void CQXAObiektDefiniowalnyPozycja::Wyswietl() { grid().RunForm(position()); }

LONG CQXAObiektDefiniowalnyPozycja::GetKlucz() const {
  const Variant key = PositionRow(&position())->GetValue(grid().definition().key_column());
  // A position that is not saved yet holds a key of its own below 1 until its record is saved.
  return key.vt() == VT_I4 && key.ToLong() > 0 ? key.ToLong() : 0;
}

LONG CQXAObiektDefiniowalnyPozycja::GetIdObiektuNadrzednego() const {
  com::Require(owner(), E_UNEXPECTED);
  com::Ptr<QXE::IObject> parent;
  com::Check(owner()->GetOwner(&parent));
  com::Require(parent, E_UNEXPECTED);
  Variant id;
  com::Check(parent->GetId(&id));
  return id.vt() == VT_I4 ? id.ToLong() : 0;
}
