// The position that a grid of positions asks a script about, as the script sees it.

#include "module/host/userfields/pola_wlasne.h"
#include "module/userobjects/windows/subtype_grid.h"
#include "platform/base/encoding.h"
#include "platform/vbscript/script.h"
#include "tests/module/userobjects/user_objects_fixture.h"

namespace test {
namespace {

// A script needs no message boxes and makes no objects here.
class QuietSite final : public vbscript::Site {
 public:
  vbscript::Answer MsgBox(const vbscript::Message&) override { return vbscript::Answer::kOk; }
  std::optional<CString> InputBox(TextView, TextView, TextView) override { return std::nullopt; }
  com::Ptr<IDispatch> CreateObject(TextView) override { return nullptr; }
};

// A company's script that hears the budget's events: it notes what it reads of a position that is to be
// added, sets the account's own field through it and shows its form, and keeps the position.
constexpr TextView kListener =
    LR"vb(
Dim notes, kept
Sub Note(text)
  notes = notes & text & ";"
End Sub
Sub NoteFailure(name)
  Note name & "=" & Hex(Err.Number)
  Err.Clear
End Sub
Function PrzedDodaniemPozycji(grid, position)
  Set kept = position
  Note position.OpisObiektu
  Note position.OpisObiektuXml
  Note position.Zarezerwowane
  Note position.Klucz
  Note position.IdDefinicji & "/" & position.NazwaDefinicji & "/" & position.TabelaWartosci
  Note position.PoleWlasne("pwd_Tekst01")
  position.PoleWlasne("pwd_Tekst01") = "MPK 7"
  position.Wyswietl
  On Error Resume Next
  Set parent = position.Rodzic
  NoteFailure "Rodzic"
  Set application = position.Aplikacja
  NoteFailure "Aplikacja"
  id = position.IdObiektuNadrzednego
  NoteFailure "IdObiektuNadrzednego"
  value = position.PoleWlasne("pwd_Nic")
  NoteFailure "PoleWlasne"
  value = position.Wartosc("Nic")
  NoteFailure "Wartosc"
  On Error GoTo 0
  PrzedDodaniemPozycji = True
End Function
Function Heard()
  Heard = notes
End Function
Function KeptDescription()
  On Error Resume Next
  KeptDescription = kept.OpisObiektu
  KeptDescription = Hex(Err.Number)
End Function
)vb";

class PositionScriptTest : public UserObjectsTest {
 protected:
  PositionScriptTest() {
    Sql(L"INSERT INTO pw_Pole (pwp_TypObiektu, pwp_Typ, pwp_Pole, pwp_Nazwa, pwp_Format) "
        L"VALUES (-138, 3, 'pwd_Tekst01', 'Miejsce powstania kosztów', 20)");
    account_ = NewAccount(L"201");
    com::Check(com::Demand<IFlgPolaWlasne>(account_.item())->SetValue(L"pwd_Tekst01", L"MPK 1"));
    SetValue(account_, L"Opiekun", L"Nowak");
    listener_->AddCode(kListener);
    listener_->Run();
    com::PutProperty(Budget(account_), L"Zdarzenia", Variant(listener_.get()));
  }
  ~PositionScriptTest() override { listener_->Stop(); }

  IFactoryObjectFieldSubtypeGrid& Field() const {
    const CFactoryObjectDefinition& definition =
        *Host(account_).GetFoHelper()->definitions().front()->definition();
    return dynamic_cast<IFactoryObjectFieldSubtypeGrid&>(*definition.FindFieldByName(L"Pozycje"));
  }

  std::string Heard() { return base::ToUtf8(listener_->Call(L"Heard").ToText()); }

  Account account_;
  com::Ptr<vbscript::Script> listener_ = com::Make<vbscript::Script>(std::make_shared<QuietSite>());
};

TEST_F(PositionScriptTest, AScriptReadsDescribesAndShowsThePositionAndReachesTheAccountsOwnFields) {
  CFactoryObjectSubtypeGrid grid(Field());
  grid.AttachHost(&Component(account_));
  int forms = 0;
  grid.SetFormRunner([&](IFoObject&) { return ++forms > 0; });
  const com::Ptr<IFoObject> added = grid.NewPosition();
  ASSERT_TRUE(grid.AddPosition(added));

  EXPECT_EQ(Heard(),
            "Obiekt QX dla Aplikacji;<xml>Obiekt QX dla Aplikacji</xml>;0;0;2/Pozycja "
            "budżetu/fo_BudzetPozycja;MPK 1;"
            "Rodzic=8000FFFF;Aplikacja=80004003;IdObiektuNadrzednego=8000FFFF;PoleWlasne=80004005;"
            "Wartosc=80041771;");
  EXPECT_EQ(forms, 1);
  Variant own;
  com::Check(com::Demand<IFlgPolaWlasne>(account_.item())->GetValue(L"pwd_Tekst01", &own));
  EXPECT_EQ(own, Variant(L"MPK 7"));
  EXPECT_EQ(listener_->Call(L"KeptDescription"), Variant(L"800401FD"))
      << "the position is the script's only while the grid asks";
}

TEST_F(PositionScriptTest, APositionWhoseGridNoWindowShowsHasNoFormToShow) {
  CFactoryObjectSubtypeGrid grid(Field());
  grid.AttachHost(&Component(account_));
  EXPECT_RAISES(grid.AddPosition(grid.NewPosition()), E_UNEXPECTED);
}

}  // namespace
}  // namespace test
