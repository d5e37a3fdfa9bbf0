#include "module/host/lists/flag_columns.h"

#include <algorithm>

#include "platform/tessaran/sql.h"

void AddFlagColumns(std::vector<CDrvColInfo>& columns, std::vector<CDrvTableInfo>& tables, LONG group) {
  const CDrvTableInfo main = tables.at(0);
  const LONG value = std::ranges::max(tables, {}, &CDrvTableInfo::number).number + 1;
  const LONG flag = value + 1;
  const LONG user = value + 2;
  tables.insert(tables.end(),
                {{value, L"FlagiWartosci", L"fl_Wartosc",
                  SqlText(L"flw_IdObiektu AND flw_IdGrupyFlag = %ld", group), main.number, main.key_column},
                 {user, L"FlagaUzytk", L"pd_Uzytkownik", L"uz_Id", value, L"flw_IdUzytkownika"},
                 {flag, L"Flagi", L"fl__Flagi", L"flg_Id", value, L"flw_IdFlagi"}});

  using enum ColumnUse;
  columns.insert(
      columns.end(),
      {{.expression = L"flg_Numer",
        .table = flag,
        .caption = L"Flaga",
        .short_caption = L"FW",
        .width = 15,
        .deferred = true,
        .cell = CellType::kFlag,
        .choices = dolv_lpszFlagi,
        .style = dolv_lpszFlagiExt},
       {.expression = L"flw_CzasOstatniejZmiany",
        .table = value,
        .caption = L"Data modyfikacji flagi",
        .use = kOptional,
        .cell = CellType::kDateTime},
       {.expression = L"uz_Identyfikator", .table = user, .caption = L"Zmodyfikował flagę", .use = kOptional},
       {.expression = L"flw_Komentarz", .table = value, .use = kOnRequest},
       {.expression = L"flw_IdFlagi", .table = value, .use = kOnRequest},
       {.expression = L"flg_Text", .table = flag, .use = kOnRequest},
       {.expression = L"flg_Id", .table = flag, .use = kOnRequest}});
}
