#include "module/chartdata/numbers/allocation.h"

#include <algorithm>

#include "module/api/errors.h"
#include "module/api/rights.h"
#include "module/chartdata/registries/pseudo_elements.h"
#include "module/chartdata/registries/registry_reads.h"
#include "module/chartdata/source_kinds.h"
#include "platform/base/text.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"

namespace {

constexpr int kRandomTries = 20;

// Prepaid costs keep their numbers after they have left the registry.
CString NumberedElements(LONG registry_key) {
  return registry_key == kSourcePrepaidCosts ? L"1=1" : SourceCondition(registry_key);
}

// What both allocators need to know of a registry.
struct Numbering {
  Numbering(_Connection* connection, LONG registry_key)
      : length(AnalyticLengthOf(connection, registry_key)), keys{registry_key} {
    com::Require(length > 0, kErrNoFreeAnalyticNumber);
    if (const auto pseudo = FixedPseudoElement(registry_key))
      reserved.insert(KP_WartoscAnalityki(pseudo->number, length));
    if (!IsContractorSource(registry_key)) return;
    if (KP_AnalitykiObsluga(connection)) keys = {kSourceSuppliers, kSourceCustomers};
    CollectiveNumbers collective = KP_KartotekiRozrachunkoweSzczegolowe(connection);
    for (const LONG key : keys)
      reserved.merge(key == kSourceSuppliers ? collective.suppliers : collective.customers);
  }

  LONG length;
  // The registries that share the sequence.
  std::vector<LONG> keys;
  // The numbers of pseudo-elements, which no real element may get.
  std::set<AnalyticValue> reserved;
};

// Only a contractor's number can be looked up, so other registries end with their sequence.
CString DrawFreeNumber(_Connection* connection, Numbering& numbering) {
  if (!IsContractorSource(numbering.keys.front())) {
    throw _com_error(kErrAnalyticSequenceExhausted, L"Brak wolnych numerów analityki o wymaganej długości.");
  }
  for (int attempt = 0; attempt < kRandomTries; ++attempt) {
    const AnalyticValue value = KP_LosowyStartAnalityki(numbering.length);
    const CString number = KP_TekstAnalityki(value, numbering.length).value();
    const auto is_used = [&](LONG key) { return KP_NumerAnalitykiIstnieje(connection, key, number); };
    if (numbering.reserved.insert(value).second && std::ranges::none_of(numbering.keys, is_used))
      return number;
  }
  throw _com_error(kErrNoFreeAnalyticNumber);
}

// What was found before a failure stays in `numbers`.
void FillWithNextNumbers(_Connection* connection, LONG registry_key, std::span<CString> numbers) {
  Numbering numbering(connection, registry_key);
  AnalyticValue value = 0;
  for (const LONG key : numbering.keys) {
    const CString greatest = KP_NajwiekszyNumerAnalityki(connection, key).value_or(L"");
    value = std::max(value, KP_WartoscAnalityki(greatest, numbering.length));
  }
  for (CString& slot : numbers) {
    // What has been handed out joins the reserved numbers, so that no random draw repeats it.
    while (!numbering.reserved.insert(++value).second) continue;
    const std::optional<CString> number = KP_TekstAnalityki(value, numbering.length);
    slot = number ? *number : DrawFreeNumber(connection, numbering);
  }
}

void AddCollectiveNumber(std::set<AnalyticValue>& numbers, const Variant& stored, LONG source_kind) {
  const CString number = KP_NormalizujNumerAnalitykiRodzaju(source_kind, stored.TextOr(L""));
  // A malformed number is none that could be handed out.
  com::Ignore(com::Guarded([&] {
    const AnalyticValue value = KP_WartoscAnalityki(number, KP_PodajRodzajZrodla(source_kind).default_length);
    if (value > 0) numbers.insert(value);
  }));
}

}  // namespace

bool KP_UzupelniajLukiAnalityk(IFlgInstance* instance) {
  if (FAILED(InstanceOf(instance)->CheckAccess(kAccessAutomaticNumbering, nullptr))) return false;
  return HostTable(instance, kHostTableAccountingParameters)
      ->GetValue(L"dddp_UzupelniajLukiAnalityk")
      .BoolOr(false);
}

std::vector<CString> KP_PodajWolneNumeryAnalityk(_Connection* connection, LONG registry_key, int count) {
  const Numbering numbering(connection, registry_key);
  NumberRuns free{{1, GreatestNumericValue(numbering.length)}};
  for (const LONG key : numbering.keys)
    free = KP_PrzetnijOdcinki(free, KP_WolneZakresyAnalityk(connection, key));
  std::vector<CString> numbers;
  while (std::ssize(numbers) < count) {
    const AnalyticValue value = KP_PobierzNumerZOdcinkow(free);
    com::Require(value > 0, kErrNoFreeAnalyticNumber);
    if (!numbering.reserved.contains(value))
      numbers.push_back(KP_TekstAnalityki(value, numbering.length).value());
  }
  return numbers;
}

