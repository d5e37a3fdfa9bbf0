#include "module/chartui/list/chart_grid.h"

#include <algorithm>

#include "module/api/accounts/konto_lookup.h"
#include "module/api/object_types.h"
#include "module/host/lists/flag_columns.h"
#include "module/host/userfields/own_field_definitions.h"
#include "module/resources/chart_window.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"

static_assert(kAccountFilterAll == FilterCombo::kAll);

namespace {

enum Table : LONG { kAccounts, kRegistry, kVatRate, kOwnFields };

// The level filter names this many levels of analytic accounts.
constexpr LONG kFilteredLevels = 6;

// An AccountKind, or 0 for an account without one.
constexpr wchar_t kKindSql[] =
    L"CASE WHEN PK.ko_Bilansowe=1 THEN CASE WHEN PK.ko_Wynikowe=1 THEN 3 ELSE 1 END "
    L"WHEN PK.ko_Wynikowe=1 THEN 2 WHEN PK.ko_Pozabilansowe=1 THEN 4 ELSE 0 END";

// Not a join, which the many generated accounts would pay for too.
constexpr wchar_t kLinkedRegistrySql[] =
    L"CASE WHEN PK.ko_Powiazane=1 "
    L"THEN (SELECT KP.kw_Nazwa FROM pk_Kartoteka KP WHERE KP.kw_Id=PK.ko_IdKartoteki) END";

std::vector<CDrvTableInfo> Tables() {
  return {
      {kAccounts, L"PK", L"pk_Borvalin", L"ko_Id"},
      {kRegistry, L"KW", L"pk_Kartoteka", L"kw_Id", kAccounts, L"ko_IdBiezacejKartoteki"},
      {kVatRate, L"V", L"sl_StawkaVAT", L"vat_Id", kAccounts, L"ko_IdStawkiVAT"},
      {kOwnFields, L"PwDane", L"pw_Dane", SqlText(L"pwd_IdObiektu AND pwd_TypObiektu = %ld", kQxTypeKonto),
       kAccounts, L"ko_Id"},
  };
}

CellType OwnFieldCell(OwnFieldType type) {
  switch (type) {
    case OwnFieldType::kDate:
      return CellType::kDateTime;
    case OwnFieldType::kAmount:
      return CellType::kAmount;
    case OwnFieldType::kFlag:
      return CellType::kCheck;
    default:
      return CellType::kAuto;
  }
}

// The texts of a choice's entries, as CDrvColInfo::choices names them, from the field's whole list as one
// account's page offers it, but for no account in particular. Nothing when there is no list or it cannot be
// read, as one whose SQL names a column of the account's own row cannot.
std::optional<CString> ChoiceTexts(_Connection* connection, const SMetaDaneLocal& field) {
  if (field.list_query.empty()) return std::nullopt;
  try {
    const _RecordsetPtr list = Select(connection,
                                      L"DECLARE @Id INT; DECLARE @MagazynId INT; DECLARE @RokObrotowyId INT; "
                                      L"DECLARE @UzytkownikId INT; " +
                                          field.list_query);
    CString choices;
    for (_Recordset& entry : CRsRange(list)) {
      CString text = entry.GetValue(1).TextOr(L"");
      std::ranges::replace(text, L'\t', L' ');
      std::ranges::replace(text, L'\n', L' ');
      choices += SqlText(L"%ld\t%ls\n", entry.GetValue(0).ToLong(), text);
    }
    return choices;
  } catch (const _com_error&) {
    return std::nullopt;
  }
}

// Each own field of accounts, as a column that the user may choose to see. A choice shows the text of its
// entry; one whose list cannot be read has no column.
void AddOwnFieldColumns(std::vector<CDrvColInfo>& columns, _Connection* connection) {
  for (const SMetaDaneLocal& field : LoadOwnFieldDefinitions(connection, kQxTypeKonto, 0)) {
    const std::optional<CString> choices = field.IsChoice() ? ChoiceTexts(connection, field) : std::nullopt;
    if (field.IsChoice() && !choices) continue;
    columns.push_back({.expression = field.column,
                       .table = kOwnFields,
                       .caption = field.name.empty() ? field.column : field.name,
                       .width = field.type == OwnFieldType::kText ? 100 : 50,
                       .use = ColumnUse::kOptional,
                       .deferred = true,
                       .cell = choices ? CellType::kChoice : OwnFieldCell(field.type),
                       .choices = choices                             ? *choices
                                  : field.type == OwnFieldType::kFlag ? dolv_lpszStatusBoolNieTak
                                                                      : L""});
  }
}

CDrvColInfo Optional(TextView column, TextView caption, LONG width, LONG table = kAccounts) {
  return {.expression = CString(column),
          .table = table,
          .caption = CString(caption),
          .width = width,
          .use = ColumnUse::kOptional,
          .deferred = true};
}

CDrvColInfo OptionalCheck(TextView column, TextView caption) {
  return {.expression = CString(column),
          .caption = CString(caption),
          .width = 20,
          .use = ColumnUse::kOptional,
          .deferred = true,
          .cell = CellType::kCheck,
          .choices = dolv_lpszStatusBoolNieTak};
}

std::vector<CDrvColInfo> Columns() {
  return {
      // At most as wide as two registries under an analytic account need: "201-1-00001-00001".
      {.expression = L"ko_Nr", .caption = L"Numer", .width = 104, .fit = true, .indented = true},
      {.expression = L"ko_Nazwa", .caption = L"Nazwa", .width = 140, .stretch = true, .indented = true},
      {.expression = kKindSql,
       .alias = L"TypKonta",
       .caption = L"Typ konta",
       .short_caption = L"Typ",
       .width = 20,
       .deferred = true,
       .cell = CellType::kChoice,
       .choices = L" \nB\nW\nBW\nP"},
      {.expression = L"ko_Rozrachunkowe",
       .caption = L"Konto rozrachunkowe",
       .short_caption = L"Rozrach.",
       .width = 20,
       .deferred = true,
       .cell = CellType::kCheck,
       .choices = dolv_lpszStatusBoolNieTak},
      {.expression = L"ko_Waluta", .caption = L"Waluta", .width = 24, .deferred = true},
      {.expression = kLinkedRegistrySql,
       .alias = L"KartotekaPodlaczona",
       .caption = L"Podłączona kartoteka",
       .short_caption = L"Kartoteka",
       .width = 86,
       .deferred = true},
      OptionalCheck(L"ko_Kartotekowe", L"Kartotekowe"),
      Optional(L"kw_Nazwa", L"Kartoteka konta", 96, kRegistry),
      Optional(L"vat_Symbol", L"Stawka VAT", 40, kVatRate),
      OptionalCheck(L"ko_PodlegaWycenie", L"Podlega wycenie"),
      Optional(L"ko_NazwaObca1", L"Nazwa obca 1", 120),
      Optional(L"ko_NazwaObca2", L"Nazwa obca 2", 120),
      Optional(L"ko_Opis", L"Opis", 140),
      {.expression = L"ko_Poziom", .use = ColumnUse::kData, .deferred = true},
      // Read with the list, since the style of every row whose number is as long as the longest asks for it.
      {.expression = L"ko_JestLisciem", .use = ColumnUse::kData},
  };
}

// The levels above an account, from its number, which unlike ko_Poziom is known even for an account deleted
// since the list was read. Asked of many rows, the number is seen where its variant holds it.
LONG LevelOf(const Variant& number) {
  const auto separators = [](TextView text) { return static_cast<LONG>(std::ranges::count(text, L'-')); };
  return number.vt() == VT_BSTR ? number.ViewText(separators) : separators(number.ToText());
}

RowStyle StyleOf(const RowValues& row) {
  const LONG level = LevelOf(row(L"ko_Nr"));
  return {.bold = level == 0 || !row(L"ko_JestLisciem").BoolOr(true), .indent = level};
}

std::vector<FilterChoice::Option> KindOptions() {
  const auto option = [](TextView text, AccountKind kind) {
    return FilterChoice::Option{CString(text), kind, SqlText(L"%ls = %ld", kKindSql, LONG{kind})};
  };
  return {{L"(wszystkie)"},
          option(L"bilansowe (B)", kAccountBalance),
          option(L"wynikowe (W)", kAccountResult),
          option(L"bilansowo-wynikowe (BW)", kAccountBalanceAndResult),
          option(L"pozabilansowe (P)", kAccountOffBalance)};
}

std::vector<FilterChoice::Option> LevelOptions() {
  std::vector<FilterChoice::Option> options{{L"(wszystkie)"}, {L"syntetyczne", 0, L"PK.ko_Poziom = 0"}};
  for (LONG level = 1; level <= kFilteredLevels; ++level) {
    options.push_back({base::Format(L"analityka %ld", level), level, SqlText(L"PK.ko_Poziom = %ld", level)});
  }
  return options;
}

std::vector<FilterChoice::Option> RegistryAccountOptions() {
  return {{L"widoczne", kRegistryAccountsShown},
          {L"ukryte", kRegistryAccountsHidden, L"PK.ko_Kartotekowe = 0"},
          {L"tylko one", kRegistryAccountsOnly, L"PK.ko_Kartotekowe = 1"}};
}

}  // namespace

