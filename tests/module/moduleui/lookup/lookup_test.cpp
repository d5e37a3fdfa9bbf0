#include "module/host/lists/flg_instynkt.h"
#include "module/moduleui/lookup/lookup_dlg.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"
#include "tests/module/moduleui/test_service.h"

namespace test::goods {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr UINT kGrid = 200;

class GoodsLookupDlg : public CFlgLookupDlg {
 public:
  GoodsLookupDlg(CWnd* owner, CComFlgLookup& lookup) : CFlgLookupDlg(4, owner, lookup, kGrid) {
    Configure(container(), lookup.GetInstance(), L"GoodsLookup");
    SetObjectTypes({kRelatedClass});
    SetFlagSupport(flags_);
  }

  ui::DialogTemplate Template() const override {
    return {.caption = L"Towary", .body = ui::Slot(kGrid).Grow().Height(8), .buttons = ui::OkCancelButtons()};
  }

 private:
  CUtFlagSupport flags_{lookup().GetInstance(), kFlagGroupKonta, kLockType, kObjectClass};
};

class GoodsLookup : public CComFlgLookup {
 protected:
  int ShowDialog(CWnd* parent) override { return GoodsLookupDlg(parent, *this).DoModal(); }
  void FillRow(_Recordset* row) override { list()->PutValue(kNameColumn, row->GetValue(L"g_Name")); }
};

std::vector<CString> NamesOf(IFlgList& list) {
  _RecordsetPtr rows;
  com::Check(list.GetList(&rows));
  std::vector<CString> names;
  for (_Recordset& row : CRsRange(rows)) names.push_back(row.GetValue(1).ToText());
  return names;
}

class LookupTest : public ServiceTest {
 protected:
  LookupTest() { com::Check(lookup_->Init(factory(), {})); }

  com::Ptr<GoodsLookup> lookup_ = com::Make<GoodsLookup>();
};

TEST_F(LookupTest, StartsAtTheSearchTextAndHandsBackTheChoice) {
  ASSERT_EQ(lookup_->put_SearchText(L"mł"), S_OK);
  user_.ExpectDialog([](Window& dialog) {
    EXPECT_EQ(CRtInstance::GetModalHWND(), &dialog.wnd());
    dialog.Press({VK_RETURN});
  });
  EXPECT_EQ(lookup_->Show(nullptr), S_OK);
  EXPECT_THAT(NamesOf(*lookup_), ElementsAre(L"młotek"));
  EXPECT_FALSE(CRtInstance::IsModalLock());

  user_.ExpectDialog([this](Window& dialog) {
    Sql(L"DELETE FROM t_Goods");
    Notify(kRelatedClass, ObjectChange::kRefresh);
    dialog.Click(IDOK);
    EXPECT_THAT(user_.TakeMessageTexts(), ElementsAre(L"Proszę wybrać pozycję z listy."));
    dialog.Click(IDCANCEL);
  });
  EXPECT_EQ(lookup_->Show(nullptr), S_FALSE);
  EXPECT_THAT(NamesOf(*lookup_), IsEmpty());
}

TEST_F(LookupTest, StaysOpenForACallerThatTakesEachChoice) {
  struct Caller : com::Implements<IFlgLookupCallback> {
    HRESULT OnChosen(_Recordset* list) override {
      return com::Guarded([&] { names.push_back(list->GetValue(1).ToText()); });
    }
    std::vector<CString> names;
  };
  const auto caller = com::Make<Caller>();
  user_.ExpectDialog([](Window& dialog) {
    EXPECT_EQ(dialog.Text(IDOK) + dialog.Text(IDCANCEL), L"WybierzZamknij");
    for (const int row : {3, 1, 3}) Grid(dialog.wnd()).DoubleClick(row);
    dialog.Click(IDCANCEL);
  });
  EXPECT_EQ(lookup_->Show(caller), S_FALSE);
  EXPECT_THAT(caller->names, ElementsAre(L"transport", L"gwóźdź", L"transport"));
  EXPECT_THAT(NamesOf(*lookup_), ElementsAre(L"transport", L"gwóźdź"));
}

TEST_F(LookupTest, TheShowHookMayStopEachStep) {
  struct Hook : com::Implements<IFlgTv2Events> {
    HRESULT OknoListyZdarzenia_PrzedOtwarciemInterfejsu(LONG value) override {
      return value == 0 ? S_FALSE : S_OK;
    }
    HRESULT OknoListyZdarzenia_PoZaladowaniuInterfejsu() override { return loaded; }
    HRESULT OknoListyZdarzenia_PoKliknieciuPrzycisku(LONG button, LONG id) override {
      clicks.emplace_back(button, id);
      return id == 1 ? S_FALSE : S_OK;
    }
    HRESULT loaded = S_FALSE;
    std::vector<std::pair<LONG, LONG>> clicks;
  };
  const auto hook = com::Make<Hook>();
  for (const LONG value : {0, 1}) {
    ASSERT_EQ(lookup_->SetShowHook(hook, value), S_OK);
    EXPECT_EQ(lookup_->Show(nullptr), S_FALSE);
  }

  hook->loaded = S_OK;
  user_.ExpectDialog([](Window& dialog) {
    dialog.Click(IDCANCEL);
    dialog.Click(IDOK);
    Grid(dialog.wnd()).DoubleClick(2);
  });
  EXPECT_EQ(lookup_->Show(nullptr), S_OK);
  EXPECT_THAT(hook->clicks, ElementsAre(std::pair(3, 1), std::pair(4, 1), std::pair(4, 2)));
}

TEST_F(LookupTest, AKeptWindowCatchesUpAndFlagsItsRows) {
  GoodsLookupDlg kept(nullptr, *lookup_);
  user_.ExpectDialog([](Window& dialog) { dialog.Click(IDCANCEL); });
  EXPECT_EQ(kept.RunModal(nullptr), IDCANCEL);
  EXPECT_EQ(kept.RunModal(&kept), CFlgLookupDlg::kNotRun);

  Sql(L"DELETE FROM t_Goods WHERE g_Id = 1");
  Notify(kRelatedClass, ObjectChange::kDeleted, 1);
  user_.ExpectDialog([this](Window& dialog) {
    chooser_->flag = 3;
    dialog.Press({VK_F2});
    EXPECT_EQ(Grid(dialog.wnd()).RowCount(), 2);
    EXPECT_EQ(Grid(dialog.wnd()).Cell(1, L"FW"), L"Nie używać");
    dialog.Click(IDOK);
  });
  EXPECT_EQ(kept.RunModal(nullptr), IDOK);
}

TEST_F(LookupTest, ATypeAheadListIsReadAnewAndDisconnected) {
  struct TypeAhead : CComFlgInstynkt {
    CString BuildQuery(TextView typed, LONG) override {
      return SqlText(L"SELECT g_Id, g_Name FROM t_Goods WHERE g_Name LIKE '%ls%%'", SqlLikeString(typed));
    }
  };
  const auto list = com::Make<TypeAhead>();
  EXPECT_EQ(list->Open(L"g", 0), E_POINTER);
  ASSERT_EQ(list->Init(factory(), {}), S_OK);
  ASSERT_EQ(list->Open(L"g", 0), S_OK);
  ASSERT_EQ(list->Open(L"t", 0), S_OK);
  EXPECT_THAT(NamesOf(*list), ElementsAre(L"transport"));
  _RecordsetPtr rows;
  ASSERT_EQ(list->GetList(&rows), S_OK);
  EXPECT_FALSE(rows->GetActiveConnection());
}

}  // namespace
}  // namespace test::goods
