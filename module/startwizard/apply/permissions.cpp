#include "module/startwizard/apply/permissions.h"

#include "platform/tessaran/sql.h"

namespace {

constexpr int kKsiegaPrzychodow = 4;

struct Renamed {
  LONG id;
  TextView name;
};
constexpr Renamed kRenamedForTheTaxBook[] = {
    {1443, L"Zestawienia przychodów i kosztów"},
};

// The chart, its registries and the opening balance.
constexpr LONG kChartRights[][2] = {{5021, 5028}, {5041, 5046}, {5111, 5116}};

}  // namespace

void ReduzRenamePermissions(_Connection* connection, int forma_ksiegowosci) {
  if (forma_ksiegowosci != kKsiegaPrzychodow) return;
  for (const Renamed& right : kRenamedForTheTaxBook) {
    Execute(connection, L"UPDATE pd_Uprawnienie SET up_Nazwa = %ls WHERE up_Id = %ld",
            VariantToSql(right.name), right.id);
  }
}

void ReduzHidePermissions(_Connection* connection, int forma_ksiegowosci) {
  if (forma_ksiegowosci != kKsiegaPrzychodow) return;
  for (const auto& [first, last] : kChartRights) {
    Execute(connection, L"DELETE FROM pd_UzytkownikUprawnienie WHERE uzu_IdUprawnienia BETWEEN %ld AND %ld",
            first, last);
    Execute(connection, L"DELETE FROM pd_Uprawnienie WHERE up_Id BETWEEN %ld AND %ld", first, last);
  }
}
