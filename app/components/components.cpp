#include "app/components/components.h"

#include "app/components/elements/source_element.h"
#include "app/components/fiscal_year/fiscal_year.h"
#include "app/components/lists/flag_chooser.h"
#include "app/components/lists/grid_filters.h"
#include "app/components/openingbalance/currency_units.h"
#include "app/components/openingbalance/settlement_analysis.h"
#include "app/components/openingbalance/settlement_documents.h"
#include "app/components/password/user_password.h"
#include "app/components/printing/table_print.h"
#include "app/components/scripts/script_host.h"
#include "app/components/scripts/script_services.h"
#include "app/components/startwizard/account_placement.h"
#include "app/components/startwizard/company_rows.h"
#include "app/components/startwizard/declaration_objects.h"
#include "app/components/startwizard/setup_helpers.h"
#include "app/components/startwizard/setup_objects.h"
#include "app/components/userobjects/definition_object.h"
#include "app/components/userobjects/numbering.h"
#include "app/components/userobjects/record_lookup.h"
#include "app/components/userobjects/type_ahead.h"
#include "app/components/userobjects/user_object.h"
#include "module/api/class_ids.h"
#include "module/api/openingbalance/components.h"
#include "module/api/startwizard/components.h"
#include "module/api/startwizard/page_components.h"
#include "module/api/userobjects/class_ids.h"
#include "module/host/helpers/wizard_component.h"

namespace app {

std::vector<com::ClassRegistration> RegisterComponents() {
  std::vector<com::ClassRegistration> classes;
  classes.emplace_back(CLSID_RokObrotowy, L"Kalvero.RokObrotowy.1", [] { return com::Make<FiscalYear>(); });
  // The same class, as the family's other programs ask for it.
  classes.emplace_back(CLSID_RokObrotowyInfo, L"", [] { return com::Make<FiscalYear>(); });
  classes.emplace_back(CLSID_RozrachunkiBO, L"", [] { return com::Make<RozrachunkiBO>(); });
  classes.emplace_back(CLSID_Wydruk, L"", [] { return com::Make<TablePrint>(); });
  classes.emplace_back(CLSID_FlagChooser, L"", [] { return com::Make<FlagChooser>(); });
  classes.emplace_back(CLSID_GridTabFilter, L"", [] { return com::Make<GridFilters>(); });
  classes.emplace_back(CLSID_AnalizaRozrachunkow, L"", [] { return com::Make<SettlementAnalysis>(); });
  classes.emplace_back(CLSID_LiczbaJednostekWaluty, L"", [] { return com::Make<CurrencyUnits>(); });
  for (const ElementClass& element : ElementClasses()) {
    classes.emplace_back(element.clsid, L"", [&element] { return MakeSourceElement(element); });
  }
  classes.emplace_back(CLSID_ScriptHost, L"", MakeScriptHost);
  classes.emplace_back(CLSID_AccountBalances, L"", MakeAccountBalances);
  classes.emplace_back(CLSID_ConnectionDescription, L"", MakeConnectionDescription);
  classes.emplace_back(CLSID_RelatedObject, L"", MakeRelatedObject);
  classes.emplace_back(CLSID_FoObject, L"", [] { return com::Make<FoObject>(); });
  classes.emplace_back(CLSID_FoDefinition, L"", [] { return com::Make<FoDefinitionObject>(); });
  classes.emplace_back(CLSID_FoNumbering, L"", [] { return com::Make<FoNumbering>(); });
  classes.emplace_back(CLSID_FoDictionary, L"", [] { return com::Make<FoDictionary>(); });
  for (const TypeAheadKind& kind : TypeAheadKinds()) {
    classes.emplace_back(kind.clsid, L"", [&kind] { return com::Make<RecordTypeAhead>(kind); });
    classes.emplace_back(kind.lookup, L"", [&kind] { return com::Make<RecordLookup>(kind); });
  }
  classes.emplace_back(CLSID_HasloUzytkownika, L"", MakeUserPassword);
  // The first start's own objects; its fiscal year is the one above.
  classes.emplace_back(CLSID_KreatorRokObrotowy, L"", [] { return com::Make<FiscalYear>(); });
  for (const SetupObjectClass& setup : SetupObjectClasses()) {
    classes.emplace_back(setup.object.clsid, L"", [&setup] { return com::Make<SetupObject>(setup); });
  }
  classes.emplace_back(CLSID_RachunekPodmiotu, L"", MakeCompanyAccountFinder);
  classes.emplace_back(CLSID_WizardComponent, L"", MakeFamilyWizard);
  classes.emplace_back(CLSID_UmiejscowienieKont, L"", MakeAccountPlacement);
  classes.emplace_back(CLSID_TowarzyszKreatora, L"", MakeFirstStartCompanion);
  classes.emplace_back(CLSID_WprowadzanieTelefonu, L"", MakePhoneEntry);
  classes.emplace_back(CLSID_MetodaRozliczeniaVat, L"", MakeVatMethods);
  classes.emplace_back(CLSID_UrzadSkarbowy, L"", MakeTaxOffice);
  classes.emplace_back(CLSID_OsobaFizyczna, L"", MakeDeclarationPerson);
  // The centre of card settlements is a contractor as any other.
  const ElementClass& contractors =
      *std::ranges::find(ElementClasses(), CLSID_Kontrahent, &ElementClass::clsid);
  classes.emplace_back(CLSID_KreatorKontrahent, L"",
                       [&contractors] { return MakeSourceElement(contractors); });
  return classes;
}

}  // namespace app
