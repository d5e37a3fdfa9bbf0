#include "module/openingbalance/windows/editor/bo_edit_grid.h"

#include "module/host/helpers/formatting.h"
#include "platform/base/scope_exit.h"
#include "platform/ui/message_box.h"

namespace {

struct ColumnInfo {
  LONG id;
  const wchar_t* caption;
  int width;
};

// As the user sees them; the key is not shown.
constexpr std::array<ColumnInfo, 6> kColumns = {{
    {kKolumnaKonto, L"Konto", 14},
    {kKolumnaNazwa, L"Nazwa", 40},
    {kKolumnaRozrachunkowe, L"Rozrachunkowe", 4},
    {kKolumnaKwotaWn, L"Kwota Wn", 16},
    {kKolumnaKwotaMa, L"Kwota Ma", 16},
    {kKolumnaWaluta, L"Waluta", 4},
}};

bool IsAmountColumn(LONG id) { return id == kKolumnaKwotaWn || id == kKolumnaKwotaMa; }

}  // namespace

CBOEditGrid::CBOEditGrid(CCoBilansOtwarcia& balance) : balance_(balance) {
  balance_.OdswiezRokGdyNieznany();
  year_id_ = balance_.year_id();
}

void CBOEditGrid::Zaladuj(_Recordset* accounts) {
  accounts_ = accounts;
  const ado::RowStore& rows = accounts_->GetRows();
  fields_ = {.id = rows.ColumnIndex(L"ko_Id"),
             .nr = rows.ColumnIndex(L"ko_Nr"),
             .nazwa = rows.ColumnIndex(L"ko_Nazwa"),
             .rozrachunkowe = rows.ColumnIndex(L"ko_Rozrachunkowe"),
             .wn = rows.ColumnIndex(L"dko_KwotaWn"),
             .ma = rows.ColumnIndex(L"dko_KwotaMa"),
             .waluta = rows.ColumnIndex(L"bWaluta"),
             .kartoteka = rows.ColumnIndex(L"ko_IdKartoteki"),
             .element = rows.ColumnIndex(L"ko_IdElementuKartoteki")};
  pending_.reset();
  search_.clear();
  current_ = {0, KolumnaZId(kKolumnaKonto)};
  // The one walk over all rows; from here on the totals follow each change.
  sum_wn_ = sum_ma_ = {};
  for (LONG position = 1; position <= accounts_->GetRecordCount(); ++position) {
    const ado::RowId record = accounts_->RowAt(position);
    sum_wn_ += rows.Value(record, fields_.wn).MoneyOr({});
    sum_ma_ += rows.Value(record, fields_.ma).MoneyOr({});
  }
  UstawRozniceBilansowa();
}

LONG CBOEditGrid::PodajWierszDopisywania() const { return accounts_ ? accounts_->GetRecordCount() : 0; }

LONG CBOEditGrid::IdKolumny(int column) { return kColumns.at(column).id; }

int CBOEditGrid::KolumnaZId(LONG id) {
  for (int column = 0; column < std::ssize(kColumns); ++column) {
    if (kColumns[column].id == id) return column;
  }
  throw _com_error(E_INVALIDARG);
}

TrybEdycjiBO CBOEditGrid::Tryb() const {
  if (!pending_) return TrybEdycjiBO::kPrzegladanie;
  return current_.row == PodajWierszDopisywania() ? TrybEdycjiBO::kDopisywanie : TrybEdycjiBO::kEdycja;
}

void CBOEditGrid::UstawBiezacaKomorke(int row, LONG column_id) {
  search_.clear();
  current_ = {std::clamp(row, 0, static_cast<int>(PodajWierszDopisywania())), KolumnaZId(column_id)};
  Pokaz();
}

LONG CBOEditGrid::FieldOf(LONG column_id) const {
  switch (column_id) {
    case kKolumnaId:
      return fields_.id;
    case kKolumnaKonto:
      return fields_.nr;
    case kKolumnaNazwa:
      return fields_.nazwa;
    case kKolumnaRozrachunkowe:
      return fields_.rozrachunkowe;
    case kKolumnaKwotaWn:
      return fields_.wn;
    case kKolumnaKwotaMa:
      return fields_.ma;
    case kKolumnaWaluta:
      return fields_.waluta;
    default:
      throw _com_error(E_INVALIDARG);
  }
}

