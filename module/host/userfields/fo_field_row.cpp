#include "module/host/userfields/fo_field_row.h"

#include <algorithm>
#include <typeinfo>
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
// Keyed by the class's type_info itself: a type_index hashes the class's name, and every host's fields are
// set up anew. A class known under two type_infos is asked once under each.
template <class Kind>
Kind* As(IFactoryObjectField& field) {
  static std::unordered_map<const std::type_info*, bool> has_kind;
  const auto [known, added] = has_kind.try_emplace(&typeid(field), true);
  if (!known->second) return nullptr;
  Kind* kind = dynamic_cast<Kind*>(&field);
  if (added) known->second = kind != nullptr;
  return kind;
}

TextView RequiredText(const FoFieldRow& row, FoFieldColumn column, Variant& read) {
  const Variant& value = row.Peek(column, read);
  com::Require(!value.IsNullOrEmpty(), DISP_E_TYPEMISMATCH);
  if (value.vt() == VT_BSTR) return value.text();
  read = value.ToText();
  return read.text();
}

bool Flag(const FoFieldRow& row, FoFieldColumn column) {
  Variant read;
  const Variant& value = row.Peek(column, read);
  return value.vt() == VT_BOOL && value.ToBool();
}

// Null when the column holds no text; the view lasts as long as the row and `read`.
const CString* OptionalText(const FoFieldRow& row, FoFieldColumn column, Variant& read) {
  const Variant& value = row.Peek(column, read);
  return value.vt() == VT_BSTR ? &value.text() : nullptr;
}

std::optional<LONG> OptionalWord(const FoFieldRow& row, FoFieldColumn column) {
  Variant read;
  const Variant& value = row.Peek(column, read);
  return value.vt() == VT_I4 ? std::optional(value.ToLong()) : std::nullopt;
}

void ApplyCommonColumns(IFactoryObjectField& field, const FoFieldRow& row) {
  Variant read;
  field.SetId(row.Peek(FoFieldColumn::kId, read).ToLong());
  field.SetNazwa(RequiredText(row, FoFieldColumn::kNazwa, read));
  field.SetNazwaOkno(RequiredText(row, FoFieldColumn::kNazwaOkno, read));
  field.SetNazwaGrid(RequiredText(row, FoFieldColumn::kNazwaGrid, read));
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
  if (const CString* sql = OptionalText(row, FoFieldColumn::kWyliczanieSql, read))
    field.SetWyliczanieSql(*sql);
  if (const auto events = OptionalWord(row, FoFieldColumn::kWyliczanieSqlZdarzenie))
    field.SetWyliczanieSqlZdarzenie(*events);
}

void ApplyKindColumns(IFactoryObjectField& field, const FoFieldRow& row) {
  Variant read;
  if (auto* label = As<IFactoryObjectFieldLabel>(field)) {
    if (const CString* text = OptionalText(row, FoFieldColumn::kTekst, read)) label->SetTekst(*text);
  }
  if (auto* select = As<IFactoryObjectFieldSelect>(field)) {
    if (const CString* sql = OptionalText(row, FoFieldColumn::kSql, read)) select->SetSql(*sql);
    if (const CString* condition = OptionalText(row, FoFieldColumn::kWarunekSql, read))
      select->SetWarunekSql(*condition);
  }
  if (auto* slownik = As<IFactoryObjectFieldSlownik>(field))
    slownik->SetSlownikId(row.Peek(FoFieldColumn::kSlownikId, read).ToLong());
  if (auto* positions = As<IFactoryObjectFieldSubtypeGrid>(field)) {
    if (const CString* identifier = OptionalText(row, FoFieldColumn::kPozycjaIdent, read))
      positions->SetPozycjaIdent(*identifier);
  }
  if (auto* link = As<IFactoryObjectFieldLink>(field)) {
    const Variant& button = row.Peek(FoFieldColumn::kLinkJakoPrzycisk, read);
    if (button.vt() == VT_BOOL) link->SetLinkJakoPrzycisk(button.ToBool());
  }
}

void ApplyGridColumns(IFactoryObjectField& field, const FoFieldRow& row) {
  auto* grid = As<IFactoryObjectFieldGrid>(field);
  Variant read;
  const CString* configuration = OptionalText(row, FoFieldColumn::kGridCfg, read);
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

const Variant& FoFieldRow::Peek(FoFieldColumn column, Variant& read) const {
  if (values_) return (*values_)[static_cast<size_t>(column)];
  read = Get(column);
  return read;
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
  Variant read;
  if (const CString* column = OptionalText(row, FoFieldColumn::kKolumna, read)) field.SetKolumna(*column);
  if (const CString* column = OptionalText(row, FoFieldColumn::kKolumnaParametr, read))
    field.SetKolumnaParametr(*column);
  ApplyGridColumns(field, row);
}

void ApplyFieldRowLike(IFactoryObjectField& field, const IFactoryObjectField& prototype,
                       const FoFieldRow& row) {
  if (!field.ShareRowAttributes(prototype)) return ApplyFieldRow(field, row);
  ApplyKindColumns(field, row);
  ApplyGridColumns(field, row);
}
