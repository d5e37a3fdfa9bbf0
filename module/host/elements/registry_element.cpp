#include "module/host/elements/registry_element.h"

#include <algorithm>

#include "module/api/class_ids.h"
#include "module/api/errors.h"
#include "module/host/helpers/rs_fields.h"
#include "module/host/reporting/report_error.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/progress.h"
#include "platform/tessaran/sql.h"

namespace {

com::Ptr<INadawanieAnalityk> Numbering() {
  return com::Create<INadawanieAnalityk>(CLSID_CoNadawanieAnalityk);
}

// The number under which the row has accounts in that role; empty when it has none.
CString NumberInRole(_Recordset* row, const ElementRole& role) {
  return MoveToFirstRow(row) && role.AppliesTo(*row) ? GetRsFieldString(row, role.number_column) : CString();
}

// The chart explains its general failures, which would otherwise be taken for those of the database.
void CheckChartUpdate(HRESULT hr) { com::Check(KeepDescription(hr)); }

}  // namespace

HRESULT RegistryElement::Update() {
  return com::Guarded([this] {
    const HeldNotices held(factory());
    return CComFlgObject::Update();
  });
}

HRESULT RegistryElement::Delete(IFlgDataFactory* factory, const Variant& id) {
  if (!factory) return E_INVALIDARG;
  return com::Guarded([&] {
    const HeldNotices held(factory);
    return CComFlgObject::Delete(factory, id);
  });
}

HRESULT RegistryElement::CanDelete() {
  return com::Guarded([this] {
    const bool in_use =
        std::ranges::any_of(roles_, [this](const ElementRole& role) { return HasEntries(role); });
    return in_use ? ReportError(GetCLSID(), IFlgItem::kIid, kErrElementHasEntries) : S_OK;
  });
}

// Both hooks go by the stored row: another workstation may have changed it since this object read it.

HRESULT RegistryElement::AfterUpdate() {
  return com::Guarded([this] {
    const tagDataInfo& main = PartInfo(kMainPart);
    const _RecordsetPtr stored = Select(GetConnection(), L"SELECT * FROM %ls WHERE %ls=%ld", main.bstrTable,
                                        main.bstrKey, GetObjectId());
    for (const ElementRole& role : roles_) {
      CheckChartUpdate(
          Numbering()->SynchBorvalin(factory(), this, NumberInRole(stored, role), role.source_kind));
    }
    return CComFlgObject::AfterUpdate();
  });
}

HRESULT RegistryElement::BeforeDelete() {
  return com::Guarded([this] {
    const auto stored = com::Create<IFlgItem>(GetCLSID());
    com::Check(stored->Fetch(factory(), id()));
    for (const ElementRole& role : roles_) {
      CheckChartUpdate(Numbering()->SynchOnDeleteBorvalin(factory(), stored, role.source_kind));
    }
    return CComFlgObject::BeforeDelete();
  });
}

HRESULT RegistryElement::SetAnalyticNumber(TextView analytic, const Variant& role) {
  return com::Guarded([&] {
    const auto found =
        role.IsNull() ? roles_.begin() : std::ranges::find(roles_, role.ToLong(), &ElementRole::source_kind);
    com::Require(found != roles_.end(), E_INVALIDARG);
    SetField(found->number_column, analytic);
  });
}

void RegistryElement::ProposeNumber(const ElementRole& role) {
  CString analytic;
  const HRESULT hr = Numbering()->Nadaj(factory(), RegistryKey(role), &analytic);
  // When the numbers have run out the user may still number the element by hand.
  if (hr != kErrNoFreeAnalyticNumber && hr != kErrAnalyticSequenceExhausted) com::Check(hr);
  SetField(role.number_column, analytic);
}

void RegistryElement::ValidateNumbers() {
  for (const ElementRole& role : roles_) ValidateNumber(role);
}

void RegistryElement::ValidateNumber(const ElementRole& role) {
  const CString former = IsNew() ? CString() : NumberInRole(GetDataRaw(), role);
  CString analytic = NumberInRole(GetRecordset(), role);
  if (analytic == former) return;

  if (!analytic.empty()) {
    CString objection;
    com::Check(com::Demand<IAnalyticNumberCheck>(Numbering())
                   ->CheckNumber(factory(), RegistryKey(role), GetObjectId(), &analytic, &objection));
    if (!objection.empty()) return RefuseNumber(role, objection, kErrInvalidElement);
    SetField(role.number_column, analytic);
  }
  if (former.empty() || analytic == former || !HasEntries(role)) return;
  RefuseNumber(role,
               analytic.empty()
                   ? L"Element musi pozostać w kartotece, ponieważ na jego kontach są zapisy."
                   : L"Nie można zmienić numeru analityki, ponieważ na kontach elementu są zapisy.",
               kErrElementHasEntries);
}

bool RegistryElement::HasEntries(const ElementRole& role) {
  bool has_entries = false;
  com::Check(Numbering()->SaZapisy(factory(), role.source_kind, id().LongOr(0), &has_entries));
  return has_entries;
}
