#pragma once

#include "module/accounts/linking/podlacz_konto_param.h"
#include "tests/support/module/test_chart.h"

namespace test {

// A country of the Union other than Poland.
inline constexpr LONG kGermany = 20;

// The registries to link under an account, level by level.
com::Ptr<CCoPodlaczKontoParam> LinkRequest(const std::vector<LONG>& registries, bool settlement = false);

// A chart test whose registries and elements go through their data objects. `key` is a source kind or the id
// of an own registry. Helpers that answer no HRESULT raise their failures.
class RegistryTest : public ChartTest {
 protected:
  Item NewItem(const CLSID& clsid, const Variant& parameter = {});
  // Fetched and locked.
  Item EditItem(const CLSID& clsid, LONG id);
  LONG AddFilteredRegistry(TextView name, LONG source_kind, std::initializer_list<Column> filters);

  // Named, and with the proposed analytic number.
  Item NewElement(LONG key, TextView name);
  LONG AddElement(LONG key, TextView name, std::initializer_list<Column> columns = {});
  Item EditElement(LONG key, LONG id);
  HRESULT ChangeElement(LONG key, LONG id, std::initializer_list<Column> columns);
  HRESULT DeleteElement(LONG key, LONG id);

  HRESULT LinkAccount(TextView number, const std::vector<LONG>& registries, bool settlement = false,
                      LONG year_id = 0);
  // Adds a synthetic account and links it.
  void AddLinkedAccount(TextView number, const std::vector<LONG>& registries, bool settlement = false,
                        LONG year_id = 0);
};

}  // namespace test
