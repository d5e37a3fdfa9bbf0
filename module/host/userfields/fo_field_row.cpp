#include "module/host/userfields/fo_field_row.h"

#include <algorithm>
#include <typeindex>
#include <unordered_map>

namespace {

constexpr TextView kColumnNames[] = {L"fop_Id",
                                     L"fop_Nazwa",
                                     L"fop_NazwaOkno",
                                     L"fop_NazwaGrid",
                                     L"fop_Wymagane",
                                     L"fop_Unikalne",
                                     L"fop_WidocznoscZakladka",
                                     L"fop_WidocznoscModul",
                                     L"fop_Szeroka",
                                     L"fop_Wiersze",
                                     L"fop_Rozmiar",
                                     L"fop_WidocznoscParametr",
                                     L"fop_TylkoDoOdczytu",
                                     L"fop_WyliczanieSql",
                                     L"fop_WyliczanieSqlZdarzenie",
                                     L"fop_Tekst",
                                     L"fop_Sql",
                                     L"fop_WarunekSql",
                                     L"fop_SlownikId",
                                     L"fop_PozycjaIdent",
                                     L"fop_LinkJakoPrzycisk",
                                     L"fop_GridCfg",
                                     L"fop_Podsumowanie",
                                     L"fop_Kolumna",
                                     L"fop_KolumnaParametr"};
static_assert(std::size(kColumnNames) == static_cast<size_t>(FoFieldColumn::kCount));

TextView NameOf(FoFieldColumn column) { return kColumnNames[static_cast<size_t>(column)]; }

// A cast that fails walks the whole tree of the field's class, so whether a class has the kind is asked once.
template <class Kind>
Kind* As(IFactoryObjectField& field) {
  static std::unordered_map<std::type_index, bool> has_kind;
  const auto [known, added] = has_kind.try_emplace(typeid(field), true);
  if (!known->second) return nullptr;
  Kind* kind = dynamic_cast<Kind*>(&field);
  if (added) known->second = kind != nullptr;
  return kind;
}

CString RequiredText(const FoFieldRow& row, FoFieldColumn column) {
  const Variant value = row.Get(column);
  com::Require(!value.IsNullOrEmpty(), DISP_E_TYPEMISMATCH);
  return value.ToText();
}

bool Flag(const FoFieldRow& row, FoFieldColumn column) {
  const Variant value = row.Get(column);
  return value.vt() == VT_BOOL && value.ToBool();
}

std::optional<CString> OptionalText(const FoFieldRow& row, FoFieldColumn column) {
  const Variant value = row.Get(column);
  return value.vt() == VT_BSTR ? std::optional(value.text()) : std::nullopt;
}

std::optional<LONG> OptionalWord(const FoFieldRow& row, FoFieldColumn column) {
  const Variant value = row.Get(column);
  return value.vt() == VT_I4 ? std::optional(value.ToLong()) : std::nullopt;
}

void ApplyCommonColumns(IFactoryObjectField& field, const FoFieldRow& row) {
  field.SetId(row.Get(FoFieldColumn::kId).ToLong());
  field.SetNazwa(RequiredText(row, FoFieldColumn::kNazwa));
  field.SetNazwaOkno(RequiredText(row, FoFieldColumn::kNazwaOkno));
  field.SetNazwaGrid(RequiredText(row, FoFieldColumn::kNazwaGrid));
  field.SetWymagane(Flag(row, FoFieldColumn::kWymagane));
  field.SetUnikalne(Flag(row, FoFieldColumn::kUnikalne));
  field.SetWidocznoscZakladka(Flag(row, FoFieldColumn::kWidocznoscZakladka));
  if (const auto visibility = OptionalWord(row, FoFieldColumn::kWidocznoscModul))
    field.SetWidocznoscModul(*visibility);
  field.SetSzeroka(Flag(row, FoFieldColumn::kSzeroka));
  if (const auto rows = OptionalWord(row, FoFieldColumn::kWiersze)) field.SetWiersze(*rows);
  if (const auto size = OptionalWord(row, FoFieldColumn::kRozmiar)) field.SetRozmiar(*size);
  field.SetWidocznoscParametr(Flag(row, FoFieldColumn::kWidocznoscParametr));
  field.SetTylkoDoOdczytu(Flag(row, FoFieldColumn::kTylkoDoOdczytu));
  if (const auto sql = OptionalText(row, FoFieldColumn::kWyliczanieSql)) field.SetWyliczanieSql(*sql);
  if (const auto events = OptionalWord(row, FoFieldColumn::kWyliczanieSqlZdarzenie))
    field.SetWyliczanieSqlZdarzenie(*events);
}

void ApplyKindColumns(IFactoryObjectField& field, const FoFieldRow& row) {
  if (auto* label = As<IFactoryObjectFieldLabel>(field)) {
    if (const auto text = OptionalText(row, FoFieldColumn::kTekst)) label->SetTekst(*text);
  }
  if (auto* select = As<IFactoryObjectFieldSelect>(field)) {
    if (const auto sql = OptionalText(row, FoFieldColumn::kSql)) select->SetSql(*sql);
    if (const auto condition = OptionalText(row, FoFieldColumn::kWarunekSql))
      select->SetWarunekSql(*condition);
  }
  const Variant dictionary = row.Get(FoFieldColumn::kSlownikId);
  if (auto* slownik = As<IFactoryObjectFieldSlownik>(field)) slownik->SetSlownikId(dictionary.ToLong());
  if (auto* positions = As<IFactoryObjectFieldSubtypeGrid>(field)) {
    if (const auto identifier = OptionalText(row, FoFieldColumn::kPozycjaIdent))
      positions->SetPozycjaIdent(*identifier);
  }
  if (auto* link = As<IFactoryObjectFieldLink>(field)) {
    const Variant button = row.Get(FoFieldColumn::kLinkJakoPrzycisk);
    if (button.vt() == VT_BOOL) link->SetLinkJakoPrzycisk(button.ToBool());
  }
}

void ApplyGridColumns(IFactoryObjectField& field, const FoFieldRow& row) {
  auto* grid = As<IFactoryObjectFieldGrid>(field);
  const auto configuration = OptionalText(row, FoFieldColumn::kGridCfg);
  if (!grid || !configuration) return;
  grid->SetGridCfg(*configuration);
  grid->ReadLayouts(&row.recordset());
  grid->SetPodsumowanie(Flag(row, FoFieldColumn::kPodsumowanie));
  grid->OpenRows(nullptr);
}

}  // namespace

