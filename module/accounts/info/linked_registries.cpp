#include "module/api/registries/linked_registries.h"

#include "module/api/source_kinds.h"

namespace {

// The ids of the users' own registries start above this one.
constexpr LONG kLastReservedRegistryId = 101;

}  // namespace

bool CDaneKartotekiPowiazanej::HasLevel(int level) const {
  return level >= 0 && level < kMaxLinkedRegistries && registries_[level] > 0;
}

bool CDaneKartotekiPowiazanej::Odczytaj(int level, LONG& registry_id) const {
  if (!HasLevel(level)) return false;
  registry_id = registries_[level];
  return true;
}

bool CDaneKartotekiPowiazanej::Next(int& position, LONG& registry_id) const {
  registry_id = 0;
  if (!Odczytaj(position, registry_id)) return false;
  ++position;
  return true;
}

bool CDaneKartotekiPowiazanej::Ustaw(int level, const Variant& registry_id) {
  if (level >= kMaxLinkedRegistries || (level != 0 && !HasLevel(level - 1))) return false;
  registries_[level] = registry_id.vt() == VT_I4 ? registry_id.ToLong() : 0;
  return true;
}

void CObiektRozrachunkowy::UstawTypKartoteki(LONG source_kind) {
  source_kind_ = source_kind;
  ZerujObiekt();
}

bool CKartRozrachInfo::KartotekaRozrachunkowa(LONG source_kind, bool& known) {
  const auto between = [&](LONG first, LONG last) { return source_kind >= first && source_kind <= last; };
  known = between(kSourceSuppliers, kSourceOrders) || between(kSourceBankAccounts, kLastReservedRegistryId);
  return between(kSourceSuppliers, kSourceInsuranceOffices) || source_kind == kSourceInstitutions;
}
