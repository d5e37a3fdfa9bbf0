#include "platform/tessaran/reporting/error_record.h"

#include <algorithm>

void AddErrorRecord(CObjErrorInfoArray& errors, FLG_OBJECT_ERROR_INFO record) {
  const auto same_place = std::ranges::find_if(errors, [&](const FLG_OBJECT_ERROR_INFO& other) {
    return other.control_id == record.control_id && other.page == record.page &&
           other.holder == record.holder && other.field_key == record.field_key;
  });
  if (same_place == errors.end()) {
    errors.push_back(std::move(record));
  } else if (same_place->message.find(record.message) == CString::npos) {
    same_place->message += L"\n\n" + record.message;
  }
}