FoFieldRowColumns::FoFieldRowColumns(_Recordset& rows) {
  for (size_t column = 0; column < places_.size(); ++column)
    places_[column] = rows.FindField(kColumnNames[column]);
}

bool FoFieldRowColumns::complete() const {
  return std::ranges::none_of(places_, [](LONG place) { return place < 0; });
}

_Recordset& FoFieldRow::recordset() const {
  com::Require(row_, E_POINTER);
  return *row_;
}

Variant FoFieldRow::Get(FoFieldColumn column) const {
  if (values_) return (*values_)[static_cast<size_t>(column)];
  const LONG place = columns_->place(column);
  return place >= 0 ? row_->GetValue(place) : row_->GetValue(NameOf(column));
}

FoFieldValues ReadFieldValues(_Recordset& row, const FoFieldRowColumns& columns) {
  FoFieldValues values;
  for (size_t column = 0; column < values.size(); ++column)
    values[column] = row.GetValue(columns.place(static_cast<FoFieldColumn>(column)));
  return values;
}

CString ReadFieldRowText(_Recordset& row, TextView column) {
  const Variant value = row.GetValue(column);
  com::Require(!value.IsNullOrEmpty(), DISP_E_TYPEMISMATCH);
  return value.ToText();
}

void ApplyFieldRow(IFactoryObjectField& field, const FoFieldRow& row) {
  ApplyCommonColumns(field, row);
  ApplyKindColumns(field, row);
  if (const auto column = OptionalText(row, FoFieldColumn::kKolumna)) field.SetKolumna(*column);
  if (const auto column = OptionalText(row, FoFieldColumn::kKolumnaParametr))
    field.SetKolumnaParametr(*column);
  ApplyGridColumns(field, row);
}
