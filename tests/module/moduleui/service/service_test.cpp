#include "platform/base/text.h"
#include "tests/module/moduleui/test_service.h"

namespace test::goods {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// "id:text", with a submenu in brackets and "-" for a separator.
CString Outline(const ui::Menu& menu) {
  std::vector<CString> items;
  for (const ui::MenuItem& item : menu) {
    items.push_back(item.IsSeparator()   ? L"-"
                    : item.items.empty() ? base::Format(L"%d:%ls", item.id, item.text)
                                         : item.text + L"[" + Outline(item.items) + L"]");
  }
  return base::Join(items, L" ");
}

TEST_F(ServiceTest, EveryWayToTheWindowChecksTheRightAndTheFeature) {
  const auto expect_refusal = [this] {
    EXPECT_EQ(service_->Load(&frame_.site(), instance()), E_ACCESSDENIED);
    EXPECT_EQ(com::GetErrorInfo().value().source, L"Test.GoodsService.1");
    EXPECT_EQ(service_->LoadEmbedded(&frame_.site(), instance(), kWorkAreaId), E_ACCESSDENIED);
    EXPECT_EQ(service_->view(), nullptr);
  };
  LogInWithRights({});
  expect_refusal();

  LogIn(kMainUser);
  ASSERT_EQ(service_->LoadEmbedded(&frame_.site(), instance(), kWorkAreaId), S_OK);
  EXPECT_EQ(grid().RowCount(), 3);
  DenyAccess(kAccessRegistries);
  EXPECT_EQ(service_->Activate(), E_ACCESSDENIED);
  EXPECT_EQ(service_->Unload(), S_OK);
  expect_refusal();
}

TEST_F(ServiceTest, AnswersSafelyWithoutAWindow) {
  ASSERT_EQ(service_->Init(instance(), 5), S_OK);
  EXPECT_EQ(service_->IsSameService(kServiceClass, 5), S_OK);
  EXPECT_EQ(service_->IsSameService(kServiceClass, L"5"), S_FALSE);
  for (const HRESULT hr : {service_->Load(&frame_.site(), nullptr), service_->Unload(), service_->Activate(),
                           service_->ExecCommand(kCmdAdd, false), service_->PreTranslateMessage({VK_F3})})
    EXPECT_EQ(hr, E_INVALIDARG);
  bool enabled = false;
  EXPECT_EQ(service_->GetCommandState(kOperationCommand, 0, L"#13328", &enabled), S_FALSE);
  EXPECT_EQ(service_->SetFilter(0), S_OK);
  EXPECT_EQ(service_->Refresh(kObjectClass, ObjectChange::kInserted, 1), S_OK);

  ExpectNameDialog(L"klej");
  EXPECT_EQ(service_->AddObject(kObjectClass, 1), S_OK);
  EXPECT_EQ(Rows(L"SELECT g_Kind FROM t_Goods WHERE g_Name = 'klej'"), "1");
  EXPECT_TRUE(FAILED(service_->AddObject(kObjectClass, L"no kind")));
  EXPECT_EQ(presenter_.TakeTexts().size(), 1u);
  EXPECT_TRUE(FAILED(service_->AddObject(kRelatedClass, {})));
  EXPECT_THAT(presenter_.log, ElementsAre(HasSubstr(L"Dodany element"), HasSubstr(L"Wyjątek")));
}

TEST_F(ServiceTest, LosesItsViewWithTheHostsWindow) {
  Open();
  window_.Select(kKind, L"usługi");
  frame_.DestroyWindow();
  EXPECT_EQ(service_->view(), nullptr);
  EXPECT_EQ(Rows(L"SELECT vwcg_Section FROM drv_ViewConfig"), "Goods");
}

TEST_F(ServiceTest, HandsTheHostItsMenuWithReportsAndParameters) {
  service_->reports = {1, {{L"A"}, {}, {L"B"}}};
  service_->functions = {1, {{L"X", kRelatedClass}, {}, {L"Y", kObjectClass, 1, true}}};
  frame_.Open(service_, instance());
  EXPECT_EQ(Outline(frame_.site().menu.at(1).items),
            L"&Zestawienia[13424:A - 13425:B] Parametr&y i słowniki[13408:X - 13409:Y]");
  EXPECT_EQ(frame_.site().tools.size(), 2u);

  ExpectNameDialog(L"montaż");
  window_.ChooseMenu(kCmdParamFunction + 1);
  EXPECT_THAT(Names(), Contains(L"montaż"));
  window_.ChooseMenu(kCmdParamFunction);
  EXPECT_EQ(presenter_.TakeTexts().size(), 1u) << "its class cannot be created";

  service_->reports = {0, std::vector<ReportFunction>(20, {L"R"})};
  ASSERT_EQ(service_->Activate(), S_OK);
  const ui::Menu& first = frame_.site().menu.at(0).items;
  EXPECT_TRUE(first.at(3).IsSeparator());
  EXPECT_EQ(first.at(4).items.back().id, 13439u);
}

TEST_F(ServiceTest, AFrameOfItsOwnKeepsItsMenusAndRunsReportsAndOtherOperations) {
  struct Site : com::Extends<Frame::Site, IErpFrame, IFlgReports> {
    explicit Site(Frame& frame) : Extends(frame) {}
    HRESULT ExecuteOperation(LONG, LONG, TextView, TextView given) override {
      return com::Store(&parameter, given);
    }
    HRESULT HasOwnColorScheme(bool* own) override { return com::Store(own, true); }
    HRESULT RunReport(const CLSID& given, const Variant& number) override {
      statement = number;
      return com::Store(&report, given);
    }
    Variant statement;
    CString parameter;
    CLSID report;
  };
  const auto site = com::Make<Site>(frame_);
  service_->reports = {1, {{L"A", kObjectClass}, {}, {L"B", kRelatedClass}, {L"C", {}, 12}}};
  ASSERT_EQ(service_->Load(site, instance()), S_OK);
  ASSERT_EQ(service_->Activate(), S_OK);
  EXPECT_THAT(site->menu, IsEmpty());
  EXPECT_EQ(service_->ExecCommand(kCmdReport + 1, false), S_OK);
  EXPECT_EQ(site->report, kRelatedClass);
  constexpr CLSID kSqlReport = "{0C6F6C0B-58A1-4B0D-9A53-6E1D52C7B104}";
  registrations_.emplace_back(kSqlReport, L"Zestawienia.ZestawienieSql.1", [this] { return chooser_; });
  EXPECT_EQ(service_->ExecCommand(kCmdReport + 2, false), S_OK);
  EXPECT_EQ(std::pair(site->report, site->statement), std::pair(kSqlReport, Variant(12)));
  EXPECT_EQ(service_->Execute(4, 0, {}, L"x"), S_OK);
  EXPECT_EQ(site->parameter, L"x");
  EXPECT_EQ(service_->Unload(), S_OK);
}

TEST_F(ServiceTest, CommandsGoToTheModalDialogThatTheUserWorksIn) {
  Open();
  user_.ExpectDialog([this](Window& dialog) {
    presenter_.window = &dialog.wnd();
    EXPECT_EQ(service_->ExecCommand(kCmdDelete, true), S_FALSE);
    EXPECT_EQ(service_->ExecCommand(kCmdDelete, false), S_FALSE);
    EXPECT_EQ(service_->ExecCommand(IDCANCEL, false), S_OK);
    presenter_.window = nullptr;
  });
  window_.Press({VK_RETURN});
}

TEST_F(ServiceTest, AFunctionGetsItsParameterAndRunsOverTheList) {
  struct Function : com::Implements<IFlgFunction> {
    HRESULT Init(const Variant& given, IFlgInstance*) override { return com::Store(&parameter, given); }
    HRESULT Run(HWND given) override { return com::Store(&parent, given); }
    Variant parameter;
    HWND parent = nullptr;
  };
  const auto function = com::Make<Function>();
  registrations_.emplace_back(kRelatedClass, L"", [function] { return function; });
  service_->functions = {1, {{L"X", kRelatedClass, 5}}};
  frame_.Open(service_, instance());
  window_.ChooseMenu(kCmdParamFunction);
  EXPECT_EQ(function->parameter, Variant(5));
  EXPECT_EQ(function->parent, service_->view()->GetDlgItem(kWorkAreaId));
}

TEST_F(ServiceTest, ParametersNeedTheirRight) {
  LogInWithRights({kRightRegistryList, kRightDictionaries});
  service_->functions = {1, {{L"Y", kObjectClass, 1, true}}};
  frame_.Open(service_, instance());
  window_.ChooseMenu(kCmdParamFunction);
  EXPECT_THAT(presenter_.TakeTexts(), ElementsAre(HasSubstr(L"Parametry")));
}

TEST_F(ServiceTest, DescribesItsStaticMenusEvenBeforeItHasAWindow) {
  const tagErpFunctionData* function = nullptr;
  ASSERT_EQ(service_->GetFunction(1, &function), S_OK);
  EXPECT_EQ(std::tuple(function->StrId, function->Napis, function->PozycjaOjca),
            std::tuple(L"#13328", L"Popraw", 0));
  ASSERT_EQ(service_->GetFunction(2, &function), S_OK);
  EXPECT_EQ(std::pair(function->Styl, function->TypOperacji), std::pair(kStyleSeparator, kNoId));
  EXPECT_EQ(service_->GetFunction(6, &function), E_FAIL);
  const tagErpToolData* tool = nullptr;
  ASSERT_EQ(service_->GetTool(0, &tool), S_OK);
  EXPECT_EQ(tool->URL, L"skin://#13312");

  frame_.Open(service_, instance());
  CString title;
  ASSERT_EQ(service_->GetTitle(&title), S_OK);
  EXPECT_EQ(title, L"Towary");
}

TEST_F(ServiceTest, ListsTheCommandsThatHaveNoName) {
  struct Sink : com::Implements<IErpCommandSink> {
    HRESULT OnModule(TextView text) override { return com::Store(&title, text); }
    HRESULT OnCommand(UINT id, TextView) override {
      return com::Guarded([&] { ids.push_back(id); });
    }
    CString title;
    std::vector<UINT> ids;
  };
  const auto sink = com::Make<Sink>();
  ASSERT_EQ(service_->QueryViewInfo(&frame_.site(), instance(), sink), S_OK);
  EXPECT_EQ(sink->title, L"Towary");
  EXPECT_THAT(sink->ids, testing::AllOf(Contains(kCmdSetFlag), Not(Contains(kCmdOwn))));
  EXPECT_EQ(service_->view(), nullptr);
  Open();
  EXPECT_EQ(service_->QueryViewInfo(&frame_.site(), instance(), sink), E_UNEXPECTED);
}

// A window that the database describes.
class StoredModuleTest : public ServiceTest {
 protected:
  static constexpr LONG kModule = 7;

