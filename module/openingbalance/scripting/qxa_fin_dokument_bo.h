#pragma once

#include <cstdint>

#include "module/host/scripts/object_impl.h"
#include "module/openingbalance/scripting/position_view.h"

// One settlement document of a position's side as scripts see it: a row of the companion component's
// documents, found by its bookmark. Every change is written at once and told to the component, and the
// position's side amount follows the document's value in PLN.
class CQXAFinDokumentBO : public _QXAImpl<QXA::FinDokument> {
 public:
  // `bookmark` is that of the row in the component's own recordset.
  CQXAFinDokumentBO(PozycjaBilansu position, LONG side, Variant bookmark);

  // The bookmark.
  HRESULT GetId(Variant* id) override { return com::Store(id, bookmark_); }
  const com::MemberTable& Members() const override;

  // Removes the document from the balance, and the item from its collection.
  void Usun();

 private:
  enum class Odczyt { kSurowy, kTekst, kLiczba, kScislaLiczba, kLogiczny, kData, kKwota };
  // The document types that a member applies to, as bits; 0 for all.
  using Typy = std::uint64_t;

  static com::Member Pole(TextView name, TextView column, Odczyt kind, Typy types = 0);
  static constexpr Typy TypyDokumentow(std::initializer_list<int> types) {
    Typy bits = 0;
    for (const int type : types) bits |= Typy{1} << type;
    return bits;
  }

  _RecordsetPtr Rows();
  Variant Read(TextView column);
  Variant Read(TextView column, Odczyt kind);
  LONG Typ();
  // E_NOTIMPL for a document of another type.
  void SprawdzTyp(Typy types);
  bool MaWartoscPierwotna() { return Typ() == 39 || Typ() == 40; }
  LONG Id() { return Read(L"nzf_Id").ToLong(); }

  // Asks the component, locks the balance, writes and tells the component.
  template <class Write>
  void Zmien(Write write);
  void UstawKurs(base::Money rate);
  void UstawWartoscWaluta(base::Money amount);
  void UstawWalute(TextView symbol);
  void UstawKategorie(const Variant& category);
  void UstawTekst(TextView column, TextView text, Typy types);

  struct Migawka {
    Variant wartosc;
    Variant kurs;
    Variant jednostki;
    // Whether the document lowers its side's sum, which a change of its value does not alter.
    bool pomniejsza;
  };
  Migawka ZrobMigawke();
  // After the document's value has moved from what `before` holds; a removed document counts nothing.
  void UaktualnijPozycje(const Migawka& before, bool removed);

  PozycjaBilansu position_;
  LONG side_;
  Variant bookmark_;
  _RecordsetPtr rows_;
};

// The document's value in PLN: its balance value at its rate for its number of units, to the grosz.
// E_UNEXPECTED for values that are not a currency, a currency and a number.
base::Money WartoscDokumentuWPln(const Variant& value, const Variant& rate, const Variant& units);

// Sets the position's side to what `amount` gives from its present amount. When that fails, the side takes
// the sum that the companion component counts for it.
void UstawStroneRozrachunkow(const PozycjaBilansu& position, LONG side,
                             const std::function<base::Money(base::Money)>& amount);
