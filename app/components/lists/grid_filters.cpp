#include "app/components/lists/grid_filters.h"

#include "platform/tessaran/instance.h"
#include "platform/tessaran/sql.h"

namespace app {

HRESULT GridFilters::Init(IFlgDataFactory* factory) {
  factory_ = factory;
  return factory ? S_OK : E_POINTER;
}

HRESULT GridFilters::SetList(TextView caption, LONG module_id, TextView name, TextView kind) {
  return com::Guarded([&] {
    of_list_ = SqlText(L"grf_Rodzaj = '%ls' AND grf_IdModulu = %ld AND grf_Lista = '%ls'", SqlOkStringW(kind),
                       module_id, SqlOkStringW(name.empty() ? caption : name));
  });
}

HRESULT GridFilters::GetFilters(_RecordsetPtr* filters) {
  return com::Guarded([&] {
    return com::Store(
        filters, Select(Connection(), L"SELECT grf_Id, grf_Nazwa FROM gr_Filtr WHERE %ls ORDER BY grf_Nazwa",
                        of_list_));
  });
}

HRESULT GridFilters::GetCondition(LONG filter_id, CString* condition) {
  return com::Guarded([&] {
    const Variant sql = SelectValue(Connection(), L"SELECT grf_Sql FROM gr_Filtr WHERE grf_Id = %ld AND %ls",
                                    filter_id, of_list_);
    if (sql.IsNullOrEmpty()) return com::Fail(E_INVALIDARG, L"Ten filtr został usunięty.");
    return com::Store(condition, sql.ToText());
  });
}

_ConnectionPtr GridFilters::Connection() const {
  com::Require(factory_ && !of_list_.empty(), E_UNEXPECTED);
  return SelectConnection(factory_);
}

}  // namespace app