Variant CBOEditGrid::Wartosc(int row, TextView field) const {
  if (!accounts_ || row < 0 || row >= PodajWierszDopisywania()) return {};
  const ado::RowStore& rows = accounts_->GetRows();
  return rows.Value(accounts_->RowAt(row + 1), rows.ColumnIndex(field));
}

bool CBOEditGrid::JestKontemRozrachunkowym(int row) const {
  return Wartosc(row, L"ko_Rozrachunkowe").BoolOr(false) &&
         Wartosc(row, L"ko_IdElementuKartoteki").vt() == VT_I4;
}

void CBOEditGrid::MoveTo(int row) const { accounts_->PutAbsolutePosition(row + 1); }

void CBOEditGrid::PutRow(int row, std::initializer_list<std::pair<LONG, Variant>> values) {
  MoveTo(row);
  for (const auto& [field, value] : values) accounts_->PutValue(field, value);
  accounts_->Update();
}

int CBOEditGrid::RowOfKey(const Variant& key) const {
  for (int row = 0; row < PodajWierszDopisywania(); ++row) {
    if (Wartosc(row, L"ko_Id") == key) return row;
  }
  return -1;
}

// cells::Source

int CBOEditGrid::ColumnCount() const { return static_cast<int>(kColumns.size()); }

CString CBOEditGrid::Header(int column) const { return kColumns.at(column).caption; }

int CBOEditGrid::Width(int column) const { return kColumns.at(column).width; }

cells::Cell CBOEditGrid::CellAt(int row, int column) const {
  const LONG id = IdKolumny(column);
  const bool new_row = row == PodajWierszDopisywania();
  cells::Cell cell{.right_aligned = IsAmountColumn(id),
                   .read_only = new_row ? id != kKolumnaKonto : !IsAmountColumn(id) || read_only_};
  if (new_row) return cell;
  const Variant value = accounts_->GetRows().Value(accounts_->RowAt(row + 1), FieldOf(id));
  if (id == kKolumnaRozrachunkowe || id == kKolumnaWaluta) {
    cell.check = value.BoolOr(false);
  } else if (IsAmountColumn(id)) {
    cell.text = KwotaNaTekst(value.MoneyOr({}));
  } else {
    cell.text = value.TextOr(L"");
  }
  return cell;
}

cells::Cell CBOEditGrid::Footer(int column) const {
  switch (IdKolumny(column)) {
    case kKolumnaNazwa:
      return {.text = difference_, .alarming = !difference_.empty()};
    case kKolumnaKwotaWn:
      return {.text = KwotaNaTekst(sum_wn_), .right_aligned = true, .bold = true};
    case kKolumnaKwotaMa:
      return {.text = KwotaNaTekst(sum_ma_), .right_aligned = true, .bold = true};
    default:
      return {};
  }
}

void CBOEditGrid::UstawRozniceBilansowa() {
  if (sum_wn_ > sum_ma_) {
    difference_ = L"Różnica bilansowa: " + KwotaNaTekst(sum_wn_ - sum_ma_) + L" (Wn)";
  } else if (sum_wn_ < sum_ma_) {
    difference_ = L"Różnica bilansowa: " + KwotaNaTekst(sum_ma_ - sum_wn_) + L" (Ma)";
  } else {
    difference_.clear();
  }
}

// Moving about.

void CBOEditGrid::OnClick(cells::Position cell) {
  if (validating_ || cell == current_) return;
  if (!TransferCurrentCell()) return;
  search_.clear();
  current_ = {std::clamp(cell.row, 0, static_cast<int>(PodajWierszDopisywania())),
              std::clamp(cell.column, 0, ColumnCount() - 1)};
  Pokaz();
}

