#include "module/userobjects/fields/field_common.h"

#include <typeinfo>
#include <unordered_map>

#include "module/host/object/data_sets.h"
#include "module/host/userfields/fo_definition.h"
#include "platform/base/text.h"
#include "platform/tessaran/sql.h"
#include "platform/ui/window.h"

DefinitionKind CFactoryObjectFieldCommon::OwnerKind() const {
  return owner_ ? owner_->kind() : DefinitionKind::kNone;
}

bool CFactoryObjectFieldCommon::FollowsChanges() const {
  const DefinitionKind kind = OwnerKind();
  return kind != DefinitionKind::kUnbound && kind != DefinitionKind::kParameterForm;
}

bool CFactoryObjectFieldCommon::GetWidocznoscZakladka() const {
  return OwnerKind() == DefinitionKind::kParameterForm ? GetWidocznoscParametr()
                                                       : attributes_->widocznosc_zakladka;
}

FoFieldAttributes& CFactoryObjectFieldCommon::Attributes() {
  if (attributes_.use_count() > 1) attributes_ = std::make_shared<FoFieldAttributes>(*attributes_);
  return *attributes_;
}

bool CFactoryObjectFieldCommon::ShareRowAttributes(const IFactoryObjectField& prototype) {
  if (typeid(prototype) != typeid(*this)) return false;
  attributes_ = static_cast<const CFactoryObjectFieldCommon&>(prototype).attributes_;
  return true;
}

bool CFactoryObjectFieldCommon::GetSzeroka() const {
  return OwnerKind() == DefinitionKind::kParameterForm || attributes_->szeroka;
}

namespace {

// Whether the text, after its leading blanks, begins with "select" in any case. Looked at in place: every
// host's fields are set up anew, and their texts may be long.
bool StartsWithSelect(TextView sql) {
  constexpr TextView kSelect = L"select";
  const auto start = sql.find_first_not_of(L" \t\r\n");
  if (start == TextView::npos || sql.size() - start < kSelect.size()) return false;
  for (std::size_t i = 0; i < kSelect.size(); ++i) {
    if (base::Lower(sql[start + i]) != kSelect[i]) return false;
  }
  return true;
}

}  // namespace

void CFactoryObjectFieldCommon::SetWyliczanieSql(TextView sql) {
  const bool blank = sql.find_first_not_of(L" \t\r\n") == TextView::npos;
  CString text = blank || StartsWithSelect(sql) ? L"" : L"select ";
  text += sql;
  Attributes().wyliczanie_sql = std::move(text);
}

HRESULT CFactoryObjectFieldCommon::ReadFromRecordset(IFoObject* object, Variant* value) {
  if (!value) return E_INVALIDARG;
  return com::Guarded([&] { *value = ReadValue(object); });
}

Variant CFactoryObjectFieldCommon::ReadValue(IFoObject* object) {
  const _RecordsetPtr row = Obiekt_PodajRecordset(object);
  com::Require(row, E_POINTER);
  const std::optional<CString> column = GetKolumna();
  return column && RecordsetHasField(row, *column) ? row->GetValue(*column) : Variant::Null();
}

CString CFactoryObjectFieldCommon::Caption() const {
  return attributes_->nazwa_okno.empty() ? attributes_->nazwa : attributes_->nazwa_okno;
}

HRESULT CFactoryObjectFieldCommon::WriteToRecordset(IFoObject* object, const Variant& value) {
  return com::Guarded([&] {
    RequireFits(value);
    WriteValue(object, value);
  });
}

// The row names a value that its column refuses by the column; the user knows the field by its caption.
void CFactoryObjectFieldCommon::WriteValue(IFoObject* object, const Variant& value) {
  const _RecordsetPtr row = Obiekt_PodajRecordset(object);
  com::Require(row, E_POINTER);
  const CString column = GetKolumna().value_or(L"");
  try {
    row->PutValue(column, value);
  } catch (const _com_error& error) {
    const CString quoted = L"„" + column + L"”";
    const CString text = error.ErrorMessage();
    if (column.empty() || text.find(quoted) == CString::npos) throw;
    throw _com_error(error.Error(), base::Replace(text, quoted, L"„" + Caption() + L"”"));
  }
}

LONG CFactoryObjectFieldCommon::SendToWindow(UINT message, LONG value) {
  if (!dialog_wnd_ || !dialog_wnd_->IsWindow()) return 0;
  return dialog_wnd_->SendMessage(message, {.value = value});
}

LONG CFactoryObjectFieldCommon::RefreshValue() { return SendToWindow(kFieldMsgReloadValue); }
LONG CFactoryObjectFieldCommon::RefreshList() { return SendToWindow(kFieldMsgRefreshList); }
LONG CFactoryObjectFieldCommon::GetControlId() { return SendToWindow(kFieldMsgControlId, 0); }
LONG CFactoryObjectFieldCommon::GetAltControlId() { return SendToWindow(kFieldMsgControlId, 1); }

const IFactoryObjectFieldSelect* CFactoryObjectFieldCommon::SelectPart() const {
  static std::unordered_map<const std::type_info*, bool> has_part;
  const auto [known, added] = has_part.try_emplace(&typeid(*this), true);
  if (!known->second) return nullptr;
  const auto* part = dynamic_cast<const IFactoryObjectFieldSelect*>(this);
  if (added) known->second = part != nullptr;
  return part;
}

void CFactoryObjectFieldCommon::CollectSqlParameters() {
  if (!owner_) return;
  parameters_.ZbierzParametry(GetWyliczanieSql());
  if (const auto* select = SelectPart()) {
    parameters_.ZbierzParametry(select->GetWarunekSql());
    if (HasLinkMark()) parameters_.ZbierzParametry(select->GetSql());
  }
}

CString CFactoryObjectFieldCommon::GetSqlValue(IFoObject* object) {
  const Variant value = ReadValue(object);
  return value.IsNullOrEmpty() ? CString(L"NULL") : VariantToSql(value);
}

void CFactoryObjectFieldCommon::ApplySqlParameters(IFoObject* object, CString& sql) {
  parameters_.PodstawParametry(object, sql);
}
