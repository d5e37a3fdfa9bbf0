#include "platform/tessaran/windows/grid/data/cell_format.h"

#include <algorithm>
#include <cwchar>

#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/ui/formats.h"

namespace {

using Kind = CellFormat::Kind;

Kind KindOfData(DataTypeEnum type) {
  switch (type) {
    case adBoolean:
      return Kind::kCheck;
    case adUnsignedTinyInt:
    case adSmallInt:
    case adInteger:
    case adBigInt:
      return Kind::kInteger;
    case adSingle:
    case adDouble:
    case adDecimal:
    case adNumeric:
      return Kind::kNumber;
    case adCurrency:
      return Kind::kAmount;
    case adDate:
    case adDBDate:
    case adDBTimeStamp:
      return Kind::kDate;
    default:
      return Kind::kText;
  }
}

Kind KindOf(CellType cell, DataTypeEnum type) {
  switch (cell) {
    case CellType::kAmount:
      return Kind::kAmount;
    case CellType::kDateTime:
      return Kind::kDateTime;
    case CellType::kChoice:
      return Kind::kChoice;
    case CellType::kCheck:
      return Kind::kCheck;
    case CellType::kFlag:
      return Kind::kFlag;
    case CellType::kAuto:
      break;
  }
  return KindOfData(type);
}

std::vector<CellFormat::Choice> ParseChoices(TextView list) {
  if (list.ends_with(L'\n')) list.remove_suffix(1);
  std::vector<CellFormat::Choice> choices;
  for (const CString& entry : base::Split(list, L'\n')) {
    const std::vector<CString> parts = base::Split(entry, L'\t');
    const std::optional<std::int64_t> named = parts.size() == 2 ? base::ParseInteger(parts[0]) : std::nullopt;
    choices.push_back({static_cast<LONG>(named.value_or(std::ssize(choices))), base::Trim(parts.back())});
  }
  return choices;
}

std::vector<GridColor> ParseColors(TextView style) {
  std::vector<GridColor> colors;
  for (const CString& entry : base::Split(style, L'\n')) {
    if (entry.starts_with(L'#'))
      colors.push_back(static_cast<GridColor>(std::wcstoul(&entry[1], nullptr, 16)));
  }
  return colors;
}

// A boolean is the choice 0 or 1.
LONG ChoiceNumber(const Variant& value) { return value.vt() == VT_BOOL ? value.ToBool() : value.ToLong(); }

template <class T>
T Parsed(const std::optional<T>& value, TextView text, TextView what) {
  if (!value)
    throw _com_error(DISP_E_TYPEMISMATCH, base::Format(L"„%ls” nie jest poprawną %ls.", text, what));
  return *value;
}

}  // namespace

bool IsTextType(DataTypeEnum type) { return KindOfData(type) == Kind::kText; }

CellFormat::CellFormat(const CDrvColInfo& column, DataTypeEnum type) : kind_(KindOf(column.cell, type)) {
  if (!HasChoices()) return;
  const TextView standard = kind_ == Kind::kFlag ? TextView(dolv_lpszFlagi) : dolv_lpszStatusBoolNieTak;
  choices_ = ParseChoices(column.choices.empty() ? standard : column.choices);
  if (kind_ == Kind::kFlag) colors_ = ParseColors(column.style.empty() ? dolv_lpszFlagiExt : column.style);
}

CString CellFormat::Text(const Variant& value) const {
  if (value.IsNullOrEmpty()) return {};
  if (HasChoices()) return ChoiceText(ChoiceNumber(value));
  switch (kind_) {
    case Kind::kAmount:
      return ui::AmountText(value.ToMoney());
    case Kind::kDate:
      return ui::DateText(value.ToDate());
    case Kind::kDateTime:
      return ui::DateText(value.ToDate()) + L" " + value.ToDate().TimeText();
    default:
      return value.ToText();
  }
}

CString CellFormat::ChoiceText(LONG value) const {
  const auto found = std::ranges::find(choices_, value, &Choice::value);
  return found == choices_.end() ? std::to_wstring(value) : found->text;
}

std::optional<GridColor> CellFormat::FlagColor(const Variant& value) const {
  const LONG number = value.LongOr(0);
  if (number < 1 || colors_.empty()) return std::nullopt;
  return colors_[(number - 1) % colors_.size()];
}

Variant CellFormat::Parse(TextView text) const {
  if (kind_ == Kind::kText) return text;
  const CString trimmed = base::Trim(text);
  if (trimmed.empty()) return Variant::Null();
  if (IsDate()) return Parsed(base::DateTime::Parse(trimmed), trimmed, L"datą");
  if (kind_ == Kind::kAmount) return Parsed(base::Money::Parse(trimmed), trimmed, L"kwotą");
  if (kind_ == Kind::kNumber) return Parsed(base::Money::Parse(trimmed), trimmed, L"liczbą");
  return Parsed(base::ParseInteger(trimmed), trimmed, L"liczbą całkowitą");
}