void ConfigureChartGrid(CBaseCnt& container, IFlgInstance* instance, TextView name, bool multi_select) {
  std::vector<CDrvColInfo> columns = Columns();
  std::vector<CDrvTableInfo> tables = Tables();
  AddOwnFieldColumns(columns, SelectConnection(GetInstanceOrDefault(instance)));
  AddFlagColumns(columns, tables, kFlagGroupKonta);
  container.SetConfig({.title = L"Plan kont",
                       .sort_column = L"ko_Nr",
                       .multi_select = multi_select,
                       .empty_text = L"Brak kont do wyświetlenia.",
                       .row_style = StyleOf},
                      columns, tables, instance, name);
  container.SetSelectParams({L"ko_Nr"});
  container.SetFindParams({L"ko_Nr", L"ko_Nazwa"});
}

CString ChartOfYear(LONG year_id) { return SqlText(L"PK.ko_IdRokuObrotowego = %ld", year_id); }

ChartFilters::ChartFilters(CUtFlagSupport& flags)
    : kind(kControlChartKind, KindOptions()),
      level(kControlChartLevel, LevelOptions()),
      registry_accounts(kControlChartRegistryAccounts, RegistryAccountOptions(), kRegistryAccountsShown),
      flag(kControlChartFlag, flags) {}

std::vector<ChartFilters::Part> ChartFilters::Parts() {
  return {{L"Typ:", kind}, {L"Poziom:", level}, {L"Kartotekowe:", registry_accounts}, {L"Flaga:", flag}};
}