bool CBOEditGrid::TransferCurrentCell() {
  if (!pending_) return true;
  if (validating_) return false;
  bool valid = false;
  {
    validating_ = true;
    const base::ScopeExit done([this] { validating_ = false; });
    const CString text = *pending_;
    valid = OnValidateCell(current_.row, BiezacaKolumna(), text);
  }
  if (valid) pending_.reset();
  Pokaz();
  return valid;
}

bool CBOEditGrid::OnStartEditing(int row, LONG column_id) {
  if (read_only_) return false;
  if (row == PodajWierszDopisywania()) return column_id == kKolumnaKonto;
  if (!IsAmountColumn(column_id)) return false;
  if (!JestKontemRozrachunkowym(row)) return true;
  if (ZapytajORozrachunki()) {
    Variant amount;
    if (PokazRozrachunki(row, column_id, &amount)) WstawKwote(amount);
  }
  return false;
}

bool CBOEditGrid::ZapytajORozrachunki() const {
  return Message(
             L"Wprowadzanie kwoty na konto rozrachunkowe odbywa się poprzez modyfikację rozrachunków.\nCzy "
             L"wyświetlić listę rozrachunków?",
             MB_YESNO | MB_ICONQUESTION) == IDYES;
}

bool CBOEditGrid::OnValidateCell(int row, LONG column_id, const CString& text) {
  switch (Tryb()) {
    case TrybEdycjiBO::kDopisywanie:
      return column_id != kKolumnaKonto || WejscieKonta(text);
    case TrybEdycjiBO::kEdycja:
      return !IsAmountColumn(column_id) || WejscieKwoty(row, column_id, text);
    default:
      return true;
  }
}

void CBOEditGrid::OnText(TextView text) {
  if (validating_ || text.empty()) return;
  const LONG column = BiezacaKolumna();
  if (column == kKolumnaKonto && current_.row != PodajWierszDopisywania() && !pending_) {
    Szukaj(text);
    return;
  }
  if (!pending_) {
    // A settlement account's amount is typed too, and offered to its documents as it is taken.
    const bool for_documents = !read_only_ && current_.row < PodajWierszDopisywania() &&
                               IsAmountColumn(column) && JestKontemRozrachunkowym(current_.row);
    if (!for_documents && !OnStartEditing(current_.row, column)) return;
    pending_ = CString();
  }
  *pending_ += text;
  Pokaz();
}

void CBOEditGrid::AnulujNowyWiersz() {
  pending_.reset();
  Pokaz();
}

// Enter: the account's number leads to its debit, the debit to the credit and the credit to the next row.
bool CBOEditGrid::PrzejdzDoNastepnejKomorki() {
  if (!TransferCurrentCell()) return true;
  const int append = PodajWierszDopisywania();
  const int row = current_.row;
  switch (BiezacaKolumna()) {
    case kKolumnaKonto:
      if (row != append) UstawBiezacaKomorke(row, kKolumnaKwotaWn);
      return true;
    case kKolumnaKwotaWn:
      UstawBiezacaKomorke(row, row == append ? kKolumnaKonto : kKolumnaKwotaMa);
      return true;
    case kKolumnaKwotaMa: {
      const int next = std::min(row + 1, append);
      UstawBiezacaKomorke(next, next == append ? kKolumnaKonto : kKolumnaKwotaWn);
      return true;
    }
    default:
      return false;
  }
}

// Tab goes through the cells that take typing: the debit and the credit of each account, then the number
// of a new one; Shift+Tab goes back through them. From another cell they go to the nearest such cell in
// their direction.
void CBOEditGrid::PrzejdzTabulatorem(bool backwards) {
  if (!TransferCurrentCell()) return;
  const int append = PodajWierszDopisywania();
  const int debit = KolumnaZId(kKolumnaKwotaWn);
  const int credit = KolumnaZId(kKolumnaKwotaMa);
  int row = current_.row;
  const int column = current_.column;
  LONG to = kKolumnaKwotaWn;
  if (!backwards) {
    if (row == append) return;
    if (column == debit) {
      to = kKolumnaKwotaMa;
    } else if (column >= credit) {
      ++row;
      to = row == append ? kKolumnaKonto : kKolumnaKwotaWn;
    }
  } else if (row == append || column <= debit) {
    if (row == 0) return;
    --row;
    to = kKolumnaKwotaMa;
  } else {
    to = column == credit ? kKolumnaKwotaWn : kKolumnaKwotaMa;
  }
  UstawBiezacaKomorke(row, to);
}

