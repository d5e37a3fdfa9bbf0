#include "module/userobjects/windows/position_script.h"

#include "module/host/userfields/fo_definition.h"
#include "module/userobjects/positions/position_rows.h"
#include "module/userobjects/windows/subtype_grid.h"
#include "platform/tessaran/errors.h"

CQXAObiektDefiniowalnyPozycja::CQXAObiektDefiniowalnyPozycja(CFactoryObjectSubtypeGrid& grid,
                                                             IFoObject& position, LONG row)
    : grid_(&grid), position_(&position), row_(row) {}

void CQXAObiektDefiniowalnyPozycja::Detach() {
  grid_ = nullptr;
  position_ = nullptr;
}

HRESULT CQXAObiektDefiniowalnyPozycja::GetScriptObject(com::Ptr<IDispatch>* object) {
  if (!object) return E_POINTER;
  *object = static_cast<IDispatch*>(this);
  return S_OK;
}

const com::MemberTable& CQXAObiektDefiniowalnyPozycja::Members() const {
  using Self = CQXAObiektDefiniowalnyPozycja;
  static const com::MemberTable table{
      com::Get(L"Wartosc", &Self::GetWartosc),
      com::Put(L"Wartosc", &Self::PutWartosc),
      com::Get(L"Klucz", &Self::GetKlucz),
      com::Get(L"IdDefinicji", [](Self& self) { return self.grid().definition().id(); }),
      com::Get(L"NazwaDefinicji", [](Self& self) { return self.grid().definition().name(); }),
      com::Get(L"TabelaWartosci", [](Self& self) { return self.grid().definition().value_table(); }),
  };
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
  com::Require(field, kErrUserFieldNotFound);
  Variant value;
  com::Check(field->ReadFromRecordset(&position(), &value));
  return value;
}

void CQXAObiektDefiniowalnyPozycja::PutWartosc(TextView name, const Variant& value) {
  grid().SetPositionValue(position(), row_, name, value);
}

LONG CQXAObiektDefiniowalnyPozycja::GetKlucz() const {
  const Variant key = PositionRow(&position())->GetValue(grid().definition().key_column());
  return key.vt() == VT_I4 ? key.ToLong() : 0;
}
