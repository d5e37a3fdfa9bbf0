#pragma once

#include "module/host/object/data_sets.h"
#include "platform/tessaran/reporting/error_record.h"

// The layer of a data object that collects the faults of its fields. A validation runs all its checks, so
// that the user sees every fault at once, and ends with `return first_error();`.
//
// `page` is the template id of the dialog page with the control. A check answers S_OK, or `hr` after adding
// the error. The Ex forms are for user-defined fields, whose controls are found through their window.
class CFlgValidatedData : public CFlgDataSets {
 public:
  // Shared with the object's dialog, which empties it before each attempt to save. Nothing else does.
  CObjErrorInfoArray& errors() { return errors_; }
  // The first failure added since Validate began, or S_OK.
  HRESULT first_error() const { return first_error_; }

  void AddError(LONG page, LONG control, TextView message, HRESULT hr);
  void AddErrorEx(const Variant& field_key, HWND holder, LONG control, TextView message, HRESULT hr);

  // NULL, an empty text and a column that cannot be read count as not filled.
  HRESULT ValidateRequired(TextView column, LONG page, LONG control, TextView message, LONG part, HRESULT hr);
  HRESULT ValidateRequiredEx(TextView column, const Variant& field_key, HWND holder, LONG control,
                             TextView message, LONG part, HRESULT hr);
  // Only a 32-bit integer from `min` to `max` passes.
  HRESULT ValidateRange(TextView column, LONG min, LONG max, LONG page, LONG control, TextView message,
                        LONG part, HRESULT hr);

  // The uniqueness checks look at text values only, and raise the failure of their query.
  // Unique among the rows that have the same value in `scope_column`.
  HRESULT ValidateUnique(TextView column, TextView scope_column, LONG page, LONG control, TextView message,
                         LONG part, bool skip_empty, HRESULT hr);
  // Unique in the whole table.
  HRESULT ValidateUniqueEx(TextView column, const Variant& field_key, HWND holder, LONG control,
                           TextView message, LONG part, bool skip_empty, HRESULT hr);
  // `owner` is the table's schema, or empty.
  bool IsValueTaken(TextView owner, TextView column, LONG part, bool skip_empty);

 protected:
  using CFlgDataSets::CFlgDataSets;

  void ResetFirstError() { first_error_ = S_OK; }

 private:
  void Add(FLG_OBJECT_ERROR_INFO record, HRESULT hr);
  Variant ValueOrEmpty(TextView column, LONG part);

  CObjErrorInfoArray errors_;
  HRESULT first_error_ = S_OK;
};
