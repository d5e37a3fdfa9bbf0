#include "tests/module/scripting/scripted_windows.h"

#include "app/components/scripts/user_script.h"
#include "platform/base/encoding.h"

namespace test {

WindowScriptTest::WindowScriptTest() {
  AddAccount(L"100", {{L"ko_Nazwa", L"Kasa"}});
  AddAccount(L"130", {{L"ko_Nazwa", L"Bank"}});
  AddAccount(L"201", {{L"ko_Nazwa", L"Odbiorcy"}});
  Sql(L"INSERT ui_Modul (uim_Id) VALUES (7)");
}

void WindowScriptTest::Open(const CLSID& service, LONG module_id) {
  Close();
  service_ = com::Create<IFlgService>(service);
  frame_.Open(service_, instance(), module_id);
}

void WindowScriptTest::Close() {
  frame_.Unload();
  service_ = nullptr;
}

com::Ptr<IDispatch> WindowScriptTest::ScriptModule() const {
  com::Ptr<IDispatch> script_module;
  com::Check(service_->GetScriptObject(&script_module));
  return script_module;
}

std::string WindowScriptTest::RunInModule(TextView code) {
  app::UserScript script(instance(), CString(code) +
                                         LR"vb(
    Dim notes
    Sub Note(text)
      If notes <> "" Then notes = notes & "; "
      notes = notes & text
    End Sub
    Function AllNotes
      AllNotes = "" & notes
    End Function)vb");
  script.AddObject(L"Modul", ScriptModule());
  script.Run();
  return base::ToUtf8(script.Call(L"AllNotes").ToText());
}

}  // namespace test
