#pragma once

#include <array>
#include <optional>

#include "module/openingbalance/object/bilans_otwarcia.h"
#include "platform/tessaran/windows/cells/cell_table.h"

// The columns of the opening balance's grid by their ids; 5 and 7 are not used.
enum KolumnaBO : LONG {
  kKolumnaId = 1,
  kKolumnaKonto = 2,
  kKolumnaNazwa = 3,
  kKolumnaRozrachunkowe = 4,
  kKolumnaKwotaWn = 6,
  kKolumnaKwotaMa = 8,
  kKolumnaWaluta = 9,
};

// What the grid is doing with its current cell.
enum class TrybEdycjiBO {
  kPrzegladanie = 0,
  // An amount is being typed into an account's row.
  kEdycja = 1,
  // An account number is being typed into the row below the accounts.
  kDopisywanie = 2,
};

// What the grid asks of the window around it.
class BOEditGridHost {
 public:
  virtual ~BOEditGridHost() = default;
  // Rows came or went.
  virtual void PokazWiersze() = 0;
  // Values, the footer or the current cell changed.
  virtual void PokazKomorki() = 0;
  // The balance was changed: the window counts as modified.
  virtual void ZglosZmiane() = 0;
  // The owner of messages and of the windows that the grid opens.
  virtual CWnd* Okno() = 0;
  // Where long work shows how far it has come; null where nothing can show it.
  virtual com::Ptr<IFlgProgress> Postep() = 0;
};

// The rules of the opening balance's grid, without a screen: the rows of the editor's recordset of
// per-account totals, one row per account and, below them, the row in which a new account is typed. An
// existing row takes amounts, the new row only an account number. Every accepted amount goes at once into
// the balance object as a position; the grid only keeps its rows in step. Keys, typed text and clicks
// arrive through cells::Input, and the display reads cells::Source.
//
// Rows count from 0; the row after the last account's is the new row. Hooks that ask the user go through
// the message boxes and may change rows, so the grid reads its current cell again after each of them.
class CBOEditGrid : public cells::Source, public cells::Input {
 public:
  explicit CBOEditGrid(CCoBilansOtwarcia& balance);

  void SetHost(BOEditGridHost* host) { host_ = host; }
  // The rows; the grid edits them in place. The cursor goes to the first account's number.
  void Zaladuj(_Recordset* accounts);
  _Recordset* Recordset() const { return accounts_; }
  void OnSetReadOnly(bool read_only) { read_only_ = read_only; }
  bool IsReadOnly() const { return read_only_; }

  LONG PodajWierszDopisywania() const;
  // The id of a display column, and back.
  static LONG IdKolumny(int column);
  static int KolumnaZId(LONG id);
  LONG BiezacaKolumna() const { return IdKolumny(current_.column); }
  int BiezacyWiersz() const { return current_.row; }
  TrybEdycjiBO Tryb() const;
  void UstawBiezacaKomorke(int row, LONG column_id);
  // The value of a column of a row by its name; Empty for the new row.
  Variant Wartosc(int row, TextView field) const;
  bool JestKontemRozrachunkowym(int row) const;
  base::Money SumaWn() const { return sum_wn_; }
  base::Money SumaMa() const { return sum_ma_; }
  const CString& RoznicaBilansowa() const { return difference_; }

  // cells::Source
  int RowCount() const override { return PodajWierszDopisywania() + 1; }
  int ColumnCount() const override;
  CString Header(int column) const override;
  int Width(int column) const override;
  cells::Cell CellAt(int row, int column) const override;
  cells::Cell Footer(int column) const override;
  cells::Position Current() const override { return current_; }
  std::optional<CString> Pending() const override { return pending_; }

  // cells::Input
  bool OnKey(const ui::Key& key) override { return ProcessKeys(key); }
  void OnText(TextView text) override;
  void OnClick(cells::Position cell) override;
  // By the account's number or name, in any letter case; the cursor keeps its column.
  bool OnFind(TextView text, bool from_next) override;

  // The operations that the window's commands and links run.
  void PokazRozrachunkiBiezacej();
  void KwotaWWalucie();
  HRESULT UsunZapisyKonta(int row);
  HRESULT UsunWszystkieZapisy();
  void WczytajWszystkieKonta();
  void UstawRozniceBilansowa();
  // Stores what is being typed, as leaving the cell does. False when it was refused; the text then stays.
  bool TransferCurrentCell();

 protected:
  bool ProcessKeys(const ui::Key& key);
  bool OnStartEditing(int row, LONG column_id);
  bool OnValidateCell(int row, LONG column_id, const CString& text);
  void OnDelete();
  bool PrzejdzDoNastepnejKomorki();
  void PrzejdzTabulatorem(bool backwards);
  void AnulujNowyWiersz();
  bool WprowadzKonto(TextView number);
  HRESULT DodajKonto(TextView number, Variant* key);
  void WybierzKontoZPlanu();
  bool PokazRozrachunki(int row, LONG column_id, Variant* value);
  HRESULT WywolajRozrachunki(int row, LONG column_id, Variant* value, bool clearing);
  void WstawKwote(const Variant& value);
  bool EdytujKwoteWWalucie(const Variant& amount, const Variant& currency);
  bool MaZapisWWalucie(int row, LONG side, CString* currency = nullptr) const;
  void ZglosZmiane();

 private:
  struct Fields {
    LONG id = -1;
    LONG nr = -1;
    LONG nazwa = -1;
    LONG rozrachunkowe = -1;
    LONG wn = -1;
    LONG ma = -1;
    LONG waluta = -1;
    LONG kartoteka = -1;
    LONG element = -1;
  };

  // account_entry.cpp
  bool WejscieKonta(const CString& typed);
  std::optional<CString> UzupelnijAnalityke(const CString& number) const;
  bool DodajNoweKonto(const CString& number);
  // amount_entry.cpp
  bool WejscieKwoty(int row, LONG column_id, const CString& text);
  std::optional<base::Money> KwotaZTekstu(const CString& text) const;
  bool ZapiszKwote(int row, LONG side, base::Money amount);
  bool KwotaDoRozrachunkow(int row, LONG column_id, base::Money typed);
  bool ZapytajORozrachunki() const;
  void ZapiszKwoteWiersza(int row, LONG side, base::Money amount);
  void UstawWalute(int row, bool in_currency);
  // search.cpp
  void Szukaj(TextView typed);

  LONG FieldOf(LONG column_id) const;
  void MoveTo(int row) const;
  void PutRow(int row, std::initializer_list<std::pair<LONG, Variant>> values);
  CString Numer(int row) const { return Wartosc(row, L"ko_Nr").TextOr(L""); }
  int RowOfKey(const Variant& key) const;
  void Pokaz() const;
  void PokazWszystko() const;
  int Message(TextView text, UINT style, TextView caption = L"Bilans otwarcia") const;
  void ShowError(HRESULT hr) const;
  IFlgInstance* Instance() const;

  CCoBilansOtwarcia& balance_;
  BOEditGridHost* host_ = nullptr;
  LONG year_id_ = CCoBilansOtwarcia::kRokNieznany;
  _RecordsetPtr accounts_;
  Fields fields_;
  cells::Position current_;
  std::optional<CString> pending_;
  CString search_;
  bool read_only_ = false;
  base::Money sum_wn_;
  base::Money sum_ma_;
  CString difference_;
  // A hook of the current cell runs; a key or a click that its message lets through waits.
  bool validating_ = false;
};
