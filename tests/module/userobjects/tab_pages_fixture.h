#pragma once

#include <functional>

#include "module/resources/fo_dialogs.h"
#include "module/resources/konto_dialog.h"
#include "tests/module/userobjects/user_objects_fixture.h"
#include "tests/support/module/budget_example.h"
#include "tests/support/ui/user.h"

namespace test {

// The account's dialog with the example's tabs, driven as a user would.
class TabPagesTest : public UserObjectsTest {
 protected:
  // Answers whether the account was saved.
  bool Edit(const Account& account, std::function<void(Window&)> script) {
    user_.ExpectDialog(std::move(script));
    return com::Check(com::Demand<IFlgItemView>(account.item())->Edit(nullptr, instance()));
  }

  // An account whose keeper need not be named.
  void AddAccountWithoutKeeper(TextView number) {
    Sql(L"UPDATE fo_Pole SET fop_Wymagane = 0 WHERE fop_Nazwa = 'Opiekun'");
    AddAccount(number);
    Sql(L"UPDATE fo_Pole SET fop_Wymagane = 1 WHERE fop_Nazwa = 'Opiekun'");
  }

  // The dialog of a field on the shown tab.
  static Window Field(Window& sheet, UINT place) {
    return Window(sheet.Control(kControlFoFirstField + place));
  }

  // The grid of positions on "Wydatki" of a new account named and kept as the budget requires, with the focus
  // in it.
  Window PositionsOnItsTab(Window& w, UINT field) {
    w.Type(kControlKontoNazwa, L"Rozrachunki");
    w.SelectTab(L"Budżet");
    Field(w, kOpiekun).Type(kControlFoValue, L"Nowak");
    w.SelectTab(L"Wydatki");
    Window positions = Field(w, field);
    positions.Focus(kControlFoValue);
    return positions;
  }

  User user_;
};

}  // namespace test
