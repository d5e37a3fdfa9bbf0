#include "module/host/userfields/fo_field_row.h"

namespace {

bool Flag(_Recordset& row, TextView column) {
  const Variant value = row.GetValue(column);
  return value.vt() == VT_BOOL && value.ToBool();
}

std::optional<CString> OptionalText(_Recordset& row, TextView column) {
  const Variant value = row.GetValue(column);
  return value.vt() == VT_BSTR ? std::optional(value.text()) : std::nullopt;
}

std::optional<LONG> OptionalWord(_Recordset& row, TextView column) {
  const Variant value = row.GetValue(column);
  return value.vt() == VT_I4 ? std::optional(value.ToLong()) : std::nullopt;
}

void ApplyCommonColumns(IFactoryObjectField& field, _Recordset& row) {
  field.SetId(row.GetValue(L"fop_Id").ToLong());
  field.SetNazwa(ReadFieldRowText(row, L"fop_Nazwa"));
  field.SetNazwaOkno(ReadFieldRowText(row, L"fop_NazwaOkno"));
  field.SetNazwaGrid(ReadFieldRowText(row, L"fop_NazwaGrid"));
  field.SetWymagane(Flag(row, L"fop_Wymagane"));
  field.SetUnikalne(Flag(row, L"fop_Unikalne"));
  field.SetWidocznoscZakladka(Flag(row, L"fop_WidocznoscZakladka"));
  if (const auto visibility = OptionalWord(row, L"fop_WidocznoscModul"))
    field.SetWidocznoscModul(*visibility);
  field.SetSzeroka(Flag(row, L"fop_Szeroka"));
  if (const auto rows = OptionalWord(row, L"fop_Wiersze")) field.SetWiersze(*rows);
  if (const auto size = OptionalWord(row, L"fop_Rozmiar")) field.SetRozmiar(*size);
  field.SetWidocznoscParametr(Flag(row, L"fop_WidocznoscParametr"));
  field.SetTylkoDoOdczytu(Flag(row, L"fop_TylkoDoOdczytu"));
  if (const auto sql = OptionalText(row, L"fop_WyliczanieSql")) field.SetWyliczanieSql(*sql);
  if (const auto events = OptionalWord(row, L"fop_WyliczanieSqlZdarzenie"))
    field.SetWyliczanieSqlZdarzenie(*events);
}

void ApplyKindColumns(IFactoryObjectField& field, _Recordset& row) {
  if (auto* label = dynamic_cast<IFactoryObjectFieldLabel*>(&field)) {
    if (const auto text = OptionalText(row, L"fop_Tekst")) label->SetTekst(*text);
  }
  if (auto* select = dynamic_cast<IFactoryObjectFieldSelect*>(&field)) {
    if (const auto sql = OptionalText(row, L"fop_Sql")) select->SetSql(*sql);
    if (const auto condition = OptionalText(row, L"fop_WarunekSql")) select->SetWarunekSql(*condition);
  }
  const Variant dictionary = row.GetValue(L"fop_SlownikId");
  if (auto* slownik = dynamic_cast<IFactoryObjectFieldSlownik*>(&field))
    slownik->SetSlownikId(dictionary.ToLong());
  if (auto* positions = dynamic_cast<IFactoryObjectFieldSubtypeGrid*>(&field)) {
    if (const auto identifier = OptionalText(row, L"fop_PozycjaIdent"))
      positions->SetPozycjaIdent(*identifier);
  }
  if (auto* link = dynamic_cast<IFactoryObjectFieldLink*>(&field)) {
    const Variant button = row.GetValue(L"fop_LinkJakoPrzycisk");
    if (button.vt() == VT_BOOL) link->SetLinkJakoPrzycisk(button.ToBool());
  }
}

void ApplyGridColumns(IFactoryObjectField& field, _Recordset& row) {
  auto* grid = dynamic_cast<IFactoryObjectFieldGrid*>(&field);
  const auto configuration = OptionalText(row, L"fop_GridCfg");
  if (!grid || !configuration) return;
  grid->SetGridCfg(*configuration);
  grid->ReadLayouts(&row);
  grid->SetPodsumowanie(Flag(row, L"fop_Podsumowanie"));
  grid->OpenRows(nullptr);
}

}  // namespace

CString ReadFieldRowText(_Recordset& row, TextView column) {
  const Variant value = row.GetValue(column);
  com::Require(!value.IsNullOrEmpty(), DISP_E_TYPEMISMATCH);
  return value.ToText();
}

void ApplyFieldRow(IFactoryObjectField& field, _Recordset& row) {
  ApplyCommonColumns(field, row);
  ApplyKindColumns(field, row);
  if (const auto column = OptionalText(row, L"fop_Kolumna")) field.SetKolumna(*column);
  if (const auto column = OptionalText(row, L"fop_KolumnaParametr")) field.SetKolumnaParametr(*column);
  ApplyGridColumns(field, row);
}
