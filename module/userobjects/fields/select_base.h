#pragma once

#include "module/host/userfields/fo_field.h"

// The SQL of a field's choices, rows or link, and the condition that takes the place of its "{filtr}".
template <class I>
class CFactoryObjectSelectFieldBase : public I {
 public:
  const CString& GetSql() const override { return sql_; }
  void SetSql(TextView sql) override { sql_ = sql; }
  const CString& GetWarunekSql() const override { return warunek_sql_; }
  void SetWarunekSql(TextView condition) override { warunek_sql_ = condition; }

 private:
  CString sql_;
  CString warunek_sql_;
};
