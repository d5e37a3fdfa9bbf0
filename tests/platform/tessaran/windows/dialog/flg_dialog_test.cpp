#include "platform/tessaran/windows/dialog/flg_dialog.h"

#include "platform/com/activation/classes.h"
#include "platform/tessaran/interfaces/lookup.h"
#include "platform/tessaran/reporting/info_icon.h"
#include "platform/tessaran/sql.h"
#include "platform/tessaran/stores/view_config.h"
#include "platform/tessaran/windows/dialog/dialog_parts.h"
#include "platform/tessaran/windows/dialog/sense_edit.h"
#include "platform/ui/controls/tab_strip.h"
#include "tests/support/common/checks.h"
#include "tests/support/host/test_host.h"
#include "tests/support/ui/user.h"

namespace {

using test::Window;
using testing::ElementsAre;
using testing::IsEmpty;

enum : UINT {
  kNumber = 10,
  kName,
  kKind,
  kActive,
  kAmount,
  kDay,
  kFixed,
  kRefresh,
  kTabs,
  kSheet = 100,
  kPage
};

// A dialog whose hooks a test fills in.
class Dialog : public CFlgDialog {
 public:
  explicit Dialog(ui::Item body, UINT id = kSheet) : CFlgDialog(id), body_(std::move(body)) {}

  ui::DialogTemplate Template() const override {
    return {L"Konto", body_, template_id() == kSheet ? ui::OkCancelButtons() : std::vector<ui::Item>()};
  }

  std::function<void()> subclass = [] {};
  std::function<void(CFlgDataExchange&)> load = [](CFlgDataExchange&) {};
  std::function<void(CFlgDataExchange&)> save = [](CFlgDataExchange&) {};
  std::function<HRESULT()> update = [] { return S_OK; };
  std::vector<UINT> script_commands;
  int modifications = 0;
  LONG setting = 0;

 protected:
  void SubclassControls() override { subclass(); }
  void OnLoadData(CFlgDataExchange& dx) override { load(dx); }
  void OnSaveData(CFlgDataExchange& dx) override { save(dx); }
  HRESULT OnUpdate() override { return update(); }
  void OnScriptMenu(UINT command) override { script_commands.push_back(command); }
  void OnModified() override { ++modifications; }
  void LoadDlgCfg(IStream* stream) override { setting = stream ? com::ReadLong(stream) : -2; }
  void SaveDlgCfg(IStream* stream) override { com::WriteLong(stream, setting); }

 private:
  ui::Item body_;
};

ui::Item Fields() {
  return ui::Form({ui::Field(L"&Numer:", ui::Edit(kNumber)), ui::Field(L"N&azwa:", ui::Memo(kName)),
                   ui::Field(L"Typ:", ui::Combo(kKind)), ui::Check(kActive, L"Aktywne"),
                   ui::Field(L"Kwota:", ui::AmountEdit(kAmount)), ui::Field(L"Dzień:", ui::DateEdit(kDay)),
                   ui::Edit(kFixed).ReadOnly(), ui::Button(kRefresh, L"Odśwież")});
}

template <class Base>
class WithDialog : public Base {
 protected:
  int Run(std::function<void(Window&)> script) {
    user_.ExpectDialog(std::move(script));
    return dialog_.DoModal();
  }

