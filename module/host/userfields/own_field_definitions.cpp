#include "module/host/userfields/own_field_definitions.h"

#include <algorithm>

#include "module/api/object_types.h"
#include "module/host/helpers/rs_fields.h"
#include "platform/ado/transaction_memo.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"

namespace {

struct FieldKind {
  OwnFieldType type;
  VARTYPE value_type;
  TextView default_column;
};

constexpr FieldKind kKinds[] = {
    {OwnFieldType::kDate, VT_DATE, L"pwp_DefData"},   {OwnFieldType::kNumber, VT_I4, L"pwp_DefLiczba"},
    {OwnFieldType::kText, VT_BSTR, L"pwp_DefTekst"},  {OwnFieldType::kAmount, VT_CY, L"pwp_DefKwota"},
    {OwnFieldType::kDictionary, VT_I4, L"pwp_DefFk"}, {OwnFieldType::kList, VT_I4, L"pwp_DefFk"},
    {OwnFieldType::kFlag, VT_BOOL, L"pwp_DefFlaga"},
};

const FieldKind* FindKind(OwnFieldType type) {
  const auto found = std::ranges::find(kKinds, type, &FieldKind::type);
  return found == std::end(kKinds) ? nullptr : found;
}

void AddParameterFields(std::vector<SMetaDaneLocal>& fields, _Connection* connection, TextView prefix,
                        TextView suffix) {
  constexpr LONG kTextLength = 50;
  const _RecordsetPtr names =
      Select(connection,
             L"SELECT %lsp_Nazwa1, %lsp_Nazwa2, %lsp_Nazwa3, %lsp_Nazwa4, %lsp_Nazwa5, %lsp_Nazwa6, "
             L"%lsp_Nazwa7, %lsp_Nazwa8 FROM %ls_Parametr%ls",
             prefix, prefix, prefix, prefix, prefix, prefix, prefix, prefix, prefix, suffix);
  if (names->IsEOF()) return;
  for (LONG column = 0; column < names->GetFieldCount(); ++column) {
    const CString name = names->GetValue(column).TextOr(L"");
    if (name.empty()) continue;
    fields.push_back(
        {{.format = kTextLength, .name = name, .column = SqlText(L"%ls_Pole%ld", prefix, column + 1)}});
  }
}

SMetaDaneLocal ReadDefinition(_Recordset* row, const FieldKind& kind, LONG part) {
  return {{.type = kind.type,
           .format = GetRsFieldLong(row, L"pwp_Format"),
           .name = GetRsFieldString(row, L"pwp_Nazwa"),
           .part = part,
           .column = GetRsFieldString(row, L"pwp_Pole"),
           .required = GetRsFieldBool(row, L"pwp_Wymagane"),
           .default_value = GetRsFieldValue(row, kind.default_column),
           .list_query = GetRsFieldString(row, L"pwp_Select"),
           .dictionary_id = GetRsFieldLong(row, L"pwp_IdSlownika"),
           .sorted = GetRsFieldBool(row, L"pwp_SortSelect")},
          GetRsFieldString(row, L"pwp_SelectWhere")};
}

}  // namespace

VARTYPE SMetaDaneLocal::ValueType() const { return FindKind(type)->value_type; }

std::vector<SMetaDaneLocal> LoadOwnFieldDefinitions(_Connection* connection, LONG object_type, LONG part) {
  std::vector<SMetaDaneLocal> fields;
  if (object_type == kQxTypeKontrahent) AddParameterFields(fields, connection, L"kh", L"G");
  if (object_type == kQxTypeTowar) AddParameterFields(fields, connection, L"tw", L"");

  // Saving many objects in one transaction reads the definitions once.
  static ado::TransactionMemo<std::pair<LONG, LONG>, std::vector<SMetaDaneLocal>> memo({L"pw_Pole"});
  const auto own = memo.Get(connection, {object_type, part}, [&] {
    std::vector<SMetaDaneLocal> read;
    const _RecordsetPtr rows =
        Select(connection, L"SELECT * FROM pw_Pole WHERE pwp_TypObiektu=%ld ORDER BY pwp_Id", object_type);
    for (_Recordset& row : CRsRange(rows)) {
      const FieldKind* kind = FindKind(OwnFieldType{GetRsFieldLong(&row, L"pwp_Typ")});
      if (kind) read.push_back(ReadDefinition(&row, *kind, part));
    }
    return read;
  });
  fields.insert(fields.end(), own.begin(), own.end());
  return fields;
}
