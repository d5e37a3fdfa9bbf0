#pragma once

#include <array>

#include "module/host/userfields/fo_field.h"

// The columns of fo_Pole that set up a field.
enum class FoFieldColumn {
  kId,
  kNazwa,
  kNazwaOkno,
  kNazwaGrid,
  kWymagane,
  kUnikalne,
  kWidocznoscZakladka,
  kWidocznoscModul,
  kSzeroka,
  kWiersze,
  kRozmiar,
  kWidocznoscParametr,
  kTylkoDoOdczytu,
  kWyliczanieSql,
  kWyliczanieSqlZdarzenie,
  kTekst,
  kSql,
  kWarunekSql,
  kSlownikId,
  kPozycjaIdent,
  kLinkJakoPrzycisk,
  kGridCfg,
  kPodsumowanie,
  kKolumna,
  kKolumnaParametr,
  kCount
};

// Where the columns of fo_Pole stand in a recordset, found once for all the rows that a load walks.
class FoFieldRowColumns {
 public:
  explicit FoFieldRowColumns(_Recordset& rows);

  // -1 for a column that the recordset lacks.
  LONG place(FoFieldColumn column) const { return places_[static_cast<size_t>(column)]; }
  bool complete() const;

 private:
  std::array<LONG, static_cast<size_t>(FoFieldColumn::kCount)> places_;
};

// The values of a row of fo_Pole, in the order of FoFieldColumn.
using FoFieldValues = std::array<Variant, static_cast<size_t>(FoFieldColumn::kCount)>;

// The current row of fo_Pole read through the places of its columns, or values kept of such a row.
class FoFieldRow {
 public:
  FoFieldRow(_Recordset& row, const FoFieldRowColumns& columns) : row_(&row), columns_(&columns) {}
  explicit FoFieldRow(const FoFieldValues& values) : values_(&values) {}

  // E_POINTER for kept values.
  _Recordset& recordset() const;
  // A column that the recordset lacks raises as a look-up by its name does.
  Variant Get(FoFieldColumn column) const;
  // The same without a copy of kept values: a value read from the recordset is kept in `read`, which the
  // answer may be until `read` changes.
  const Variant& Peek(FoFieldColumn column, Variant& read) const;

 private:
  _Recordset* row_ = nullptr;
  const FoFieldRowColumns* columns_ = nullptr;
  const FoFieldValues* values_ = nullptr;
};

// Every column of the current row; the recordset must have them all.
FoFieldValues ReadFieldValues(_Recordset& row, const FoFieldRowColumns& columns);

// How a row of fo_Pole sets up its field. Flags are true only for true; texts that are NULL leave the field
// as it was made, except the names, whose NULL fails the load. Raises.
void ApplyFieldRow(IFactoryObjectField& field, const FoFieldRow& row);
// The same for a field that the row has set up before as `prototype`: what every field takes from the row is
// shared with it, and only the columns of the field's kind are applied.
void ApplyFieldRowLike(IFactoryObjectField& field, const IFactoryObjectField& prototype,
                       const FoFieldRow& row);

// A text that must be there: NULL raises DISP_E_TYPEMISMATCH.
CString ReadFieldRowText(_Recordset& row, TextView column);
