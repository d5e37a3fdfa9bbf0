#pragma once

#include "module/api/userobjects/user_objects.h"
#include "platform/com/member_table.h"

class CFactoryObjectSubtypeGrid;

// One position of a grid of positions as scripts see it while the grid asks them whether the position may
// be added or its form's changes kept:
//   Wartosc(name) rw   the value of a field of the position; a change is asked of the script host first,
//                      and the position's fields that name the field follow it
//   Klucz r            the position's key; 0 for a new one
//   IdDefinicji r      the id of the definition of positions
//   NazwaDefinicji r   its name
//   TabelaWartosci r   the table that keeps the positions
// The object is the grid's only for its question: a script may keep it, but afterwards every member fails
// with CO_E_OBJNOTCONNECTED.
class CQXAObiektDefiniowalnyPozycja final : public com::Dispatched<com::Implements<IFoScriptObject>> {
 public:
  // `row` is the position's row in the grid, from 1.
  CQXAObiektDefiniowalnyPozycja(CFactoryObjectSubtypeGrid& grid, IFoObject& position, LONG row);

  // Ends the object's tie to the grid and the position.
  void Detach();

  HRESULT GetScriptObject(com::Ptr<IDispatch>* object) override;
  const com::MemberTable& Members() const override;

 private:
  CFactoryObjectSubtypeGrid& grid() const;
  IFoObject& position() const;

  Variant GetWartosc(TextView name) const;
  void PutWartosc(TextView name, const Variant& value);
  LONG GetKlucz() const;

  CFactoryObjectSubtypeGrid* grid_;
  com::Ptr<IFoObject> position_;
  LONG row_;
};
