#include "module/startwizard/pages/profile_page.h"

#include <array>

#include "module/api/startwizard/page_components.h"
#include "module/moduleui/dialogs/add_to_list.h"
#include "module/moduleui/dialogs/dictionary_lists.h"
#include "module/resources/start_wizard_pages.h"
#include "platform/tessaran/interfaces/data_factory.h"
#include "platform/ui/controls/lists.h"
#include "platform/ui/message_box.h"

namespace {

constexpr std::array kTypy = {kControlTypDzialalnosci, kControlTypNajem, kControlTypOsobaPrawna};
constexpr int kTypOsobaPrawna = 2;
// The institutions of this kind are tax offices.
constexpr LONG kRodzajUrzadSkarbowy = 1;

constexpr std::pair<UINT, TextView> kRodzaje[] = {{kControlDzHandlowa, L"pd_DzHandlowa"},
                                                  {kControlDzUslugowa, L"pd_DzUslugowa"},
                                                  {kControlDzProdukcyjna, L"pd_DzProdukcyjna"}};

// The forms of these indices are those of natural persons and of partnerships taxed as they are.
bool FormaOsobFizycznych(int index) { return index == 0 || index == 1 || index == 2 || index == 4; }

bool IsSet(const Variant& value) { return !value.IsNullOrEmpty() && value.ToLong() != 0; }

}  // namespace

CWizPage3::CWizPage3(CWizardModel& model) : CKreatorPage(model, kDialogWizPage3) {
  OnControl(kControlFormaPrawna, ui::Event::kChanged, [this] { OnLegalFormChosen(); });
  OnControl(kControlOsobaFizyczna, ui::Event::kChanged, [this] { EnablePerson(); });
  OnCommand(kControlDodajUrzad,
            [this] { Add(kControlUrzadSkarbowy, CLSID_UrzadSkarbowy, kRodzajUrzadSkarbowy); });
  OnCommand(kControlDodajWlasciciela, [this] { Add(kControlWlasciciel, CLSID_OsobaFizyczna, {}); });
}

ui::DialogTemplate CWizPage3::Template() const {
  return PageTemplate(
      L"Sprecyzuj profil działalności",
      ui::Column(
          {ui::Paragraph(L"Określenie informacji dotyczących prowadzonej działalności gospodarczej. Są one "
                         L"wykorzystywane przy wyliczaniu deklaracji skarbowych oraz podczas generowania "
                         L"odpowiedniego wariantu planu kont."),
           ui::Form({ui::Field(L"Urząd &skarbowy:", ui::Row({ui::Combo(kControlUrzadSkarbowy).Grow(),
                                                             ui::Button(kControlDodajUrzad, L"Dodaj...")})),
                     ui::Field(L"&Forma prawna:", ui::Combo(kControlFormaPrawna)),
                     ui::Check(kControlOsobaFizyczna, L"&Osoba fizyczna do deklaracji:"),
                     ui::Field(L"Oso&ba:", ui::Row({ui::Combo(kControlWlasciciel).Grow(),
                                                    ui::Button(kControlDodajWlasciciela, L"Dodaj...")}))}),
           ui::Group(
               L"Typ prowadzonej działalności",
               ui::Column({ui::Radio(kControlTypDzialalnosci,
                                     L"Pozarolnicza działalność &gospodarcza, wolny zawód lub spółka nie "
                                     L"posiadająca osobowości prawnej"),
                           ui::Radio(kControlTypNajem, L"Na&jem, podnajem, dzierżawa"),
                           ui::Radio(kControlTypOsobaPrawna, L"Spół&ka posiadająca osobowość prawną")})),
           ui::Group(L"Rodzaj prowadzonej działalności",
                     ui::Row({ui::Check(kControlDzHandlowa, L"&handlowa"),
                              ui::Check(kControlDzUslugowa, L"&usługowa"),
                              ui::Check(kControlDzProdukcyjna, L"&produkcyjna")})),
           ui::Stretch()}));
}

void CWizPage3::SubclassControls() { FillLists(); }

