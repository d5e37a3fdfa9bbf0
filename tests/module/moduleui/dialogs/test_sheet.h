#pragma once

#include <functional>
#include <string>

#include "module/host/object/window_events.h"
#include "module/host/userfields/flg_object_fo.h"
#include "module/moduleui/dialogs/object_property_dlg.h"
#include "tests/support/common/checks.h"
#include "tests/support/module/test_module.h"
#include "tests/support/ui/user.h"

namespace test::dialogs {

inline constexpr UINT kSheet = 900;
inline constexpr UINT kMainPage = 901;
inline constexpr UINT kOtherPage = 902;
inline constexpr UINT kSymbol = 101;
// Two pages may use one id.
inline constexpr UINT kCity = 101;
inline constexpr UINT kLimit = 102;

// Records the events of an object's window.
class Script : public ObjectWindowEvents {
 public:
  virtual ~Script() = default;

  HRESULT PoZaladowaniuInterfejsu(LONG* action) override { return Hear("loaded", action); }
  HRESULT PoPokazaniuInterfejsu(LONG* action) override { return Hear("shown", action); }
  HRESULT PoKliknieciuPrzycisku(LONG button, LONG* action) override {
    return Hear("button" + std::to_string(button), action);
  }
  HRESULT PoUkryciuInterfejsu(LONG* action) override { return Hear("hidden", action); }

  std::vector<std::string> heard;
  std::function<HRESULT(const std::string& event, LONG* action)> react;

 private:
  HRESULT Hear(const std::string& event, LONG* action) {
    heard.push_back(event);
    return react ? react(event, action) : S_OK;
  }
};

// A data object that needs a symbol, shown on the main page, and a city, shown on the other one.
class Till : public CComFlgObjectFO {
 public:
  static constexpr CLSID kClsid = "{3B0B5D0C-55A4-4C52-9C0E-6E1F3A7B9D21}";
  static constexpr TextView kProgId = L"Test.Till.1";

  explicit Till(LONG qx_type = -901);

  ObjectWindowEvents* Tv2ObiektZdarzenia() override { return &script; }
  IDispatch* GetQXAObject() override { return script_object; }
  ui::Menu GetMenu() override { return menu; }
  bool OnCmdMsg(UINT id, CCmdUI* update) override { return commands.OnCmdMsg(id, update); }
  HRESULT PrepareTv2Menu(ui::Menu& result) override;
  HRESULT StartTv2MenuCommand(UINT) override { return E_FAIL; }
  HRESULT BeforeUpdate() override { return before_update ? before_update() : S_OK; }

  Script script;
  com::Ptr<IDispatch> script_object;
  ui::Menu menu;
  ui::Menu script_menu;
  CCmdTarget commands;
  std::function<void()> more_checks;
  std::function<HRESULT()> before_update;

 protected:
  HRESULT OnValidate() override;
};

class TillPage : public CFlgObjectPropertyPage {
 public:
  TillPage(Till& till, UINT template_id);

  ui::DialogTemplate Template() const override;
  bool OnKillActivePage() override { return may_leave; }
  bool OnSetActivePage() override { return may_enter; }

  bool may_leave = true;
  bool may_enter = true;
  std::function<void()> on_load;
  std::function<void()> on_save;

 protected:
  void OnLoadData(CFlgDataExchange& dx) override;
  void OnSaveData(CFlgDataExchange& dx) override;
};

class TillSheet : public CFlgObjectPropertyDlg {
 public:
  explicit TillSheet(Till& till, CWnd* owner = nullptr, int initial_page = 0);

  ui::DialogTemplate Template() const override { return SheetTemplate(L"Kasa", {560, 380}); }

  TillPage main;
  TillPage other;
};

// The stored till 1 is "K1" of "Opole". It is locked for editing.
class SheetTest : public ModuleTest {
 protected:
  SheetTest();

  // Hands the dialog to `script`, and cancels it if that leaves it open. Answers how it ended.
  int Run(CDialog& dialog, std::function<void(Window&)> script);
  std::string Stored() { return Rows(L"SELECT t_Symbol, t_City FROM t_Till ORDER BY t_Id"); }

  User user_;
  com::Ptr<Till> till_ = com::Make<Till>();

 private:
  com::ClassRegistration registration_{Till::kClsid, Till::kProgId, [] { return com::Make<Till>(); }};
};

}  // namespace test::dialogs
