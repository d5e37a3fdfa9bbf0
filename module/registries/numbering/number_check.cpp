// Whether an element may have the analytic number that was typed for it.

#include "module/chartdata/numbers/allocation.h"
#include "module/chartdata/registries/pseudo_elements.h"
#include "module/chartdata/source_kinds.h"
#include "module/registries/numbering/nadawanie_analityk.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/sql.h"

namespace {

// Other letters would pass in an account's number, but no next number could be counted from them.
bool IsWellFormed(TextView analytic, LONG length) {
  return KP_SprawdzFormatAnalityki(analytic, length) == S_OK && analytic.front() <= L'Z';
}

bool IsCollectiveNumber(_Connection* connection, LONG registry_key, TextView analytic, LONG length) {
  if (const auto pseudo = FixedPseudoElement(registry_key)) return pseudo->number == analytic;
  if (!IsContractorSource(registry_key)) return false;
  const CollectiveNumbers numbers = KP_KartotekiRozrachunkoweSzczegolowe(connection);
  const auto& reserved = registry_key == kSourceSuppliers ? numbers.suppliers : numbers.customers;
  return reserved.contains(KP_WartoscAnalityki(analytic, length));
}

CString Objection(_Connection* connection, LONG registry_key, LONG element_id, TextView analytic,
                  LONG length) {
  if (!IsWellFormed(analytic, length)) {
    return base::Format(
        L"Niepoprawny numer analityki. Wymagana długość: %ld; pierwszy znak to cyfra lub litera od A do Z, "
        L"pozostałe to cyfry.",
        length);
  }
  if (IsCollectiveNumber(connection, registry_key, analytic, length)) {
    return base::Format(L"Numer analityki %ls jest zarezerwowany dla konta zbiorczego.", analytic);
  }
  const KartotekaSourceKind& kind = KP_PodajRodzajZrodla(registry_key);
  const bool taken = Exists(connection, L"SELECT TOP 1 1 FROM %ls WHERE %ls AND %ls='%ls' AND %ls<>%ld",
                            kind.table, SourceCondition(registry_key), kind.number_column,
                            SqlOkStringW(analytic), kind.id_column, element_id);
  return taken ? base::Format(L"Numer analityki %ls ma już inny element tej kartoteki.", analytic)
               : CString();
}

}  // namespace

HRESULT CCoNadawanieAnalityk::CheckNumber(IUnknown* host, LONG registry_key, LONG element_id,
                                          CString* analytic, CString* objection) {
  if (!analytic || !objection) return E_INVALIDARG;
  return com::Guarded([&] {
    const _ConnectionPtr connection = ActiveConnection(host);
    const LONG length = AnalyticLengthOf(connection, registry_key);
    *analytic = KP_NormalizujNumerAnalityki(*analytic, length);
    *objection =
        analytic->empty() ? CString() : Objection(connection, registry_key, element_id, *analytic, length);
  });
}
