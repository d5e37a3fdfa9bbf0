// Typing in the account column of the accounts' rows: the cursor goes to the first account whose number
// begins with what was typed, or, when none does, to the new row with the typed text. Finding, as the
// table's field asks, looks for the text anywhere in an account's number or name.

#include "module/openingbalance/windows/editor/bo_edit_grid.h"
#include "platform/base/text.h"

void CBOEditGrid::Szukaj(TextView typed) {
  search_ += base::Upper(typed);
  // The rows keep the order of their numbers only as loaded; rows added later follow, so all are looked at.
  for (int row = 0; row < PodajWierszDopisywania(); ++row) {
    if (base::Upper(Numer(row)).starts_with(search_)) {
      current_ = {row, KolumnaZId(kKolumnaKonto)};
      Pokaz();
      return;
    }
  }
  // A grid that takes no new account leaves the cursor where the search led it.
  if (!OnStartEditing(PodajWierszDopisywania(), kKolumnaKonto)) {
    search_.clear();
    return;
  }
  current_ = {static_cast<int>(PodajWierszDopisywania()), KolumnaZId(kKolumnaKonto)};
  pending_ = std::exchange(search_, {});
  Pokaz();
}

bool CBOEditGrid::OnFind(TextView text, bool from_next) {
  const int rows = PodajWierszDopisywania();
  if (rows == 0 || !TransferCurrentCell()) return false;
  const CString wanted = base::Upper(text);
  const int first = current_.row + (from_next ? 1 : 0);
  for (int step = 0; step < rows; ++step) {
    const int row = (first + step) % rows;
    const auto has = [&](const CString& value) { return base::Upper(value).find(wanted) != CString::npos; };
    if (has(Numer(row)) || has(Wartosc(row, L"ko_Nazwa").TextOr(L""))) {
      search_.clear();
      current_.row = row;
      Pokaz();
      return true;
    }
  }
  return false;
}
