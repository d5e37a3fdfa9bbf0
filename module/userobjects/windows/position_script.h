#pragma once

#include "module/api/scripting/dispinterfaces.h"
#include "module/api/userobjects/user_objects.h"
#include "module/host/scripts/object_impl.h"

class CFactoryObjectSubtypeGrid;

// One position of a grid of positions as scripts see it while the grid asks them whether the position may
// be added or its form's changes kept. Besides the members of every script object:
//   Wartosc(name) rw     the value of a field of the position; a change is asked of the script host first,
//                        and the position's fields that name the field follow it
//   PoleWlasne(column) rw  an own field of the record that the position belongs to
//   Wyswietl             shows the position's form
//   Klucz r              the position's key; 0 for a new one
//   IdObiektuNadrzednego r  the id of the parent's parent; E_UNEXPECTED for an object without a parent, which
//                        the grid's objects are
//   IdDefinicji r        the id of the definition of positions
//   NazwaDefinicji r     its name
//   TabelaWartosci r     the table that keeps the positions
// The object is the grid's only for its question: a script may keep it, but afterwards every member fails
// with CO_E_OBJNOTCONNECTED.
class CQXAObiektDefiniowalnyPozycja final
    : public _QXAImpl<QXA::ObiektDefiniowalnyPozycja, com::Extends<IObjectImpl, IFoScriptObject>> {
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
  Variant GetPoleWlasne(TextView column) const;
  void PutPoleWlasne(TextView column, const Variant& value);
  void Wyswietl();
  LONG GetKlucz() const;
  LONG GetIdObiektuNadrzednego() const;

  CFactoryObjectSubtypeGrid* grid_;
  com::Ptr<IFoObject> position_;
  LONG row_;
};