  StoredModuleTest() {
    Sql(LR"(
      INSERT INTO ui_Modul VALUES (7, 70, 'Magazyn', 'główny', 3, 1, 2)
      INSERT INTO ui_Operacja VALUES (1, 'własna'), (2, '#13328'), (3, '#18435')
      INSERT INTO ui_Ikona VALUES (70, 1, 2, 'edit', NULL)
      INSERT INTO ui_Funkcja (uif_IdModulu, uif_Worek, uif_Pozycja, uif_PozycjaOjca, uif_Styl, uif_Napis,
                              uif_TypOperacji, uif_IdOperacji, uif_Domyslna) VALUES
        (7, 0, 0, NULL, 0, 'Towar', NULL, NULL, 0), (7, 0, 1, 0, 0, 'Popraw', 1, 2, 0),
        (7, 1, 0, NULL, 0, 'Popraw', 1, 2, 0),
        (7, 2, 0, NULL, 0, 'Własna', 1, 1, 1), (7, 2, 1, NULL, 1, NULL, NULL, NULL, 0),
        (7, 2, 2, NULL, 0, 'Inne', NULL, NULL, 0), (7, 2, 3, 2, 0, 'Popraw', 1, 2, 1),
        (7, 2, 4, NULL, 0, 'Pętla', 1, 3, 0)
      INSERT INTO ui_SkrotModul VALUES (7, 69, 1, 1, 0, 1, 2)
      INSERT INTO ui_ModulPowiazany VALUES (7, 0, 8, 1, 0, 'Zakupy')
      INSERT INTO ui_Filtr VALUES (1, 7, 'Towary', 'g_Kind = 0'), (2, 7, 'Usługi', 'g_Kind = 1'),
                                  (3, 7, 'Zepsuty', 'nie_ma = 1'))");
  }
};

TEST_F(StoredModuleTest, HandsOutItsRows) {
  Open(kModule);
  CString subtitle;
  LONG scheme = 0;
  bool program = false;
  const tagErpFunctionData* function = nullptr;
  const tagErpToolData* tool = nullptr;
  const tagErpAssocSvcData* associated = nullptr;
  for (const HRESULT hr : {service_->GetSubtitle(&subtitle), service_->GetColorScheme(&scheme),
                           service_->IsProgramModule(&program), service_->GetFunction(1, &function),
                           service_->GetTool(0, &tool), service_->GetAssocSvc(0, &associated)})
    ASSERT_EQ(hr, S_OK);
  EXPECT_EQ(std::tuple(subtitle, scheme, program), std::tuple(L"główny", 3, true));
  EXPECT_EQ(std::tuple(function->StrId, function->PozycjaOjca, function->BezOdRazuMenu),
            std::tuple(L"#13328", 0, true));
  EXPECT_EQ(std::pair(tool->icon, tool->PozycjaOjca), std::pair(ui::Icon::kEdit, kNoId));
  EXPECT_EQ(associated->Napis, L"Zakupy");
  EXPECT_EQ(service_->GetTool(1, &tool), E_FAIL);
}

TEST_F(StoredModuleTest, ItsContextMenuAndKeysRunTheWindowsCommands) {
  Open(kModule);
  user_.ExpectMenu(18435);
  window_.OpenContextMenu();
  EXPECT_THAT(Outline(user_.last_menu()),
              testing::StartsWith(L"18432:Własna\tEnter - Inne[18434:Popraw\tShift+Ctrl+E] 18435:Pętla -"));

  window_.Press({VK_RETURN});
  grid().ClickRow(2);
  EXPECT_EQ(service_->Execute(kOperationCommand, 0, L"Własna", {}), S_OK);
  EXPECT_THAT(service_->own_runs, ElementsAre(1, 2));
  EXPECT_EQ(service_->Execute(kOperationCommand, 0, L"nieznana", {}), E_FAIL);

  ExpectNameDialog(L"młot");
  window_.Press({.code = 'E', .ctrl = true, .shift = true});
  EXPECT_THAT(Names(), ElementsAre(L"gwóźdź", L"młot"));

  window_.Select(kKind, L"usługi");
  bool enabled = true;
  EXPECT_EQ(service_->GetCommandState(kOperationCommand, 0, L"własna", &enabled), S_OK);
  EXPECT_FALSE(enabled);
  EXPECT_FALSE(frame_.IsCommandEnabled(18434));
  EXPECT_THAT(user_.TakeMessageTexts(), IsEmpty());
}

TEST_F(StoredModuleTest, AScriptRunsFromItsKeyAndItsFailureIsShownOnce) {
  struct Scripted : Service {
    HRESULT RunScriptOperation(LONG id) override {
      runs.push_back(id);
      return runs.size() == 1 ? S_OK : com::Fail(E_FAIL, L"Błąd skryptu.");
    }
    std::vector<LONG> runs;
  };
  Sql(L"INSERT INTO ui_Operacja VALUES (4, 'Przelicz') INSERT INTO ui_SkrotModul VALUES (7, 82, 1, 1, 0, 11, "
      L"4)");
  const auto service = com::Make<Scripted>();
  frame_.Open(service, instance(), kModule);
  for (int i = 0; i < 2; ++i) window_.Press({.code = 'R', .ctrl = true, .shift = true});
  EXPECT_THAT(service->runs, ElementsAre(4, 4));
  EXPECT_THAT(presenter_.TakeTexts(), ElementsAre(L"Błąd skryptu."));
  EXPECT_THAT(user_.TakeMessageTexts(), IsEmpty());
  bool enabled = false;
  EXPECT_EQ(service->GetCommandState(kOperationScript, 4, L"Przelicz", &enabled), S_FALSE);
  EXPECT_TRUE(enabled);
}

TEST_F(StoredModuleTest, RemembersThePredefinedFilterAndSurvivesABrokenOne) {
  Open(kModule);
  EXPECT_THAT(Names(), ElementsAre(L"gwóźdź", L"młotek")) << "the first filter, since one is required";
  ASSERT_EQ(service_->SetFilter(3), S_OK);
  EXPECT_THAT(user_.TakeMessageTexts(), ElementsAre(L"Nie udało się odczytać listy."));
  ASSERT_EQ(service_->SetFilter(2), S_OK);
  Open(kModule);
  EXPECT_THAT(Names(), ElementsAre(L"transport"));

  EXPECT_EQ(service_->SetFilter(99), E_INVALIDARG);
  Open(kModule);
  EXPECT_EQ(Rows(L"SELECT uiu_UserId, uiu_ServiceId, uiu_FilterId FROM ui_FiltrModul"), "1|7|99");
  EXPECT_THAT(Names(), ElementsAre(L"gwóźdź", L"młotek"));
}

TEST_F(StoredModuleTest, AFilterChosenBeforeTheWindowExistsReachesIt) {
  ASSERT_EQ(service_->Init(instance(), {}), S_OK);
  ASSERT_EQ(service_->SetModuleId(kModule), S_OK);
  ASSERT_EQ(service_->SetFilter(2), S_OK);
  frame_.Open(service_, instance(), kModule);
  EXPECT_THAT(Names(), ElementsAre(L"transport"));
  window_.Press({VK_RETURN});
  EXPECT_THAT(service_->own_runs, ElementsAre(3));
}

TEST_F(StoredModuleTest, ADamagedDescriptionIsReportedAndTheWindowOpens) {
  Sql(L"UPDATE ui_Funkcja SET uif_Styl = NULL WHERE uif_Worek = 1");
  Open(kModule);
  EXPECT_EQ(presenter_.TakeTexts().size(), 1u);
  EXPECT_EQ(grid().RowCount(), 3);
}

}  // namespace
}  // namespace test::goods
