#include "app/components/elements/source_element.h"
#include "app/instance/module_loader.h"
#include "tests/support/host/test_host.h"
#include "tests/support/ui/user.h"

namespace app {
namespace {

class SourceElementDialogTest : public test::HostTest {
 protected:
  // Gives the field a value that it did not start with.
  static void Fill(test::Window& dialog, const ElementField& field, UINT control) {
    switch (field.kind) {
      case FieldKind::kText:
        return dialog.Type(control, L"Ż'" + std::to_wstring(control));
      case FieldKind::kDate:
        return dialog.Type(control, L"29.02.1980");
      case FieldKind::kChoice:
      case FieldKind::kLookup:
        return dialog.Select(control, dialog.Items(control).back());
      case FieldKind::kAnalytic:
      case FieldKind::kFlag:
        return;
    }
  }

  test::User user_;
};

TEST_F(SourceElementDialogTest, EveryClassShowsAgainWhatWasEntered) {
  LoadModule();
  AddFiscalYear(2025);
  for (const ElementClass& description : ElementClasses()) {
    SCOPED_TRACE(testing::PrintToString(CString(description.title)));
    std::map<UINT, CString> entered;
    const com::Ptr<SourceElement> added = MakeSourceElement(description);
    com::Check(added->New(factory(), {}));
    user_.ExpectDialog([&](test::Window& dialog) {
      for (UINT control = kFirstElementControl; const ElementField& field : description.fields) {
        Fill(dialog, field, control);
        entered[control] = dialog.Text(control);
        ++control;
      }
      dialog.Click(IDOK);
    });
    ASSERT_EQ(com::Demand<IFlgItemView>(added)->Edit(nullptr, instance()), S_OK);

    const com::Ptr<SourceElement> stored = MakeSourceElement(description);
    com::Check(stored->Fetch(factory(), added->id()));
    user_.ExpectDialog([&](test::Window& dialog) {
      for (const auto& [control, text] : entered) EXPECT_EQ(dialog.Text(control), text);
      dialog.Click(IDCANCEL);
    });
    com::Check(stored->Show(nullptr, instance()));
  }
}

}  // namespace
}  // namespace app