CString KP_PodajWolneNumeryAnalitykLista(_Connection* connection, LONG registry_key) {
  return KP_PodajWolneNumeryAnalityk(connection, registry_key, 1).front();
}

HRESULT KP_PodajNumeryAnalityk(_Connection* connection, LONG, LONG registry_key, int count,
                               std::vector<CString>& numbers) {
  return com::Guarded([&] {
    com::Require(count >= 0, E_INVALIDARG);
    numbers.assign(count, L"");
    FillWithNextNumbers(connection, registry_key, numbers);
  });
}

CString KP_PodajJedenNumerAnalityki(_Connection* connection, LONG registry_key) {
  CString number;
  FillWithNextNumbers(connection, registry_key, {&number, 1});
  return number;
}

NumberRuns KP_WolneZakresyAnalityk(_Connection* connection, LONG registry_key) {
  const KartotekaSourceKind& kind = KP_PodajRodzajZrodla(registry_key);
  const AnalyticValue greatest = GreatestNumericValue(AnalyticLengthOf(connection, registry_key));
  // The gaps are found here: the database would read the table once for each, and long numbers fit none of
  // its integers.
  std::vector<AnalyticValue> used{greatest + 1};
  for (_Recordset& element :
       CRsRange(Select(connection, L"SELECT %1$ls FROM %2$ls WHERE %3$ls AND ISNUMERIC(%1$ls)=1",
                       kind.number_column, kind.table, NumberedElements(registry_key)))) {
    const auto value = base::ParseInteger(element.GetValue(0).text());
    if (value && *value > 0 && *value <= greatest) used.push_back(*value);
  }
  std::ranges::sort(used);

  NumberRuns runs;
  for (AnalyticValue below = 0; const AnalyticValue value : used) {
    AppendRun(runs, {below + 1, value - 1});
    below = value;
  }
  return runs;
}

std::optional<CString> KP_NajwiekszyNumerAnalityki(_Connection* connection, LONG registry_key) {
  const KartotekaSourceKind& kind = KP_PodajRodzajZrodla(registry_key);
  // The appended zero lets a number of one character count too.
  const Variant greatest = SelectValue(
      connection,
      L"SELECT MAX(%1$ls) FROM %2$ls WHERE %3$ls AND ISNUMERIC( SUBSTRING(%1$ls,2,%4$ld) + '0' ) = 1",
      kind.number_column, SourceTables(kind), NumberedElements(registry_key), kind.default_length - 1);
  const CString number = base::Trim(greatest.TextOr(L""));
  return number.empty() ? std::nullopt : std::optional(number);
}

LONG AnalyticLengthOf(_Connection* connection, LONG registry_key) {
  return IsUserRegistry(registry_key) ? KP_DlugoscAnalityki(connection, registry_key)
                                      : KP_PodajRodzajZrodla(registry_key).default_length;
}

bool KP_AnalitykiObsluga(_Connection* connection) {
  return Select(connection, L"SELECT khp_AnalitykiObsluga FROM kh_ParametrG")->GetValue(0).LongOr(1) == 1;
}

bool KP_NumerAnalitykiIstnieje(_Connection* connection, LONG source_kind, TextView number) {
  com::Require(IsContractorSource(source_kind), E_INVALIDARG);
  if (number.empty()) return false;
  const KartotekaSourceKind& kind = KP_PodajRodzajZrodla(source_kind);
  com::Require(std::ssize(number) == kind.default_length, E_INVALIDARG);
  return Exists(connection, L"SELECT %ls FROM %ls WHERE %ls='%ls'", kind.id_column, kind.table,
                kind.number_column, SqlOkStringW(number));
}

CollectiveNumbers KP_KartotekiRozrachunkoweSzczegolowe(_Connection* connection) {
  CollectiveNumbers numbers;
  for (_Recordset& year :
       CRsRange(Select(connection, L"SELECT ksp_RozrachDostDet, ksp_RozrachOdbDet FROM pk_Parametry"))) {
    AddCollectiveNumber(numbers.suppliers, year.GetValue(L"ksp_RozrachDostDet"), kSourceSuppliers);
    AddCollectiveNumber(numbers.customers, year.GetValue(L"ksp_RozrachOdbDet"), kSourceCustomers);
  }
  return numbers;
}
