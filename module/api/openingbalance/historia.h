#pragma once

#include <boost/shared_ptr.hpp>
#include <optional>

#include "platform/ado/ado.h"

// How the opening balance's history and correction code reads positions with their settlement documents:
// the rows of the balance's settlement query, one for each position and document that it stands behind, and
// one with NULL nzf_ columns for a position without any. These are plain interfaces of the module, without
// reference counts; their members raise their failures.
namespace BO {

// One settlement document: the nzf_ columns of the recordset's current row, read anew at each call.
class IRozrachunek {
 public:
  virtual ~IRozrachunek() = default;

  virtual LONG Id() const = 0;
  virtual base::Money Wartosc() const = 0;
  virtual base::DateTime Data() const = 0;
  // Null when it has none.
  virtual Variant TerminPlatnosci() const = 0;
  virtual LONG Typ() const = 0;
  virtual CString IdWaluty() const = 0;
  virtual bool Korekta() const = 0;
  virtual CString NumerPelny() const = 0;
  virtual Variant IdKategorii() const = 0;
  // Empty when it has none.
  virtual CString Transakcja() const = 0;
  virtual bool MetodaKasowa() const = 0;
};

// The settlement documents of one position, as a cursor over a recordset that each member is given.
class IRozrachunkiKonta {
 public:
  virtual ~IRozrachunkiKonta() = default;

  virtual bool Koniec(_Recordset* rs) const = 0;
  virtual void Nastepny(_Recordset* rs) const = 0;
  virtual boost::shared_ptr<IRozrachunek> Biezacy(_Recordset* rs) const = 0;
  // Narrows the recordset's filter to that document, and answers whether it is there. The filter stays.
  virtual bool Zawiera(_Recordset* rs, const IRozrachunek& document) const = 0;
};

// One position over the current row of its recordset.
class IZapisInfo {
 public:
  virtual ~IZapisInfo() = default;

  // kStronaMa when dko_KwotaMa holds an amount, else kStronaWn.
  virtual LONG Strona() const = 0;
  virtual CString Konto() const = 0;
  // The amount of its side; nothing when it is NULL.
  virtual std::optional<base::Money> Kwota() const = 0;
  // Whether the row names a settlement document.
  virtual bool MaRozrachunek() const = 0;
  // A clone of the recordset filtered to the rows of the same account and side, on its first row: the
  // position's settlement documents.
  virtual _RecordsetPtr ZapisyKonta() const = 0;
  virtual const IRozrachunkiKonta& Rozrachunki() const = 0;
};

// What the history windows and the correction read of a balance. Recordsets are the caller's own.
class IHistBO {
 public:
  virtual ~IHistBO() = default;

  // The change log: "Ident", "Typ", "Modyfikowal" (the user's name), "DataModyfikacji", "Hid".
  virtual _RecordsetPtr PodajHistorie() = 0;
  // The details of one change: "Ident", "Konto", "Strona", "Typ", "StanPrzed", "StanPo".
  virtual _RecordsetPtr PodajSzczegolyZmiany(const Variant& change_id) = 0;

  // How `first` differs from `second`, which is the same account and side.
  enum class Roznica { kBrak = 0, kKwotaWn = 2, kKwotaMa = 3, kRozrachunki = 4 };
  virtual Roznica PorownajZapisy(const IZapisInfo& first, const IZapisInfo& second) = 0;
  // Filters `rs` to the entry's account and side, and answers whether a row is left. The filter stays.
  virtual bool IstniejePozycja(const IZapisInfo& entry, _Recordset* rs) = 0;
  // Moves `rs` past the rows of the entry's position; at least one row.
  virtual void PominZapisyPozycji(_Recordset* rs, const IZapisInfo& entry) = 0;
  // Deletes the rows of the entry's position from `rs`, whose own filter stays.
  virtual void UsunZapisyPozycji(_Recordset* rs, const IZapisInfo& entry) = 0;
};

}  // namespace BO
