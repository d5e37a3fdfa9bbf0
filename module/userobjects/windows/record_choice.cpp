#include "module/userobjects/windows/record_choice.h"

#include "module/api/accounts/konto_lookup.h"
#include "module/userobjects/fields/lookup_fields.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/interfaces/lookup.h"

Variant LookupContext(const LookupKind& kind, const CString& condition) {
  if (kind.type == FoFieldType::kAccount) return kLookupPostingAccount;
  return condition.empty() ? Variant() : Variant(condition);
}

std::optional<Variant> ChooseRecord(const LookupKind& kind, const CString& condition) {
  const auto lookup = com::Create<IFlgLookup>(kind.lookup);
  com::Check(lookup->Init(CRtInstance::GetDataFactory(), LookupContext(kind, condition)));
  // Without a parent it opens over the dialog that runs.
  if (!com::Check(com::Demand<IFlgView>(lookup)->Show(nullptr))) return std::nullopt;
  _RecordsetPtr chosen;
  com::Check(lookup->GetList(&chosen));
  if (!chosen || chosen->GetRecordCount() == 0) return std::nullopt;
  chosen->MoveFirst();
  return chosen->GetValue(0);
}
