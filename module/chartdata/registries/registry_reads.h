#pragma once

#include <array>
#include <optional>

#include "module/api/source_kinds.h"
#include "platform/ado/ado.h"

// The values of a filtered registry's three filters; nothing for one that is off. They mean:
//   contractors: country, group, feature      fixed assets: classification group
//   employees:   group, feature               intangibles:  kind
using RegistryFilters = std::array<std::optional<LONG>, 3>;

// From the current row of a recordset over pk_Kartoteka.
RegistryFilters ReadFilters(_Recordset* registry);

struct RegistryDefinition {
  // Filtered by the user; the fixed registries have that type too.
  bool IsFiltered() const { return type == kRegistryFiltered && !built_in; }

  LONG type = kRegistryFixed;
  bool built_in = false;
  CString name;
  // 0 when there is none.
  LONG source_kind = 0;
  RegistryFilters filters;
  // Nothing when it is off.
  std::optional<CString> sql_filter;
};

// Whatever reads a registry's row raises adErrNoCurrentRecord for an unknown id.
RegistryDefinition ReadRegistry(_Connection* connection, LONG registry_id);

struct RegistryTypeAndSource {
  LONG type = kRegistryFixed;
  LONG source_kind = 0;
};
RegistryTypeAndSource KP_TypIZrodloKartoteki(_Connection* connection, LONG registry_id);
CString KP_NazwaKartoteki(_Connection* connection, LONG registry_id);
// 0 when the registry sets none.
LONG KP_DlugoscAnalityki(_Connection* connection, LONG registry_id);
// Whether an own registry has elements.
bool KP_KartotekaMaElementy(_Connection* connection, LONG registry_id);
// Whether an account of any year is linked to the registry.
bool KP_KartotekaUzywana(_Connection* connection, LONG registry_id);

// Whether a registry of one company or year can stand for a registry of another. Any two fixed ones can.
bool KP_WczytajKartoteke(_Connection* connection_a, LONG id_a, _Connection* connection_b, LONG id_b);

// Nothing for a multi-currency cash desk and for other source kinds.
std::optional<CString> KP_WalutaKasyLubRachunku(_Connection* connection, LONG source_kind, LONG element_id);

// The query's first value as a text for the user; "<BŁĄD>" when there is none or the query fails.
CString KP_PodajWartoscSqlA(_Connection* connection, TextView sql);
