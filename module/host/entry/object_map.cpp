#include "module/host/entry/object_map.h"

#include <vector>

#include "module/accounts/generator/borvalin.h"
#include "module/accounts/generator/lista_bledow.h"
#include "module/accounts/konto/konto.h"
#include "module/accounts/konto/konto_param.h"
#include "module/accounts/linking/karoteki_powiazane_konta.h"
#include "module/accounts/parameters/konta_specjalne.h"
#include "module/accounts/parameters/konta_syntetyczne.h"
#include "module/api/class_ids.h"
#include "module/api/startwizard/components.h"
#include "module/chartui/informer/konto_informator.h"
#include "module/chartui/list/borvalin_svc.h"
#include "module/chartui/lookup/konto_instynkt.h"
#include "module/chartui/lookup/konto_lookup.h"
#include "module/host/scripts/component_pair.h"
#include "module/openingbalance/object/bilans_otwarcia.h"
#include "module/openingbalance/scripting/qxa_bilans_otwarcia.h"
#include "module/registries/numbering/kp_dodaj_param.h"
#include "module/registries/numbering/kp_informator.h"
#include "module/registries/numbering/nadawanie_analityk.h"
#include "module/registries/objects/kartoteka_filtrowana.h"
#include "module/registries/objects/kartoteka_stala.h"
#include "module/registries/objects/kartoteka_wlasna.h"
#include "module/registries/objects/kartoteka_zwykla_element.h"
#include "module/registries/windows/kartoteki_lookup.h"
#include "module/registries/windows/kartoteki_wlasne_svc.h"
#include "module/scripting/chart/qxa_konta.h"
#include "module/scripting/chart/qxa_konta_lista.h"
#include "module/scripting/chart/qxa_konto.h"
#include "module/scripting/chart/qxa_pk_manager.h"
#include "module/scripting/service/qxa_modul.h"
#include "module/startwizard/service/kvo_start_wizard.h"
#include "module/userobjects/fields/field_creator.h"
#include "module/userobjects/windows/tab_pages.h"

