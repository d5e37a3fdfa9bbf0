#include "module/accounts/parameters/group_condition.h"

#include "platform/base/format.h"
#include "platform/base/text.h"

CString GroupCondition(TextView column, PKGrupa groups) {
  std::vector<CString> conditions;
  for (LONG digit = 0, bit = pkg0; bit <= pkg8; ++digit, bit *= 2) {
    if (groups & bit) conditions.push_back(base::Format(L" (%ls LIKE '%ld%%')", column, digit));
  }
  return conditions.empty() ? L"" : L"(" + base::Join(conditions, L" OR") + L")";
}
