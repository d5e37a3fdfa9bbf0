#include "module/startwizard/pages/phones_page.h"

#include "module/api/startwizard/page_components.h"
#include "module/moduleui/dialogs/dictionary_lists.h"
#include "module/resources/start_wizard_pages.h"
#include "module/startwizard/pages/entry_list.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/windows/controls/number_edits.h"
#include "platform/ui/controls/buttons.h"
#include "platform/ui/controls/lists.h"
#include "platform/ui/message_box.h"

namespace {

constexpr TextView kBrakRachunku =
    L"Nie można odczytać danych podstawowego rachunku bankowego podmiotu.\nNależy dodać podstawowy rachunek "
    L"bankowy przed uruchomieniem kreatora wdrożeniowego.";

// What the phone component is told: the company's own phones.
constexpr LONG kTelefonyWlasciciel = 1;
constexpr LONG kTelefonyRodzaj = 2;

constexpr EntryCommands kTelefonyPolecenia = {kControlTelefonDodaj, kControlTelefonPopraw,
                                              kControlTelefonUsun};

com::Ptr<IWprowadzanieTelefonu> Telefony() {
  return com::Create<IWprowadzanieTelefonu>(CLSID_WprowadzanieTelefonu);
}

// Whether the component changed the phones. Why it failed is shown; a user who gave up changed nothing.
bool Changed(HRESULT hr) {
  com::Check(hr);
  return hr == S_OK;
}

}  // namespace

CWizPage2a::CWizPage2a(CWizardModel& model) : CKreatorPage(model, kDialogWizPage2a) {
  OnCommand(kControlTelefonDodaj, [this] { DodajTelefon(); });
  OnCommand(kControlTelefonPopraw, [this] { PoprawTelefon(); });
  OnCommand(kControlTelefonUsun, [this] { UsunTelefon(); });
  OnControl(kControlRachunekIban, ui::Event::kChanged, [this] {
    Get<CBankAccountEdit>(kControlRachunekNumer).SetIban(IsChecked(kControlRachunekIban));
  });
}

ui::DialogTemplate CWizPage2a::Template() const {
  return PageTemplate(
      L"Uzupełnij telefony i rachunek bankowy",
      ui::Column(
          {// Broken into lines of its own: a text that wraps would make the page as high as its list of
           // phones would like to be, and push the account's last fields out of sight on a laptop's screen.
           ui::Label(L"Możliwość wpisania numerów telefonów i faksów oraz podstawowego rachunku bankowego\n"
                     L"podmiotu. Szczególnie ważne jest rachunek bankowy, wg którego możliwe będzie\n"
                     L"ewidencjonowanie operacji bankowych oraz tworzenie kont kartotekowych w planie kont."),
           // Alt+T leads to "Dodaj", the first control of the list that takes the focus.
           ui::Form({ui::Field(L"&Telefony, faksy:",
                               ui::Column({ui::Slot(kControlTelefony).Grow().Height(3),
                                           ui::Row({ui::Link(kControlTelefonDodaj, L"Dodaj"),
                                                    ui::Link(kControlTelefonPopraw, L"Popraw"),
                                                    ui::Link(kControlTelefonUsun, L"Usuń")})}))}),
           ui::Group(
               L"Podstawowy rachunek bankowy:",
               ui::Form(
                   {ui::Field(L"&Nazwa:", ui::Edit(kControlRachunekNazwa), kControlRachunekNazwaEtykieta),
                    ui::Field(L"N&umer:",
                              ui::Row({ui::BankAccountEdit(kControlRachunekNumer),
                                       ui::Check(kControlRachunekIban, L"&IBAN")}),
                              kControlRachunekNumerEtykieta),
                    ui::Field(L"&Bank:", ui::Memo(kControlRachunekBank, 2), kControlRachunekBankEtykieta),
                    ui::Field(L"Wa&luta:", ui::Combo(kControlRachunekWaluta).Width(8),
                              kControlRachunekWalutaEtykieta),
                    ui::Field(L"&Stan początkowy:", ui::AmountEdit(kControlRachunekStan))}))}));
}

void CWizPage2a::SubclassControls() {
  for (const UINT id : {kControlRachunekNazwaEtykieta, kControlRachunekNumerEtykieta,
                        kControlRachunekBankEtykieta, kControlRachunekWalutaEtykieta}) {
    Get(id).SetFont(ui::Font::kBold);
  }
  com::Ignore(com::Guarded([&] {
    const CDrvColInfo columns[] = {
        {.expression = L"tel_Id", .use = ColumnUse::kData},
        {.expression = L"tel_Faks", .caption = L"Faks", .width = 20, .cell = CellType::kCheck},
        {.expression = L"tel_Rodzaj",
         .caption = L"Typ",
         .width = 48,
         .cell = CellType::kChoice,
         .choices = L"1\tsłużbowy\n2\tdomowy\n3\tkomórkowy"},
        {.expression = L"tel_Nazwa", .caption = L"Nazwa", .width = 80},
        {.expression = L"tel_Numer", .caption = L"Numer", .width = 80, .stretch = true},
        {.expression = L"tel_Podstawowy", .caption = L"Podstawowy", .width = 24, .cell = CellType::kCheck},
    };
    const CDrvTableInfo key[] = {{.alias = L"TelEwid", .table = L"tel__Ewid", .key_column = L"tel_Id"}};
    telefony_.SetConfig({.title = L"Telefony i faksy", .multi_select = false}, columns, key,
                        model().Instance(), L"Podmiot - telefony i rachunki - telefony i faksy");
    telefony_.SetMainRecordset(model().Telefony()->Clone());
    SetEntryCommands(telefony_, kTelefonyPolecenia);
    telefony_.Init(*this, kControlTelefony);
  }));
}

