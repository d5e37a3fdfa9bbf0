#pragma once

#include <optional>

#include "platform/ado/enums.h"
#include "platform/tessaran/windows/grid/descriptors.h"

bool IsTextType(DataTypeEnum type);

// How the values of one column are shown, and how typed ones are read.
class CellFormat {
 public:
  enum class Kind { kText, kInteger, kNumber, kAmount, kDate, kDateTime, kChoice, kCheck, kFlag };

  struct Choice {
    LONG value;
    CString text;
  };

  CellFormat(const CDrvColInfo& column, DataTypeEnum type);

  Kind kind() const { return kind_; }
  bool IsNumeric() const {
    return kind_ == Kind::kInteger || kind_ == Kind::kNumber || kind_ == Kind::kAmount;
  }
  bool IsDate() const { return kind_ == Kind::kDate || kind_ == Kind::kDateTime; }
  bool HasChoices() const { return kind_ == Kind::kChoice || kind_ == Kind::kCheck || kind_ == Kind::kFlag; }
  const std::vector<Choice>& choices() const { return choices_; }

  CString Text(const Variant& value) const;
  // Whether Text gives a text value as it is.
  bool ShowsTextAsIs() const { return kind_ == Kind::kText; }
  // Nothing for a row without a flag.
  std::optional<GridColor> FlagColor(const Variant& value) const;
  // Raises, in words for the user, when the text is no value of this column. A choice is typed as its number.
  Variant Parse(TextView text) const;

 private:
  CString ChoiceText(LONG value) const;

  Kind kind_;
  std::vector<Choice> choices_;
  std::vector<GridColor> colors_;
};
