#include "module/registries/numbering/element_numbers.h"

#include "module/api/chart_functions.h"
#include "module/api/registries/nadawanie_analityk.h"
#include "module/api/source_kinds.h"
#include "module/chartdata/numbers/allocation.h"
#include "module/chartdata/source_kinds.h"
#include "module/host/object/services/synchronisation.h"
#include "platform/base/scope_exit.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/progress.h"
#include "platform/tessaran/sql.h"

namespace {

// The place in a sales network at which analytic numbers come from the head office.
constexpr LONG kPdmBranch = 2;

// A supplier who gets a customer's number becomes both, and so does a customer who gets a supplier's.
void AdmitToRole(IContractor& contractor, LONG source_kind) {
  ContractorKind kind = kContractorBoth;
  com::Check(contractor.get_Kind(&kind));
  if (kind == (source_kind == kSourceSuppliers ? kContractorCustomer : kContractorSupplier)) {
    com::Check(contractor.put_Kind(kContractorBoth));
  }
}

std::vector<CString> ProposeNumbers(IFlgInstance* instance, LONG registry_key, int count) {
  const _ConnectionPtr connection = ActiveConnection(instance);
  if (KP_UzupelniajLukiAnalityk(instance))
    return KP_PodajWolneNumeryAnalityk(connection, registry_key, count);
  std::vector<CString> numbers;
  com::Check(KP_PodajNumeryAnalityk(connection, CurrentFiscalYear(instance), registry_key, count, numbers));
  return numbers;
}

}  // namespace

bool AreNumbersManagedElsewhere() {
  LONG place = 0;
  com::Check(CzytajParametrPdm(&place));
  return place == kPdmBranch;
}

void SaveWithNumber(IFlgItem* element, LONG source_kind, TextView analytic) {
  com::Check(element->LockItem());
  const base::ScopeExit unlock([&] {
    const com::ErrorInfoKeeper keeper;
    com::Ignore(element->UnlockItem());
  });
  Variant role = Variant::Null();
  if (IsContractorSource(source_kind)) {
    AdmitToRole(*com::Demand<IContractor>(element), source_kind);
    role = source_kind;
  }
  com::Check(com::Demand<INumberedElement>(element)->SetAnalyticNumber(analytic, role));
  if (const HRESULT hr = element->Validate(); FAILED(hr)) {
    CString fault;
    com::Ignore(element->GetErrorText(0, &fault));
    throw _com_error(hr, fault);
  }
  com::Check(element->Update());
}

void GiveAnalyticNumbers(IFlgInstance* instance, LONG registry_key, std::span<const LONG> element_ids) {
  if (AreNumbersManagedElsewhere()) throw _com_error(E_FAIL, L"Numery analityki nadaje centrala.");
  const IFlgDataFactoryPtr factory = DataFactoryOf(instance);
  const LONG source_kind = KP_PodajRodzajZrodla(registry_key).id;
  const auto count = static_cast<LONG>(element_ids.size());

  const HeldNotices held(instance);
  Transaction transaction(ActiveConnection(factory));
  ProgressStage stage(com::Query<IFlgProgress>(instance), L"Nadawanie numerów analityki",
                      L"Numerowanie elementów i zakładanie ich kont", count);
  const std::vector<CString> numbers = ProposeNumbers(instance, registry_key, count);
  for (LONG i = 0; i < count; ++i) {
    const com::Ptr<IFlgItem> element = KP_UtworzObiektElementu(factory, source_kind);
    com::Check(element->SetUseTransaction(false));
    com::Check(element->Fetch(factory, element_ids[i]));
    SaveWithNumber(element, source_kind, numbers.at(i));
    stage.Step();
  }
  transaction.Commit();
}
