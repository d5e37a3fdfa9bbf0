#include "platform/ado/parameter.h"

#include "platform/ado/data_types.h"
#include "platform/ado/errors.h"

namespace ado {
namespace {

using tsql::Direction;
using DirectionPair = std::pair<ParameterDirectionEnum, Direction>;

constexpr DirectionPair kDirections[] = {
    {adParamInput, Direction::kInput},
    {adParamOutput, Direction::kOutput},
    {adParamInputOutput, Direction::kInputOutput},
    {adParamReturnValue, Direction::kReturnValue},
};

Direction ServerDirectionOf(ParameterDirectionEnum direction) {
  const auto* found = std::ranges::find(kDirections, direction, &DirectionPair::first);
  if (found == std::end(kDirections)) Refuse(adErrInvalidArgument);
  return found->second;
}

}  // namespace

Parameter::Parameter(TextView name, DataTypeEnum type, ParameterDirectionEnum direction, LONG size,
                     const Variant& value)
    : parameter_{CString(name), ServerTypeOf(type, size), ServerDirectionOf(direction)}, type_(type) {
  PutValue(value);
}

Parameter::Parameter(tsql::Parameter described)
    : parameter_(std::move(described)), type_(DataTypeOf(parameter_.type)) {}

tsql::Parameter Parameter::Bound() const {
  tsql::Parameter bound{parameter_.name, parameter_.type, parameter_.direction};
  const bool is_input = bound.direction == Direction::kInput || bound.direction == Direction::kInputOutput;
  if (is_input && !parameter_.value.IsEmpty()) {
    bound.value = ConvertValue(parameter_.value, bound.type, bound.name, adErrDataConversion);
  }
  return bound;
}

void Parameter::TakeOutput(tsql::Parameter& bound) {
  if (parameter_.direction != Direction::kInput) parameter_.value = std::move(bound.value);
}

ParameterDirectionEnum Parameter::GetDirection() {
  return std::ranges::find(kDirections, parameter_.direction, &DirectionPair::second)->first;
}

void Parameter::PutValue(const Variant& value) {
  parameter_.value = value.IsMissing() ? Variant() : PlainValue(value);
}

const com::MemberTable& Parameter::Members() const {
  static const com::MemberTable table{
      com::Get(L"Name", &Parameter::GetName),
      com::Get(L"Type", &Parameter::GetType),
      com::Get(L"Direction", &Parameter::GetDirection),
      com::Get(L"Value", &Parameter::GetValue).AsDefault(),
      com::Put(L"Value", &Parameter::PutValue).AsDefault(),
  };
  return table;
}

}  // namespace ado
