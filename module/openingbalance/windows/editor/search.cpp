// Typing in the account column of the accounts' rows: the cursor goes to the first account whose number
// begins with what was typed, or, when none does, to the new row with the typed text.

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
