#include "module/chartui/parameters/borvalin_param_kartoteki.h"

#include "module/accounts/parameters/naming_methods.h"
#include "module/chartdata/source_kinds.h"
#include "module/resources/parameter_dialogs.h"

CBorvalinParam_Kartoteki::CBorvalinParam_Kartoteki(CCoKontaSpecjalne& parameters)
    : CFlgObjectPropertyPage(&parameters, kPageParametryKartoteki) {
  UINT control = kControlSposobyNazywania;
  for (const KartotekaSourceKind& kind : KP_TabelaRodzajowZrodel()) {
    if (SpecialAccountNamingMethods(kind.id).size() < 2) continue;
    choices_.push_back({control, kind.id});
    BindField(control++, SpecialAccountColumn(kind.id));
  }
}

ui::DialogTemplate CBorvalinParam_Kartoteki::Template() const {
  std::vector<ui::Item> fields;
  for (const auto& [control, source_kind] : choices_) {
    const CString label = CString(KP_PodajRodzajZrodla(source_kind).display_name) + L':';
    fields.push_back(ui::Field(label, ui::Combo(control).Width(52)));
  }
  const ui::Item hint =
      ui::Paragraph(
          L"Po zmianie sposobu nowe nazwy dostaną także istniejące konta tego roku obrotowego, "
          L"z wyjątkiem kont międzyokresowych kosztów.")
          .WithFont(ui::Font::kMuted);
  return {.caption = L"Kartoteki",
          .body = ui::Group(L"Nazwy kont kartotekowych", ui::Column({ui::Form(fields), hint}))};
}

void CBorvalinParam_Kartoteki::OnLoadData(CFlgDataExchange& dx) {
  for (const auto& [control, source_kind] : choices_) {
    CB_ResetContent(dx, control);
    for (const NamingMethod& method : SpecialAccountNamingMethods(source_kind))
      CB_Add(dx, control, method.description, method.method);
  }
  CFlgObjectPropertyPage::OnLoadData(dx);
}