bool CBOEditGrid::ProcessKeys(const ui::Key& key) {
  if (validating_) return true;
  const int append = PodajWierszDopisywania();
  const auto move_to = [&](int row, LONG column) {
    if (TransferCurrentCell()) UstawBiezacaKomorke(row, column);
    return true;
  };
  const auto move_rows = [&](int rows) {
    const int row = std::clamp(current_.row + rows, 0, append);
    LONG column = BiezacaKolumna();
    if (row == append && IsAmountColumn(column)) column = kKolumnaKonto;
    return move_to(row, column);
  };
  if (key.ctrl || key.alt) return false;
  if (key.code != VK_BACK) search_.clear();
  switch (key.code) {
    case VK_RETURN:
      if (!PrzejdzDoNastepnejKomorki()) move_rows(1);
      return true;
    case VK_TAB:
      PrzejdzTabulatorem(key.shift);
      return true;
    case VK_ESCAPE:
      if (!pending_) return false;
      AnulujNowyWiersz();
      return true;
    case VK_BACK:
      if (pending_ && !pending_->empty()) {
        pending_->pop_back();
        Pokaz();
      } else if (!search_.empty()) {
        search_.pop_back();
      }
      return true;
    case VK_UP:
      return move_rows(-1);
    case VK_DOWN:
      return move_rows(1);
    case VK_PRIOR:
      return move_rows(-20);
    case VK_NEXT:
      return move_rows(20);
    case VK_LEFT:
    case VK_RIGHT: {
      if (pending_) return true;
      const int column = std::clamp(current_.column + (key.code == VK_LEFT ? -1 : 1), 0, ColumnCount() - 1);
      return move_to(current_.row, IdKolumny(column));
    }
    case VK_HOME:
      return move_to(0, kKolumnaKonto);
    case VK_END:
      return move_to(std::max(append - 1, 0), kKolumnaKonto);
    case VK_INSERT:
      return move_to(append, kKolumnaKonto);
    case VK_DELETE:
      OnDelete();
      return true;
    case VK_F2:
      if (current_.row == append && BiezacaKolumna() == kKolumnaKonto) {
        WybierzKontoZPlanu();
      } else if (!pending_ && OnStartEditing(current_.row, BiezacaKolumna())) {
        const Variant amount =
            accounts_->GetRows().Value(accounts_->RowAt(current_.row + 1), FieldOf(BiezacaKolumna()));
        pending_ = KwotaNaTekst(amount.MoneyOr({}));
        Pokaz();
      }
      return true;
    case VK_F6:
      KwotaWWalucie();
      return true;
    case VK_F11:
      if (!IsAmountColumn(BiezacaKolumna())) return false;
      if (JestKontemRozrachunkowym(current_.row)) PokazRozrachunkiBiezacej();
      return true;
    default:
      return false;
  }
}

void CBOEditGrid::ZglosZmiane() {
  if (host_) host_->ZglosZmiane();
}

void CBOEditGrid::Pokaz() const {
  if (host_) host_->PokazKomorki();
}

void CBOEditGrid::PokazWszystko() const {
  if (host_) host_->PokazWiersze();
}

IFlgInstance* CBOEditGrid::Instance() const { return balance_.GetInstance(); }

int CBOEditGrid::Message(TextView text, UINT style, TextView caption) const {
  return ui::ShowMessage({.owner = host_ ? host_->Okno() : nullptr,
                          .caption = CString(caption),
                          .text = CString(text),
                          .style = style});
}

void CBOEditGrid::ShowError(HRESULT hr) const { Message(com::ErrorText(hr), MB_OK | MB_ICONERROR, L"Błąd"); }