void CWizPage3::FillLists() {
  CFlgDataExchange dx(errors(), *this, template_id());
  _Connection* connection = model().Connection();
  const auto keep = [&](UINT id) { return Get<CItemList>(id).GetSelectedData(); };
  const auto urzad = keep(kControlUrzadSkarbowy);
  const auto forma = keep(kControlFormaPrawna);
  const auto osoba = keep(kControlWlasciciel);
  CB_FillUS(connection, dx, kControlUrzadSkarbowy);
  CB_FillFormaPrawna(connection, dx, kControlFormaPrawna);
  CB_FillWspolnik(connection, dx, kControlWlasciciel);
  if (urzad) DLX_CBIdent(dx, kControlUrzadSkarbowy, *urzad);
  if (forma) DLX_CBIdent(dx, kControlFormaPrawna, *forma);
  if (osoba) DLX_CBIdent(dx, kControlWlasciciel, *osoba);
}

void CWizPage3::Add(UINT list, const CLSID& clsid, const Variant& context) {
  ui::RunShowingErrors(this, [&] {
    DodajDoListy(Get(list), {.clsid = clsid,
                             .context = context,
                             .factory = model().DataFactory(),
                             .instance = model().Instance(),
                             .refill = [this] { FillLists(); }});
  });
}

void CWizPage3::Load(CFlgDataExchange& dx) {
  _Recordset* podmiot = model().Podmiot();
  DLX_CBIdent(dx, kControlUrzadSkarbowy, podmiot->GetValue(L"pd_UrzSkarbowy").LongOr(0));
  DLX_CBIndex(dx, kControlFormaPrawna, podmiot->GetValue(L"pd_FormaPrawna").LongOr(-1));
  SetChecked(kControlOsobaFizyczna, IsSet(podmiot->GetValue(L"pd_OsobaFizyczna")));
  DLX_CBIdent(dx, kControlWlasciciel, podmiot->GetValue(L"pd_IdWlasciciela").LongOr(0));
  for (const auto& [id, column] : kRodzaje) SetChecked(id, IsSet(podmiot->GetValue(column)));
  SetRadio(kTypy, podmiot->GetValue(L"pd_TypDzialalnosci").LongOr(-1));
  EnablePerson();
}

void CWizPage3::Save(CFlgDataExchange& dx) {
  _Recordset* podmiot = model().Podmiot();
  const auto number = [](std::optional<LONG> value) { return value ? Variant(*value) : Variant::Null(); };
  podmiot->PutValue(L"pd_UrzSkarbowy", number(Get<CItemList>(kControlUrzadSkarbowy).GetSelectedData()));
  const int forma = Get<CItemList>(kControlFormaPrawna).GetCurSel();
  podmiot->PutValue(L"pd_FormaPrawna", forma < 0 ? Variant::Null() : Variant(static_cast<LONG>(forma)));
  const bool osoba = IsChecked(kControlOsobaFizyczna);
  podmiot->PutValue(L"pd_OsobaFizyczna", Variant(static_cast<LONG>(osoba)));
  if (osoba) DV_Required(dx, kControlWlasciciel, L"Proszę wybrać osobę fizyczną do deklaracji.");
  podmiot->PutValue(L"pd_IdWlasciciela", number(Get<CItemList>(kControlWlasciciel).GetSelectedData()));
  for (const auto& [id, column] : kRodzaje)
    podmiot->PutValue(column, Variant(static_cast<LONG>(IsChecked(id))));
  const int typ = GetRadio(kTypy);
  podmiot->PutValue(L"pd_TypDzialalnosci", typ < 0 ? Variant::Null() : Variant(static_cast<LONG>(typ)));
}

void CWizPage3::OnLegalFormChosen() {
  const bool osoba = FormaOsobFizycznych(Get<CItemList>(kControlFormaPrawna).GetCurSel());
  SetChecked(kControlOsobaFizyczna, osoba);
  SetRadio(kTypy, osoba ? 0 : kTypOsobaPrawna);
  EnablePerson();
}

void CWizPage3::EnablePerson() {
  const bool osoba = IsChecked(kControlOsobaFizyczna);
  Enable(kControlWlasciciel, osoba);
  Enable(kControlDodajWlasciciela, osoba);
}