bool CWizPage2a::ReadAccount(_Recordset* account) {
  read_ok_ = false;
  if (!account) return false;
  const HRESULT read = com::Guarded([&] {
    in_use_ = model().RachunekWUzyciu();
    read_ok_ = !account->GetValue(L"rb_IdWaluty").TextOr(L"").empty();
  });
  return SUCCEEDED(read) && read_ok_;
}

void CWizPage2a::Load(CFlgDataExchange& dx) {
  _Recordset* account = model().RachunekBankowy();
  if (!ReadAccount(account)) {
    dx.AddError(kControlRachunekNazwa, kBrakRachunku);
    ShowErrors();
  }
  CB_FillWaluty(model().Connection(), dx, kControlRachunekWaluta);
  Enable(kControlRachunekWaluta, !in_use_);
  Enable(kControlRachunekNumer, !in_use_);
  // Without an account the number is taken in the IBAN form, as a new account's is.
  if (!account) return SetChecked(kControlRachunekIban, true);
  const bool iban = account->GetValue(L"rb_IBAN").ToBool();
  Get<CBankAccountEdit>(kControlRachunekNumer).SetIban(iban);
  DLX_Field(dx, kControlRachunekNazwa, account, L"rb_Nazwa");
  DLX_Field(dx, kControlRachunekNumer, account, L"rb_Numer");
  DLX_Field(dx, kControlRachunekBank, account, L"rb_Bank");
  SetChecked(kControlRachunekIban, iban);
  const CString waluta = account->GetValue(L"rb_IdWaluty").TextOr(L"");
  auto& waluty = Get<CItemList>(kControlRachunekWaluta);
  for (int i = 0; i < waluty.GetCount(); ++i) {
    if (waluty.GetItemText(i) == waluta) waluty.SetCurSel(i);
  }
  DLX_Field(dx, kControlRachunekStan, account, L"rb_StanPoczatkowy");
}

void CWizPage2a::Save(CFlgDataExchange& dx) {
  DV_Required(dx, kControlRachunekNazwa, L"Należy podać nazwę rachunku.");
  if (DV_Required(dx, kControlRachunekNumer, L"Należy podać numer rachunku.")) {
    DV_PoprawnyRachunek(dx, kControlRachunekNumer);
  }
  DV_Required(dx, kControlRachunekBank, L"Należy podać bank.");
  DV_Required(dx, kControlRachunekWaluta, L"Należy wybrać walutę rachunku.");
  if (!read_ok_) dx.AddError(kControlRachunekNazwa, kBrakRachunku);
  // An account is written whole or not at all.
  if (HasErrors()) return;
  _Recordset* account = model().RachunekBankowy();
  account->PutValue(L"rb_IdWaluty", Variant(Get(kControlRachunekWaluta).GetWindowText()));
  DSX_Field(dx, kControlRachunekNazwa, account, L"rb_Nazwa");
  DSX_Field(dx, kControlRachunekNumer, account, L"rb_Numer");
  DSX_Field(dx, kControlRachunekBank, account, L"rb_Bank");
  account->PutValue(L"rb_IBAN", Variant(IsChecked(kControlRachunekIban)));
  DSX_Field(dx, kControlRachunekStan, account, L"rb_StanPoczatkowy");
}

bool CWizPage2a::PreTranslateMessage(const ui::Key& key) {
  if (const auto command = EntryCommandOfKey(telefony_, kTelefonyPolecenia, key)) {
    SendCommand(*command);
    return true;
  }
  return CKreatorPage::PreTranslateMessage(key);
}

void CWizPage2a::RefreshPhones(const Variant& id) {
  telefony_.ReplaceMainRecordset(model().Telefony()->Clone());
  telefony_.GridByRef().MoveToID(id);
  SetModified();
}

void CWizPage2a::DodajTelefon() {
  ui::RunShowingErrors(this, [&] {
    LONG id = 0;
    if (Changed(Telefony()->Dodaj(model().PodmiotObiekt(), kTelefonyWlasciciel, kTelefonyRodzaj, &id))) {
      RefreshPhones(Variant(id));
    }
  });
}

void CWizPage2a::PoprawTelefon() {
  Variant id;
  if (!telefony_.GridByRef().GetID(id) || id.IsNullOrEmpty()) return;
  ui::RunShowingErrors(this, [&] {
    if (Changed(
            Telefony()->Popraw(model().PodmiotObiekt(), kTelefonyWlasciciel, kTelefonyRodzaj, id.ToLong()))) {
      RefreshPhones(id);
    }
  });
}

void CWizPage2a::UsunTelefon() {
  Variant id;
  if (!telefony_.GridByRef().GetID(id) || id.IsNullOrEmpty()) return;
  ui::RunShowingErrors(this, [&] {
    if (Changed(
            Telefony()->Usun(model().PodmiotObiekt(), kTelefonyWlasciciel, kTelefonyRodzaj, id.ToLong()))) {
      telefony_.ReplaceMainRecordset(model().Telefony()->Clone());
      SetModified();
    }
  });
}
