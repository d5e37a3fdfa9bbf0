// ModuleDescription: reading the ui_ tables.

#include <algorithm>

#include "module/moduleui/service/description.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"

namespace {

// ui_Funkcja.uif_Worek
constexpr LONG kBagMenu = 0;
constexpr LONG kBagTools = 1;

LONG IntegerOrMissing(_Recordset& row, TextView column) {
  const Variant value = row.GetValue(column);
  return value.vt() == VT_I4 ? value.ToLong() : kNoId;
}

CString TextOrEmpty(_Recordset& row, TextView column) { return row.GetValue(column).TextOr({}); }

HRESULT ForEachRow(_Connection* connection, const CString& sql,
                   const std::function<void(_Recordset&)>& read) {
  _RecordsetPtr rows;
  const HRESULT hr = OpenRS(connection, rows, sql);
  if (FAILED(hr)) return hr;
  for (_Recordset& row : CRsRange(rows)) read(row);
  return S_OK;
}

CString FunctionsSql(LONG bag, LONG module_id) {
  return SqlText(
      L"SELECT uim_IdWzorca, uif_Pozycja, uif_PozycjaOjca, uif_Styl, uif_Napis, uio_StrId, uif_TypOperacji, "
      L"uif_IdOperacji, uif_Rozwijaj, uif_OdRazuMenu, uif_Parametr, uik_URL, uik_Ikona\n"
      L" FROM ui_Funkcja  INNER JOIN ui_Modul ON uif_IdModulu = uim_Id LEFT OUTER JOIN ui_Ikona \n"
      L" ON uik_TypPolecenia=uif_TypOperacji AND uik_IdPolecenia=uif_IdOperacji AND "
      L"uim_IdWzorca=uik_IdSerwisu \n"
      L" LEFT JOIN ui_Operacja ON uif_IdOperacji = uio_Id AND (uif_TypOperacji IN (%ld,%ld))  \n"
      L" WHERE uif_Worek=%ld AND uif_IdModulu=%ld \n"
      L" ORDER BY uif_Pozycja ",
      kOperationCommand, kOperationScript, bag, module_id);
}

ErpMenuEntry ReadEntry(_Recordset& row) {
  return {{.IdOperacji = IntegerOrMissing(row, L"uif_IdOperacji"),
           .TypOperacji = IntegerOrMissing(row, L"uif_TypOperacji"),
           .StrId = TextOrEmpty(row, L"uio_StrId"),
           .Parametr = TextOrEmpty(row, L"uif_Parametr")},
          IntegerOrMissing(row, L"uif_PozycjaOjca"),
          row.GetValue(L"uif_Styl").ToLong(),
          TextOrEmpty(row, L"uif_Napis")};
}

tagErpToolData ReadTool(_Recordset& row) {
  const CString url = TextOrEmpty(row, L"uik_URL");
  return {ReadEntry(row), url, ui::IconByName(url)};
}

}  // namespace

HRESULT ModuleDescription::LoadMenuFunctions(_Connection* connection, LONG module_id) {
  return ForEachRow(connection, FunctionsSql(kBagMenu, module_id), [this](_Recordset& row) {
    functions.push_back({ReadTool(row), row.GetValue(L"uif_Rozwijaj").BoolOr(false),
                         !row.GetValue(L"uif_OdRazuMenu").BoolOr(false)});
  });
}

HRESULT ModuleDescription::LoadTools(_Connection* connection, LONG module_id) {
  return ForEachRow(connection, FunctionsSql(kBagTools, module_id),
                    [this](_Recordset& row) { tools.push_back(ReadTool(row)); });
}

HRESULT ModuleDescription::LoadFilters(_Connection* connection, LONG module_id) {
  const CString sql = SqlText(L"SELECT * FROM ui_Filtr WHERE uil_IdModulu=%ld ORDER BY uil_Id", module_id);
  return ForEachRow(connection, sql, [this](_Recordset& row) {
    filters.push_back(
        {IntegerOrMissing(row, L"uil_Id"), TextOrEmpty(row, L"uil_Nazwa"), TextOrEmpty(row, L"uil_Sql")});
  });
}

