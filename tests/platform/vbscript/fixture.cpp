#include "tests/platform/vbscript/fixture.h"

#include "platform/base/encoding.h"
#include "platform/base/format.h"
#include "platform/com/member_table.h"

namespace test {
namespace {

class Box final : public com::Dispatched<> {
 public:
  explicit Box(Log log) : log_(std::move(log)) {}

  const com::MemberTable& Members() const override {
    static const com::MemberTable table{
        com::Get(L"Name", [](Box& self) { return self.name_; }),
        com::Put(L"Name", [](Box& self, TextView name) { self.name_ = name; }),
        com::Get(L"Item", [](Box& self,
                             std::optional<LONG> i) { return i ? self.items_.at(*i) : Variant(self.name_); })
            .AsDefault(),
        com::Put(L"Item", [](Box& self, LONG i, const Variant& item) { self.items_.at(i) = item; })
            .AsDefault(),
        com::Method(L"Add", [](Box& self, const Variant& item) { self.items_.push_back(item); }),
        com::Get(L"Self", [](Box& self) { return com::Ptr<IDispatch>(&self); }),
        com::Method(L"Double", [](Box&, Variant& number) { number = number.ToLong() * 2; }),
        com::Method(L"Refuse", [](Box&) { return com::Fail(kRefused, L"Rok jest zamknięty"); }),
        com::Enumerator([](Box& self) { return com::MakeEnumerator(self.items_); }),
    };
    return table;
  }

 private:
  ~Box() override { *log_ += L'~' + name_ + L';'; }

  Log log_;
  CString name_;
  std::vector<Variant> items_;
};

class Host final : public com::Dispatched<> {
 public:
  explicit Host(ScriptRig& rig) : rig_(rig) {}

  const com::MemberTable& Members() const override {
    static const com::MemberTable table{
        com::Method(L"Log", [](Host& self, const CString& text) { *self.rig_.log += text + L';'; }),
        com::Method(L"Run", [](Host& self) { self.rig_.callback(); }),
    };
    return table;
  }

 private:
  ScriptRig& rig_;
};

class LoggingSite final : public vbscript::Site {
 public:
  explicit LoggingSite(Log log) : log_(std::move(log)) {}

  vbscript::Answer MsgBox(const vbscript::Message& message) override {
    *log_ += base::Format(L"%s/%s/%d/%d/%d;", message.text, message.title, message.buttons, message.icon,
                          message.default_button);
    return vbscript::Answer::kNo;
  }

  std::optional<CString> InputBox(TextView, TextView, TextView proposal) override {
    return proposal.empty() ? std::nullopt : std::optional(CString(proposal));
  }

  com::Ptr<IDispatch> CreateObject(TextView prog_id) override {
    if (prog_id != L"Box") return nullptr;
    return com::Make<Box>(log_);
  }

 private:
  Log log_;
};

}  // namespace

ScriptRig::ScriptRig() : script(com::Make<vbscript::Script>(std::make_shared<LoggingSite>(log))) {
  script->AddObject(L"Host", com::Make<Host>(*this));
  script->AddCode(
      LR"(
    Sub Echo(ByVal value)
      If IsNull(value) Then Host.Log "Null" Else Host.Log CStr(value)
    End Sub
    Function NewBox(name)
      Set NewBox = CreateObject("Box")
      NewBox.Name = name
    End Function)");
}

CString ScriptRig::Run(TextView source) {
  try {
    script->AddCode(source);
    script->Run();
    return *log;
  } catch (const vbscript::ScriptError& error) {
    EXPECT_NE(error.Description(), L"");
    return *log +
           base::Format(L"!%d@%d:%d", vbscript::NumberOfCode(error.Error()), error.line(), error.column());
  }
}

void ExpectOutputs(std::initializer_list<ScriptCase> cases) {
  for (const auto& [source, expected] : cases) {
    EXPECT_EQ(base::ToUtf8(ScriptRig().Run(source)), base::ToUtf8(expected)) << base::ToUtf8(source);
  }
}

void ExpectValues(std::initializer_list<ScriptCase> cases) {
  for (const auto& [source, expected] : cases) {
    ExpectOutputs({{L"Echo (" + source + L")", expected + (expected.starts_with(L'!') ? L"@1:1" : L";")}});
  }
}

}  // namespace test
