#include "module/chartdata/registries/registry_reads.h"

#include <algorithm>
#include <ranges>

#include "platform/tessaran/sql.h"

RegistryFilters ReadFilters(_Recordset* registry) {
  RegistryFilters filters;
  for (std::size_t i = 0; i < filters.size(); ++i) {
    const Variant value = registry->GetValue(base::Format(L"kw_Filtr%d", i + 1));
    const bool on = registry->GetValue(base::Format(L"kw_Filtruj%d", i + 1)).BoolOr(false);
    if (on && value.vt() == VT_I4) filters[i] = value.ToLong();
  }
  return filters;
}

namespace {

_RecordsetPtr RegistryRow(_Connection* connection, LONG registry_id) {
  return Select(connection, L"SELECT * FROM pk_Kartoteka WHERE kw_Id=%ld", registry_id);
}

RegistryDefinition DefinitionOf(_Recordset* row) {
  RegistryDefinition registry{.type = row->GetValue(L"kw_Typ").ToLong(),
                              .built_in = row->GetValue(L"kw_Wbudowana").BoolOr(false),
                              .name = row->GetValue(L"kw_Nazwa").TextOr(L""),
                              .source_kind = row->GetValue(L"kw_IdZrodla").LongOr(0),
                              .filters = ReadFilters(row)};
  if (row->GetValue(L"kw_FiltrujSql").BoolOr(false))
    registry.sql_filter = row->GetValue(L"kw_FiltrSql").TextOr(L"");
  return registry;
}

// Whether filter `number` (1 to 3) is set alike in the two rows, as stored: a flag left NULL is another
// setting than one that is off, and a filter that is on is the same only with the same value on both sides.
bool KP_FiltrKartotekiTakiSam(_Recordset* row_a, _Recordset* row_b, int number) {
  const CString flag_column = base::Format(L"kw_Filtruj%d", number);
  const Variant flag_a = row_a->GetValue(flag_column);
  const Variant flag_b = row_b->GetValue(flag_column);
  if (flag_a.vt() != flag_b.vt()) return false;
  if (flag_a.IsNull()) return true;
  if (flag_a.vt() != VT_BOOL || flag_a.ToBool() != flag_b.ToBool()) return false;
  if (!flag_a.ToBool()) return true;
  const CString value_column = base::Format(L"kw_Filtr%d", number);
  const Variant value_a = row_a->GetValue(value_column);
  const Variant value_b = row_b->GetValue(value_column);
  return value_a.vt() == VT_I4 && value_b.vt() == VT_I4 && value_a.ToLong() == value_b.ToLong();
}

}  // namespace

RegistryDefinition ReadRegistry(_Connection* connection, LONG registry_id) {
  return DefinitionOf(RegistryRow(connection, registry_id));
}

RegistryTypeAndSource KP_TypIZrodloKartoteki(_Connection* connection, LONG registry_id) {
  const _RecordsetPtr row =
      Select(connection, L"SELECT kw_Typ, kw_IdZrodla FROM pk_Kartoteka WHERE kw_Id=%ld", registry_id);
  return {row->GetValue(0).ToLong(), row->GetValue(1).LongOr(0)};
}

CString KP_NazwaKartoteki(_Connection* connection, LONG registry_id) {
  return Select(connection, L"SELECT kw_Nazwa FROM pk_Kartoteka WHERE kw_Id=%ld", registry_id)
      ->GetValue(0)
      .TextOr(L"");
}

LONG KP_DlugoscAnalityki(_Connection* connection, LONG registry_id) {
  return Select(connection, L"SELECT kw_DlugoscAnalityki FROM pk_Kartoteka WHERE kw_Id=%ld", registry_id)
      ->GetValue(0)
      .LongOr(0);
}

bool KP_KartotekaMaElementy(_Connection* connection, LONG registry_id) {
  return Exists(connection, L"SELECT TOP 1 kwp_Id FROM pk_KartotekaPozycja WHERE kwp_Idkartoteki=%ld",
                registry_id);
}

bool KP_KartotekaUzywana(_Connection* connection, LONG registry_id) {
  // A lower level of a link is recorded only in the level columns until the levels above it have elements.
  return Exists(
      connection,
      L"SELECT TOP 1 ko_Id FROM pk_Borvalin WHERE ko_Idkartoteki=%1$ld OR (ko_Powiazane=1 AND %1$ld IN "
      L"(ko_IdKartoteki02, ko_IdKartoteki03, ko_IdKartoteki04, ko_IdKartoteki05))",
      registry_id);
}

bool KP_WczytajKartoteke(_Connection* connection_a, LONG id_a, _Connection* connection_b, LONG id_b) {
  if (!IsUserRegistry(id_a) && !IsUserRegistry(id_b)) return true;
  const _RecordsetPtr row_a = RegistryRow(connection_a, id_a);
  const _RecordsetPtr row_b = RegistryRow(connection_b, id_b);
  const RegistryDefinition a = DefinitionOf(row_a);
  const RegistryDefinition b = DefinitionOf(row_b);
  if (a.type != b.type) return false;
  if (a.type == kRegistryOwn) return a.name == b.name;
  if (a.type != kRegistryFiltered) return true;
  // Two registries whose SQL conditions differ list other elements, whatever their other filters say.
  return a.source_kind == b.source_kind && a.sql_filter == b.sql_filter &&
         std::ranges::all_of(std::views::iota(1, 4),
                             [&](int number) { return KP_FiltrKartotekiTakiSam(row_a, row_b, number); });
}

std::optional<CString> KP_WalutaKasyLubRachunku(_Connection* connection, LONG source_kind, LONG element_id) {
  Variant currency;
  if (source_kind == kSourceBankAccounts) {
    currency =
        SelectValue(connection, L"SELECT rb_IdWaluty FROM rb__RachBankowy WHERE rb_Id =  %ld", element_id);
  } else if (source_kind == kSourceCashDesks) {
    const _RecordsetPtr desk =
        Select(connection, L"SELECT ks_Wielowalutowa, ks_Waluta FROM dks_Kasa WHERE ks_Id = %ld", element_id);
    if (!desk->IsEOF() && !desk->GetValue(0).BoolOr(true)) currency = desk->GetValue(1);
  }
  return currency.IsNullOrEmpty() ? std::nullopt : std::optional(currency.ToText());
}

CString KP_PodajWartoscSqlA(_Connection* connection, TextView sql) {
  CString text = L"<BŁĄD>";
  com::Ignore(com::Guarded([&] { text = SelectValue(connection, sql).ToText(); }));
  return text;
}