std::span<const ObjectMapEntry> ObjectMap() {
  // clang-format off
  static const std::vector<ObjectMapEntry> entries{
      {CLSID_CoBorvalin, L"Kalvero.GeneratorPK.1", L"CoBorvalin Class", CreateStandalone<CCoBorvalin>},
      {CLSID_CoListaBledowImpl, L"Kalvero.ListaBledow.1", L"CoListaBledowImpl Class", CreateAggregatable<CCoListaBledowImpl>},
      {CLSID_CoBorvalinSvc, L"Kalvero.Borvalin.1", L"CoBorvalinSvc Class", RefuseCreation, MakeFactory<_Tv2FlgClassFactory<CCoBorvalinSvc, CQXAModulBorvalin>>},
      {CLSID_CoKontaSpecjalne, L"Borvalin.KontaSpecjalne.1", L"CoKontaSpecjalne Class", CreateStandalone<CCoKontaSpecjalne>},
      {CLSID_CoKontaSyntetyczne, L"Kalvero.KontaSyntetyczne.1", L"CoKontaSyntetyczne Class", CreateStandalone<CCoKontaSyntetyczne>},
      {CLSID_CoKonto, L"Kalvero.Konto.1", L"CoKonto Class", RefuseCreation, MakeFactory<_Tv2FlgClassFactory<CCoKonto, CQXAKonto>>},
      {CLSID_CoKontoInformator, L"Borvalin.KontoInformator.1", L"CoKontoInformator Class", CreateStandalone<CCoKontoInformator>},
      {CLSID_CoKontoInstynkt, L"Borvalin.KontoInstynkt.1", L"CoKontoInstynkt Class", CreateStandalone<CCoKontoInstynkt>},
      {CLSID_CoKontoLookup, L"Borvalin.KontoLookup.1", L"CoKontoLookup Class", CreateStandalone<CCoKontoLookup>},
      {CLSID_CoBilansOtwarcia, L"Kalvero.BilansOtwarcia.1", L"CoBilansOtwarcia Class", CreateStandalone<CCoBilansOtwarcia>},
      {CLSID_CoKontoParam, L"Kalvero.ParametryNowegoKonta.1", L"CoKontoParam Class", CreateStandalone<CCoKontoParam>},
      {CLSID_CoNadawanieAnalityk, L"Kalvero.NadawanieAnalityk.1", L"CoNadawanieAnalityk Class", CreateStandalone<CCoNadawanieAnalityk>},
      {CLSID_CoKPDodajParam, L"Kalvero.KPDodajParam.1", L"CoKPDodajParam Class", CreateStandalone<CCoKPDodajParam>},
      {CLSID_CoKPInformator, L"Kalvero.KPInformator.1", L"CoKPInformator Class", CreateAggregatable<CCoKPInformator>, MakeFactory<CFlgComClassFactory>, true},
      {CLSID_CoKartotekaStala, L"Kalvero.KartotekaStala.1", L"CoKartotekaStala Class", CreateStandalone<CCoKartotekaStala>},
      {CLSID_CoKartotekaWlasna, L"Kalvero.KartotekaWlasna.1", L"CoKartotekaWlasna Class", CreateStandalone<CCoKartotekaWlasna>},
      {CLSID_CoKartotekaFiltrowana, L"Kalvero.KartotekaFiltrowana.1", L"CoKartotekaFiltrowana Class", CreateStandalone<CCoKartotekaFiltrowana>},
      {CLSID_CoKartotekaZwyklaElement, L"Kalvero.KartotekaZwyklaElement.1", L"CoKartotekaZwyklaElement Class", CreateStandalone<CCoKartotekaZwyklaElement>},
      {CLSID_CoKarotekiPowiazaneKonta, L"Kalvero.Import.KarotekiPowiazaneKonta.1", L"CoKarotekiPowiazaneKonta Class", CreateStandalone<CCoKarotekiPowiazaneKonta>, MakeFactory<CFlgComClassFactory>, true},
      {CLSID_CoKartotekiWlasneSvc, L"Kalvero.KartotekiWlasne.1", L"CoKartotekiWlasneSvc Class", RefuseCreation, MakeFactory<_Tv2FlgClassFactory<CCoKartotekiWlasneSvc, CQXAModulKartotekiPowiazane>>},
      {CLSID_CoKartotekiWlasneLookup, L"Borvalin.KartotekiWlasneLookup.1", L"CoKartotekiWlasneLookup Class", CreateStandalone<CCoKartotekiWlasneLookup>},
      {CLSID_CoKartotekiPowiazaneInstynkt, L"Kalvero.KartotekiPowiazaneInstynkt.1", L"CoKartotekiPowiazaneInstynkt Class", CreateStandalone<CCoKartotekiPowiazaneInstynkt>},
      {CLSID_QXAKonto, L"Borvalin.QXAKonto.1", L"QXAKonto Class", RefuseCreation, MakeFactory<_Tv2QXAClassFactory<CCoKonto, CQXAKonto>>},
      {CLSID_QXAKonta, L"Borvalin.QXAKonta.1", L"QXAKonta Class", CreateStandalone<CQXAKonta>},
      {CLSID_QXAKontaLista, L"Borvalin.QXAKontaLista.1", L"QXAKontaLista Class", CreateStandalone<CQXAKontaLista>},
      {CLSID_QXAModulBorvalin, L"Kalvero.QXAModulBorvalin.1", L"QXAModulBorvalin Class", RefuseCreation, MakeFactory<_Tv2QXAClassFactory<CCoBorvalinSvc, CQXAModulBorvalin>>},
      {CLSID_QXAModulKartotekiPowiazane, L"Kalvero.QXAModulKartotekiPowiazane.1", L"QXAModulKartotekiPowiazane Class", RefuseCreation, MakeFactory<_Tv2QXAClassFactory<CCoKartotekiWlasneSvc, CQXAModulKartotekiPowiazane>>},
      {CLSID_QXABilansOtwarcia, L"Borvalin.QXABilansOtwarcia.1", L"QXABilansOtwarcia Class", RefuseCreation, MakeFactory<_Tv2QXAClassFactory<CCoBilansOtwarcia, CQXABilansOtwarcia>>},
      {CLSID_QXAPKManager, L"Borvalin.QXAPKManager.1", L"QXAPKManager Class", CreateStandalone<CQXAPKManager>},
      {CLSID_FoFieldCreator, L"Kalvero.FoFieldCreator.1", L"FoFieldCreator Class", CreateStandalone<CFoFieldCreator>},
      {CLSID_FoTabPages, L"Kalvero.FoTabPages.1", L"FoTabPages Class", CreateStandalone<CFoTabPages>},
      {CLSID_CoKvoStartWizard, L"Borvalin.KvoStartWizard.1", L"CoKvoStartWizard Class", CreateStandalone<CCoKvoStartWizard>},
  };
  // clang-format on
  return entries;
}