HRESULT ModuleDescription::LoadAssocServices(_Connection* connection, LONG module_id) {
  const CString sql = SqlText(
      L"SELECT uimp_IdObiektu, uimp_Typ, uimp_Styl, uimp_Napis FROM ui_ModulPowiazany WHERE "
      L"uimp_IdModulu=%ld "
      L"ORDER BY uimp_Pozycja",
      module_id);
  return ForEachRow(connection, sql, [this](_Recordset& row) {
    associated.push_back({row.GetValue(L"uimp_IdObiektu").ToLong(), row.GetValue(L"uimp_Typ").ToLong(),
                          row.GetValue(L"uimp_Styl").ToLong(), row.GetValue(L"uimp_Napis").ToText()});
  });
}

HRESULT ModuleDescription::LoadContextMenus(_Connection* connection, LONG module_id, UINT& next_command) {
  const CString sql = SqlText(
      L"SELECT uif_Podwidok, uif_Pozycja, uif_PozycjaOjca, uif_Styl, uif_Napis, uif_TypOperacji, "
      L"uif_IdOperacji, "
      L"uio_StrId, uif_Domyslna, uif_Parametr FROM ui_Funkcja LEFT OUTER JOIN ui_Operacja ON "
      L"uio_Id=uif_IdOperacji AND (uif_TypOperacji IN (%ld,%ld)) WHERE uif_Worek=2 AND uif_IdModulu=%ld "
      L"ORDER BY uif_Pozycja",
      kOperationCommand, kOperationScript, module_id);
  return ForEachRow(connection, sql, [&](_Recordset& row) {
    tagErpContextMenuData function{ReadEntry(row)};
    const bool is_default = row.GetValue(L"uif_Domyslna").ToBool();
    SContextMenuData& subview = SubviewMenu(row.GetValue(L"uif_Podwidok").ToLong());
    if (function.Styl != kStyleSeparator) {
      function.IdKomendy = next_command++;
      if (is_default && subview.IdKomendyDomyslnej == 0)
        default_command = subview.IdKomendyDomyslnej = function.IdKomendy;
    }
    subview.Funkcje.push_back(std::move(function));
  });
}

SContextMenuData& ModuleDescription::SubviewMenu(LONG subview_id) {
  const auto found = std::ranges::find(context_menus, subview_id, &SContextMenuData::IdPodwidoku);
  return found != context_menus.end() ? *found : context_menus.emplace_back(SContextMenuData{subview_id});
}

HRESULT ModuleDescription::LoadShortcuts(_Connection* connection, LONG module_id, UINT& next_command) {
  const CString sql = SqlText(
      L"SELECT uis_IdOperacji, uis_TypOperacji, uis_Klawisz, uis_Alt, uis_Ctrl, uis_Shift, uio_StrId FROM "
      L"ui_SkrotModul LEFT JOIN ui_Operacja ON uis_IdOperacji=uio_Id AND (uis_TypOperacji IN (%ld,%ld)) "
      L"WHERE uis_IdModulu=%ld",
      kOperationCommand, kOperationScript, module_id);
  return ForEachRow(connection, sql, [&](_Recordset& row) {
    const ErpOperation operation{.IdOperacji = IntegerOrMissing(row, L"uis_IdOperacji"),
                                 .TypOperacji = IntegerOrMissing(row, L"uis_TypOperacji"),
                                 .StrId = TextOrEmpty(row, L"uio_StrId")};
    const ui::Key key{.code = static_cast<UINT>(row.GetValue(L"uis_Klawisz").ToLong()),
                      .ctrl = row.GetValue(L"uis_Ctrl").ToBool(),
                      .shift = row.GetValue(L"uis_Shift").ToBool(),
                      .alt = row.GetValue(L"uis_Alt").ToBool()};
    shortcuts.push_back({operation, key, next_command++});
  });
}
