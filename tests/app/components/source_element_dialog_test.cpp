#include "app/components/elements/source_element.h"
#include "app/instance/module_loader.h"
#include "tests/support/host/test_host.h"
#include "tests/support/ui/user.h"

#include <set>

namespace app {
namespace {

class SourceElementDialogTest : public test::HostTest {
 protected:
  // Gives the field a value that it did not start with.
  static void Fill(test::Window& dialog, const ElementField& field, UINT control) {
    switch (field.kind) {
      case FieldKind::kText:
        return dialog.Type(control, L"Ż'" + std::to_wstring(control));
      case FieldKind::kTaxNumber:
        return dialog.Type(control, L"526-025-02-74");
      case FieldKind::kBankAccount:
        return dialog.Type(control, L"61 1090 1014 0000 0712 1981 2874");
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

TEST_F(SourceElementDialogTest, EveryFieldHasAnAltLetterOfItsOwn) {
  LoadModule();
  AddFiscalYear(2025);
  for (const ElementClass& description : ElementClasses()) {
    SCOPED_TRACE(testing::PrintToString(CString(description.title)));
    const com::Ptr<SourceElement> added = MakeSourceElement(description);
    com::Check(added->New(factory(), {}));
    user_.ExpectDialog([&](test::Window& dialog) {
      std::set<CString> letters;
      for (UINT control = kFirstElementControl; control < kFirstElementControl + description.fields.size();
           ++control) {
        const CString letter = dialog.AltLetterOf(control);
        ASSERT_FALSE(letter.empty()) << control;
        EXPECT_TRUE(letters.insert(letter).second) << testing::PrintToString(letter);
        dialog.Focus(kFirstElementControl + (control == kFirstElementControl ? 1 : 0));
        dialog.Press({.code = static_cast<UINT>(letter.front()), .alt = true});
        EXPECT_TRUE(dialog.HasFocus(control)) << testing::PrintToString(letter);
      }
      dialog.Click(IDCANCEL);
    });
    com::Ignore(com::Demand<IFlgItemView>(added)->Edit(nullptr, instance()));
  }
}

// Nazwa, Symbol, NIP, Państwo: the first fields of a contractor.
TEST_F(SourceElementDialogTest, AContractorsNipMustHaveItsCheckDigitRight) {
  LoadModule();
  AddFiscalYear(2025);
  constexpr UINT kNip = kFirstElementControl + 2;
  constexpr UINT kCountry = kFirstElementControl + 3;
  const struct {
    CString nip;
    CString country;
    bool accepted;
  } cases[] = {
      {L"526-025-02-74", L"Polska", true}, {L"PL 5260250274", L"Polska", true},
      {L"5260250275", L"Polska", false},   {L"526025027", L"Polska", false},
      {L"0000000030", L"Polska", false},   {L"0000000031", L"(brak)", false},
      {L"DE123456789", L"Polska", true},   {L"12345", L"Austria", true},
  };
  for (const auto& [nip, country, accepted] : cases) {
    SCOPED_TRACE(testing::PrintToString(nip));
    const com::Ptr<SourceElement> added = MakeSourceElement(ElementClasses().front());
    com::Check(added->New(factory(), {}));
    user_.ExpectDialog([&](test::Window& dialog) {
      dialog.Type(kFirstElementControl, L"Alfa");
      dialog.Type(kNip, nip);
      dialog.Select(kCountry, country);
      dialog.Click(IDOK);
      EXPECT_EQ(!dialog.IsOpen(), accepted);
      if (!dialog.IsOpen()) return;
      EXPECT_THAT(dialog.ErrorAt(kNip), testing::HasSubstr(L"cyfrą kontrolną"));
      dialog.Click(IDCANCEL);
    });
    com::Ignore(com::Demand<IFlgItemView>(added)->Edit(nullptr, instance()));
  }
  EXPECT_EQ(Rows(L"SELECT adr_NIP FROM adr__Ewid WHERE adr_TypAdresu = 1 ORDER BY adr_Id"),
            "526-025-02-74; PL 5260250274; DE123456789; 12345");
}

}  // namespace
}  // namespace app
