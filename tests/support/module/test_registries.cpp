#include "tests/support/module/test_registries.h"

#include "app/components/elements/element_classes.h"
#include "module/api/class_ids.h"
#include "module/chartdata/registries/new_element.h"
#include "module/chartdata/source_kinds.h"

namespace test {
namespace {

com::Ptr<IFlgItem> ElementObject(IFlgDataFactory* factory, LONG key) {
  return KP_UtworzObiektElementu(factory, KP_PodajRodzajZrodla(key).id);
}

}  // namespace

com::Ptr<CCoPodlaczKontoParam> LinkRequest(const std::vector<LONG>& registries, bool settlement) {
  const auto request = com::Make<CCoPodlaczKontoParam>();
  for (int level = 0; const LONG id : registries) request->Ustaw(level++, id);
  request->UstawRozrachunkowe(settlement);
  return request;
}

Item RegistryTest::NewItem(const CLSID& clsid, const Variant& parameter) {
  Item item(clsid);
  com::Check(item->New(factory(), parameter));
  return item;
}

Item RegistryTest::EditItem(const CLSID& clsid, LONG id) {
  Item item(clsid);
  com::Check(item->Fetch(factory(), id));
  com::Check(item->LockItem());
  return item;
}

LONG RegistryTest::AddFilteredRegistry(TextView name, LONG source_kind,
                                       std::initializer_list<Column> filters) {
  const Item registry = NewItem(CLSID_CoKartotekaFiltrowana);
  com::Check(registry.Set({{L"kw_Nazwa", name}, {L"kw_IdZrodla", source_kind}}).Set(filters).Save());
  return registry.id();
}

Item RegistryTest::NewElement(LONG key, TextView name) {
  Variant parameter = key;
  if (!IsUserRegistry(key)) {
    const auto parameters = com::Create<IKPDodajParam>(CLSID_CoKPDodajParam);
    KP_UstawParametryDodawania(parameters, key, {});
    parameter = parameters;
  }
  Item element(ElementObject(factory(), key));
  com::Check(element->New(factory(), parameter));
  if (key == kSourceEmployees) {
    element.Set({{L"pr_Nazwisko", name}, {L"pr_Imie", L"Jan"}});
  } else if (key == kSourcePartners) {
    element.Set({{L"pw_Nazwisko", name}, {L"pw_Imie", L"Jan"}});
  } else {
    element.Set({{KP_PodajRodzajZrodla(key).name_column, name}});
  }
  return element;
}

LONG RegistryTest::AddElement(LONG key, TextView name, std::initializer_list<Column> columns) {
  const Item element = NewElement(key, name);
  com::Check(element.Set(columns).Save());
  return element.id();
}

Item RegistryTest::EditElement(LONG key, LONG id) {
  CLSID clsid;
  com::Check(com::Demand<IPersist>(ElementObject(factory(), key))->GetClassID(&clsid));
  return EditItem(clsid, id);
}

HRESULT RegistryTest::ChangeElement(LONG key, LONG id, std::initializer_list<Column> columns) {
  return com::Guarded([&] { return EditElement(key, id).Set(columns).Save(); });
}

HRESULT RegistryTest::DeleteElement(LONG key, LONG id) {
  return ElementObject(factory(), key)->Delete(factory(), id);
}

HRESULT RegistryTest::LinkAccount(TextView number, const std::vector<LONG>& registries, bool settlement,
                                  LONG year_id) {
  return Account().konto()->PodlaczKPEx(instance(), AccountId(number, year_id),
                                        LinkRequest(registries, settlement), true);
}

void RegistryTest::AddLinkedAccount(TextView number, const std::vector<LONG>& registries, bool settlement,
                                    LONG year_id) {
  AddAccount(number, {}, year_id);
  com::Check(LinkAccount(number, registries, settlement, year_id));
}

}  // namespace test
