#include "module/registries/objects/kartoteka_filtrowana.h"

#include "module/api/class_ids.h"
#include "module/api/errors.h"
#include "module/chartdata/registries/element_query.h"
#include "module/chartdata/registries/registry_reads.h"
#include "module/chartdata/source_kinds.h"
#include "module/registries/windows/dialogs.h"
#include "module/resources/kartoteka_dialog.h"
#include "platform/base/scope_exit.h"
#include "platform/base/text.h"
#include "platform/tessaran/sql.h"

namespace {

// Compiles the query without running it. Answers what the server objects to, if anything.
std::optional<CString> CompilationError(_Connection* connection, TextView query) {
  Execute(connection, L"set noexec on");
  const base::ScopeExit resume(
      [&] { com::Ignore(com::Guarded([&] { Execute(connection, L"set noexec off"); })); });
  const HRESULT hr = com::Guarded([&] { Execute(connection, query); });
  return FAILED(hr) ? std::optional(com::ErrorText(hr)) : std::nullopt;
}

}  // namespace

CCoKartotekaFiltrowana::CCoKartotekaFiltrowana()
    : Kartoteka(CLSID_CoKartotekaFiltrowana, kDataSets, kRegistryFiltered, false) {}

void CCoKartotekaFiltrowana::ValidateDefinition() {
  const LONG source_kind = GetFieldLong(L"kw_IdZrodla");
  if (source_kind == kSourceOwnElements || IsUserRegistry(source_kind) ||
      !KP_IstniejeRodzajZrodla(source_kind)) {
    return Refuse(kControlKartotekaZrodlo, L"Proszę wybrać kartotekę źródłową spośród kartotek stałych.",
                  kErrInvalidRegistry);
  }
  if (IsInUse() && SelectsOtherElements()) {
    return Refuse(kControlKartotekaZrodlo,
                  L"Nie można zmienić źródła ani filtru kartoteki, która jest podłączona do konta.",
                  kErrRegistryInUse);
  }
  SetField(L"kw_DlugoscAnalityki", KP_DlugoscAnalityki(GetConnection(), source_kind));
  if (GetFieldBool(L"kw_FiltrujSql")) {
    ValidateSqlFilter();
  } else {
    ValidateFilters(source_kind);
  }
}

bool CCoKartotekaFiltrowana::SelectsOtherElements() {
  const RegistryDefinition stored = ReadRegistry(GetConnection(), GetObjectId());
  const auto sql_filter =
      GetFieldBool(L"kw_FiltrujSql") ? std::optional(GetFieldString(L"kw_FiltrSql")) : std::nullopt;
  return stored.source_kind != GetFieldLong(L"kw_IdZrodla") || stored.sql_filter != sql_filter ||
         stored.filters != ReadFilters(GetRecordset());
}

void CCoKartotekaFiltrowana::ValidateFilters(LONG source_kind) {
  if (!KP_PodajRodzajZrodla(source_kind).offered) {
    return Refuse(kControlKartotekaZrodlo, L"Tę kartotekę źródłową można filtrować tylko warunkiem SQL.",
                  kErrInvalidRegistry);
  }
  const RegistryFilters filters = ReadFilters(GetRecordset());
  for (std::size_t i = 0; i < filters.size(); ++i) {
    if (!filters[i] && GetFieldBool(base::Format(L"kw_Filtruj%d", i + 1))) {
      Refuse(kControlKartotekaFiltry[i], L"Proszę wybrać wartość filtru.", kErrInvalidRegistry);
    }
  }
}

void CCoKartotekaFiltrowana::ValidateSqlFilter() {
  const CString filter = base::Trim(GetFieldString(L"kw_FiltrSql"));
  if (filter.empty()) {
    return Refuse(kControlKartotekaFiltrSql, L"Proszę wpisać warunek SQL.", kErrInvalidRegistry);
  }
  const CString query = KP_ZapytanieElementowZrodla(GetRecordset());
  std::optional<CString> error = CompilationError(GetConnection(), query);
  // It must also stand without the brackets that it gets: "a) OR (b" would let in rows that are no elements.
  if (!error) error = CompilationError(GetConnection(), query + L"\nAND " + filter);
  if (error) {
    Refuse(kControlKartotekaFiltrSql, base::Format(L"Błąd zwrócony przez SQL Server:\n%ls", *error),
           kErrInvalidRegistry);
  }
}

int CCoKartotekaFiltrowana::Edit(CWnd* parent) { return RunKartotekaFiltrowanaDlg(*this, parent); }