  test::User user_;
  Dialog dialog_{Fields()};
};

using FlgDialogTest = WithDialog<testing::Test>;
using FlgDialogDataTest = WithDialog<test::HostTest>;

TEST_F(FlgDialogTest, ErrorsAreMarkedAndListedAndGoOnceCorrected) {
  int updates = 0;
  dialog_.save = [](CFlgDataExchange& dx) {
    Variant day;
    DV_Required(dx, kNumber, L"Podaj numer.");
    DSX_Value(dx, kDay, day);
  };
  dialog_.update = [&] { return ++updates, S_OK; };
  const int result = Run([&](Window& w) {
    const ui::Size size = dialog_.GetSize();
    ShowInfoIcon(&w.Control(kNumber), L"Uwaga!", L"Konto ma zapisy.");
    w.Type(kDay, L"31.02.2026");
    w.Click(IDOK);
    EXPECT_EQ(w.ErrorAt(kNumber), L"Podaj numer.");
    EXPECT_TRUE(w.HasFocus(kNumber) && w.Shows(L"Podaj numer.") && w.Shows(L"prawidłową datę"));
    EXPECT_EQ(w.Text(kDay), L"31.02.2026");
    EXPECT_GT(dialog_.GetSize().height, size.height);

    w.TypeKeys(L"201");
    EXPECT_EQ(w.ErrorAt(kNumber), L"");
    EXPECT_EQ(w.InfoAt(kNumber), L"Konto ma zapisy.");
    EXPECT_TRUE(!w.Shows(L"Podaj numer.") && w.Shows(L"prawidłową datę"));
    w.ClickText(L"Dzień");
    w.TypeKeys(L"28.02.2026");
    EXPECT_FALSE(w.Has(kDialogErrorPane));
    EXPECT_EQ(dialog_.GetSize(), size);
    EXPECT_EQ(updates, 0);
    w.Press({VK_RETURN});
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(updates, 1);
}

TEST_F(FlgDialogTest, TheTipOfAnErrorLetsAQuickClickThroughToTheNextField) {
  dialog_.save = [](CFlgDataExchange& dx) { DV_Required(dx, kNumber, L"Podaj numer."); };
  Run([&](Window& w) {
    w.Focus(kNumber);
    w.Press({VK_RETURN});
    EXPECT_TRUE(w.HasFocus(kNumber));
    EXPECT_THAT(w.ShownTip(), testing::HasSubstr(L"Podaj numer."));
    EXPECT_TRUE(w.IsSeenWhole(kName));
    w.ClickWhereSeen(kName);
    w.TypeKeys(L"Kasa");
    EXPECT_EQ(w.Text(kName), L"Kasa");
    EXPECT_EQ(w.Text(kNumber), L"");
    EXPECT_EQ(w.ShownTip(), L"");

    w.Hover(kNumber);
    EXPECT_THAT(w.ShownTip(), testing::HasSubstr(L"Podaj numer."));
    EXPECT_TRUE(w.IsSeenWhole(kName));
    w.Click(IDCANCEL);
  });
}

TEST_F(FlgDialogTest, TheTipOfANarrowFieldKeepsClearOfTheWiderFieldsAfterIt) {
  dialog_.save = [](CFlgDataExchange& dx) {
    Variant day;
    DSX_Value(dx, kDay, day);
  };
  Run([&](Window& w) {
    w.Type(kDay, L"31.02.2026");
    w.Press({VK_RETURN});
    EXPECT_TRUE(w.HasFocus(kDay));
    EXPECT_THAT(w.ShownTip(), testing::HasSubstr(L"prawidłową datę"));
    for (const UINT field : {kFixed, kRefresh}) EXPECT_TRUE(w.IsSeenWhole(field)) << field;
    w.Click(IDCANCEL);
  });
}

TEST_F(FlgDialogTest, EscAndTheCloseBoxAskBeforeChangesAreThrownAway) {
  const std::function<void(Window&)> closings[] = {
      [](Window& w) { w.Press({VK_ESCAPE}); },
      [](Window& w) { w.Close(); },
  };
  for (const auto& close : closings) {
    EXPECT_EQ(Run([&](Window& w) { close(w); }), IDCANCEL) << "unchanged, it closes unasked";
    EXPECT_THAT(user_.TakeMessageTexts(), IsEmpty());

    EXPECT_EQ(Run([&](Window& w) {
                w.Type(kNumber, L"201");
                close(w);
                EXPECT_THAT(user_.TakeMessageTexts(), ElementsAre(testing::HasSubstr(L"bez ich zapisania")));
                EXPECT_TRUE(w.IsOpen());
                EXPECT_EQ(w.Text(kNumber), L"201");
                user_.AnswerNextMessage(IDYES);
                close(w);
              }),
              IDCANCEL);
    EXPECT_EQ(user_.TakeMessages().size(), 1);
  }
  EXPECT_EQ(Run([](Window& w) {
              w.Type(kNumber, L"201");
              w.Click(IDCANCEL);
            }),
            IDCANCEL);
  EXPECT_THAT(user_.TakeMessages(), IsEmpty()) << "the Cancel button means it";
}

TEST_F(FlgDialogTest, WhateverFailsTheApplyIsShownAndKeepsTheInput) {
  Run([&](Window& w) {
    w.Type(kNumber, L"201");
    dialog_.update = [] { return com::Fail(E_FAIL, L"Zapis się nie udał."); };
    w.Click(IDOK);
    dialog_.update = [] { return S_OK; };
    dialog_.save = [](CFlgDataExchange&) { throw _com_error(E_FAIL, L"Pole jest za długie."); };
    w.Click(IDOK);
    dialog_.save = [&](CFlgDataExchange&) {
      dialog_.errors().push_back({.message = L"Rok jest zamknięty."});
    };
    w.Click(IDOK);
    EXPECT_THAT(user_.TakeMessageTexts(),
                ElementsAre(L"Zapis się nie udał.", L"Pole jest za długie.", L"Rok jest zamknięty."));
    EXPECT_TRUE(w.Text(kNumber) == L"201" && dialog_.IsModified());

    dialog_.save = [](CFlgDataExchange&) {};
    w.Click(IDOK);
  });
  EXPECT_FALSE(dialog_.IsModified());
}

TEST_F(FlgDialogTest, APageSharesTheSheetsErrorsPaneAndModifiedFlag) {
  Dialog sheet(ui::Column({ui::Edit(kNumber), ui::Slot(kTabs).Grow()}));
  Dialog page(Fields(), kPage);
  CTabCtrl tabs;
  page.SetErrorList(&sheet.errors());
  page.save = [](CFlgDataExchange& dx) { DV_Required(dx, kNumber, L"Podaj numer."); };
  sheet.save = [&](CFlgDataExchange&) { page.SaveData(); };
  sheet.subclass = [&] {
    tabs.Create();
    sheet.PlaceChild(kTabs, tabs);
    page.Create(sheet);
    tabs.ShowPage(&page);
  };
  user_.ExpectDialog([&](Window& w) {
    w.Click(IDOK);
    EXPECT_EQ(w.ErrorAt(kNumber), L"");
    EXPECT_EQ(Window(page).ErrorAt(kNumber), L"Podaj numer.");
    w.Focus(kNumber);
    w.ClickText(L"Numer");
    EXPECT_FALSE(sheet.IsModified());
    w.TypeKeys(L"7");
    EXPECT_EQ(Window(page).Text(kNumber), L"7");
    EXPECT_TRUE(sheet.IsModified() && !w.Has(kDialogErrorPane));
    w.Press({VK_RETURN});
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
}

TEST_F(FlgDialogTest, ReadOnlyModeSaysWhySavesNothingAndCanBeLeft) {
  dialog_.save = [](CFlgDataExchange&) { FAIL(); };
  dialog_.AddCtrlNoDisable(kRefresh);
  dialog_.SetReadOnly(true);
  dialog_.SetNotice(L"Rok jest zamknięty.");
  dialog_.SetScriptMenu({{7, L"Eksport"}});
  const int result = Run([&](Window& w) {
    w.Control(kKind).EnableWindow(true);
    for (const UINT id : {kNumber, kName, kKind, kActive, kAmount, kDay})
      EXPECT_FALSE(w.IsEditable(id)) << id;
    EXPECT_TRUE(w.IsEditable(kRefresh) && w.Shows(L"Rok jest zamknięty."));
    user_.ExpectMenu(7);
    w.ClickText(L"Skrypty");

    dialog_.SetReadOnly(false);
    EXPECT_TRUE(w.IsEditable(kNumber) && w.IsEditable(kKind) && !w.IsEditable(kFixed));
    dialog_.SetReadOnly(true);
    w.Click(IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_THAT(dialog_.script_commands, ElementsAre(7));
}

TEST_F(FlgDialogTest, OnlyTheNamedControlsModify) {
  dialog_.SetCtrlIdsForModified({kActive});
  dialog_.load = [](CFlgDataExchange& dx) { DLX_Check(dx, kActive, true); };
  Run([&](Window& w) {
    w.Type(kNumber, L"1");
    EXPECT_EQ(dialog_.modifications, 0);
    w.Click(kActive);
    EXPECT_EQ(dialog_.modifications, 1);
    w.Click(IDCANCEL);
  });
}

TEST_F(FlgDialogDataTest, ColumnsAreWrittenOnlyWhenTheUserChangedThem) {
  Sql(L"CREATE TABLE t (id int PRIMARY KEY, nr varchar(5), opis varchar(50), typ int, akt bit, kwota money, "
      L"dzien datetime)");
  Sql(L"INSERT INTO t VALUES (1, NULL, 'a' + CHAR(13) + CHAR(10) + 'b', 9, NULL, 1234.5678, '2026-03-01 "
      L"12:30')");
  _RecordsetPtr row;
  com::Check(OpenRS(connection_.get(), row, L"SELECT * FROM t", adOpenStatic, adLockOptimistic));
  const std::pair<UINT, TextView> columns[] = {{kNumber, L"nr"},  {kName, L"opis"},    {kKind, L"typ"},
                                               {kActive, L"akt"}, {kAmount, L"kwota"}, {kDay, L"dzien"}};
  const auto values = [&] {
    std::vector<Variant> all;
    for (const auto& [id, column] : columns) all.push_back(row->GetValue(column));
    return all;
  };
  dialog_.load = [&](CFlgDataExchange& dx) {
    CB_Fill(dx, kKind, Select(connection_.get(), L"SELECT 4, 'wynikowe'").get());
    for (const auto& [id, column] : columns) DLX_Field(dx, id, row.get(), column);
  };
  dialog_.save = [&](CFlgDataExchange& dx) {
    for (const auto& [id, column] : columns) DSX_Field(dx, id, row.get(), column);
  };

  const std::vector<Variant> stored = values();
  Run([](Window& w) {
    EXPECT_EQ(w.Text(kAmount) + L"|" + w.Text(kDay), L"1 234,57|01.03.2026");
    w.Click(IDOK);
  });
  EXPECT_EQ(values(), stored);

  Run([](Window& w) {
    w.Type(kNumber, L"201-001");
    w.Type(kName, L"c\nd");
    w.Select(kKind, L"wynikowe");
    w.Click(kActive);
    w.Type(kAmount, L"0.1");
    w.Type(kDay, L"");
    w.Click(IDOK);
  });
  EXPECT_THAT(values(),
              ElementsAre(L"201-0", L"c\nd", 4, true, base::Money::FromScaled(1000), Variant::Null()));
}

TEST_F(FlgDialogDataTest, SizeAndSettingsComeBackAndDamageFallsBackToTheDefaults) {
  dialog_.SetFlxProfileSection(L"Konto");
  ui::Size natural;
  Run([&](Window& w) {
    EXPECT_EQ(std::exchange(dialog_.setting, 5), -2);
    natural = dialog_.GetSize();
    dialog_.SetSize({640, 520});
    w.Close();
  });
  dialog_.setting = 0;
  Run([&](Window& w) {
    EXPECT_EQ(dialog_.setting, 5);
    EXPECT_EQ(dialog_.GetSize(), (ui::Size{640, 520}));
    w.Close();
  });

  SaveViewCfg(connection_.get(), {L"Konto", CurrentUserId(instance())},
              {com::MakeMemoryStream({1, 0, 0, 0, 9})});
  Run([&](Window& w) {
    EXPECT_EQ(dialog_.setting, -2);
    EXPECT_EQ(dialog_.GetSize(), natural);
    w.Close();
  });
  EXPECT_THAT(user_.TakeMessages(), IsEmpty());
}

// A dialog small enough to take any size on the screen, on a screen of twice the laptop's pixels with
// everything drawn at twice the size: as large, as the toolkit measures it, as the laptop's at its normal
// size.
class FlgDialogAtTwiceTheSizeTest : public test::HostTest {
 protected:
  int Run(std::function<void(Window&)> script) {
    user_.ExpectDialog(std::move(script));
    return dialog_.DoModal();
  }

  void Save(std::initializer_list<LONG> values) {
    const com::Ptr<IStream> data = com::MakeMemoryStream();
    for (const LONG value : values) com::WriteLong(data.get(), value);
    SaveViewCfg(connection_.get(), key_, {data});
  }

  test::User user_{test::kLaptopScreen, test::kTwiceTheSize};
  Dialog dialog_{ui::Edit(kNumber)};
  const ViewCfgKey key_{L"Konto", CurrentUserId(instance())};
};

// A size is kept as the dialog's share of the screen, so that it takes the same share of any screen, however
// large everything is drawn. A size kept as drawn or in the screen's pixels, as it once was, counts as saved
// with everything drawn at its normal size: on the laptop, 1240 by 672 pixels was nearly all of its screen.
TEST_F(FlgDialogAtTwiceTheSizeTest, SizeComesBackAsTheSameShareOfTheScreen) {
  dialog_.SetFlxProfileSection(L"Konto");
  Run([&](Window& w) {
    dialog_.SetSize({640, 360});
    w.Close();
  });
  const com::Ptr<IStream> saved = LoadViewCfg(connection_.get(), key_).data;
  EXPECT_EQ(com::ReadLong(saved.get()), 3);
  EXPECT_EQ(com::ReadLong(saved.get()), 50'000) << "half the width";
  EXPECT_EQ(com::ReadLong(saved.get()), 50'000);

  const struct {
    std::initializer_list<LONG> saved;
    ui::Size shown;
  } cases[] = {
      {{3, 25'000, 50'000, 5}, {320, 360}},
      {{2, 1240, 672, 5}, {1240, 672}},
      {{1, 590, 290, 5}, {590, 290}},
  };
  for (const auto& [values, shown] : cases) {
    Save(values);
    dialog_.setting = 0;
    Run([&](Window& w) {
      EXPECT_EQ(dialog_.setting, 5);
      EXPECT_EQ(dialog_.GetSize(), shown) << *values.begin();
      w.Close();
    });
  }
}

// Serves as both the type-ahead and the look-up; its rows repeat what it was asked.
class EchoList : public com::Implements<IFlgInstynkt, IFlgLookup, IFlgView> {
 public:
  HRESULT Init(IUnknown* instance, const Variant&) override {
    return com::Store(&connection_, ActiveConnection(instance));
  }
  HRESULT GetList(_RecordsetPtr* rows) override {
    return com::Store(rows, Select(connection_.get(), query_));
  }
  HRESULT get_TextColumn(LONG* column) override { return com::Store(column, 1); }
  HRESULT Open(TextView typed, LONG most) override {
    return com::Store(&query_, SqlText(L"SELECT %ld, '%ls1', 'opis'", most, SqlOkStringW(typed)));
  }
  HRESULT get_SearchText(CString* text) override { return com::Store(text, search_); }
  HRESULT put_SearchText(TextView text) override { return com::Store(&search_, text); }
  HRESULT SetShowHook(IFlgTv2Events*, LONG) override { return E_NOTIMPL; }
  HRESULT GetWindow(HWND* window) override { return com::Store(window, nullptr); }
  HRESULT Show(IUnknown*) override {
    query_ = SqlText(L"SELECT 8, '%ls z listy'", SqlOkStringW(search_));
    return search_.empty() ? S_FALSE : S_OK;
  }

 private:
  _ConnectionPtr connection_;
  CString query_;
  CString search_;
};

TEST_F(FlgDialogDataTest, ALookupEditIsFedByItsClasses) {
  const CLSID clsid = com::ClassIdOf(L"{5B0C2F0E-4B7D-4E0B-9C55-1D6A2E7F3A41}");
  const com::ClassRegistration registration(clsid, L"", [] {
    return com::Ptr<IUnknown>(com::Query<IUnknown>(com::Query<IFlgView>(com::Make<EchoList>())));
  });
  Dialog dialog(ui::LookupEdit(kNumber));
  Variant saved;
  dialog.subclass = [&] { CDrvSenseSub(factory(), clsid, 15).SetLookup(clsid).Subclass(dialog, kNumber); };
  dialog.save = [&](CFlgDataExchange& dx) { DSX_Value(dx, kNumber, saved); };
  user_.ExpectDialog([&](Window& w) {
    w.Focus(kNumber);
    w.Press({VK_F4});
    EXPECT_EQ(dialog.Get<CLookupEdit>(kNumber).GetValue(), Variant::Null()) << "given up";

    w.Type(kNumber, L"20");
    w.Select(kNumber, L"201 – opis");
    EXPECT_EQ(dialog.Get<CLookupEdit>(kNumber).GetValue(), Variant(15));
    w.Press({VK_F4});
    EXPECT_EQ(w.Text(kNumber), L"201 z listy") << "the list opens at the item held";

    w.Type(kNumber, L"3");
    w.Press({VK_F4});
    EXPECT_EQ(w.Text(kNumber), L"3 z listy");
    w.Click(IDOK);
  });
  dialog.DoModal();
  EXPECT_EQ(saved, Variant(8));
}

}  // namespace
