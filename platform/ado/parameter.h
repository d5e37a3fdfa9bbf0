#pragma once

#include "platform/ado/ado.h"
#include "platform/com/member_table.h"
#include "platform/tsql/session.h"

namespace ado {

class Parameter final : public com::Dispatched<com::Implements<_Parameter>> {
 public:
  Parameter(TextView name, DataTypeEnum type, ParameterDirectionEnum direction, LONG size,
            const Variant& value);
  explicit Parameter(tsql::Parameter described);

  // What is sent to the server. An input that does not suit the type raises adErrDataConversion.
  tsql::Parameter Bound() const;
  // Keeps the value that the server sent back, if this is an output.
  void TakeOutput(tsql::Parameter& bound);

  CString GetName() override { return parameter_.name; }
  DataTypeEnum GetType() override { return type_; }
  ParameterDirectionEnum GetDirection() override;
  Variant GetValue() override { return parameter_.value; }
  void PutValue(const Variant& value) override;

  const com::MemberTable& Members() const override;

 private:
  tsql::Parameter parameter_;
  DataTypeEnum type_;
};

}  // namespace ado
