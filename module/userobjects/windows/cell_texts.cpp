#include "module/userobjects/windows/cell_texts.h"

#include <algorithm>
#include <set>

#include "module/userobjects/fields/lookup_fields.h"
#include "module/userobjects/fields/select_fields.h"
#include "platform/base/format.h"
#include "platform/tessaran/recordsets.h"

namespace {

bool IsChoice(FoFieldType type) {
  return type == FoFieldType::kChoice || type == FoFieldType::kDictionary || type == FoFieldType::kStaff;
}

}  // namespace

std::unique_ptr<CFieldCellTexts> CFieldCellTexts::For(const IFactoryObjectField& field) {
  if (const LookupKind* kind = FindLookupKind(field.GetTyp())) {
    return std::unique_ptr<CFieldCellTexts>(new CFieldCellTexts(kind));
  }
  const auto* select = dynamic_cast<const IFactoryObjectFieldSelect*>(&field);
  if (!IsChoice(field.GetTyp()) || !select) return nullptr;
  std::unique_ptr<CFieldCellTexts> texts(new CFieldCellTexts(nullptr));
  try {
    for (_Recordset& choice : CRsRange(OpenWholeList(*select))) {
      texts->texts_.emplace(choice.GetValue(0).ToLong(), choice.GetValue(1).TextOr(L""));
    }
  } catch (const _com_error&) {
    // The cells stay empty: the list's SQL is the administrator's, and the grid is of use without it.
  }
  return texts;
}

CString CFieldCellTexts::TextOf(LONG id) {
  if (id <= 0 && kind_) return {};
  const auto known = texts_.find(id);
  if (known != texts_.end()) return known->second;
  if (!kind_) return {};
  return texts_.emplace(id, LookupText(*kind_, id)).first->second;
}

CString CFieldCellTexts::ChoicesFor(const std::vector<Variant>& values) {
  std::set<LONG> ids;
  for (const Variant& value : values) {
    if (!value.IsNullOrEmpty()) ids.insert(value.ToLong());
  }
  CString choices;
  for (const LONG id : ids) {
    CString text = TextOf(id);
    // The separators of the choices.
    std::ranges::replace(text, L'\t', L' ');
    std::ranges::replace(text, L'\n', L' ');
    choices += base::Format(L"%ld\t%ls\n", id, text);
  }
  return choices;
}
