#include "module/registries/objects/kartoteka_wlasna.h"

#include "module/api/class_ids.h"
#include "module/api/errors.h"
#include "module/chartdata/registries/registry_reads.h"
#include "module/chartdata/source_kinds.h"
#include "module/registries/windows/dialogs.h"
#include "module/resources/kartoteka_dialog.h"
#include "platform/base/format.h"
#include "platform/tessaran/recordsets.h"

CCoKartotekaWlasna::CCoKartotekaWlasna()
    : Kartoteka(CLSID_CoKartotekaWlasna, kDataSets, kRegistryOwn, false) {}

bool CCoKartotekaWlasna::IsLengthSettled() {
  if (IsNew()) return GetRecordset(kElementsPart)->GetRecordCount() > 0;
  return KP_KartotekaMaElementy(GetConnection(), GetObjectId()) || IsInUse();
}

HRESULT CCoKartotekaWlasna::InitNew(const Variant& parameter) {
  com::Check(Kartoteka::InitNew(parameter));
  SetField(L"kw_DlugoscAnalityki", KP_PodajRodzajZrodla(kSourceOwnElements).default_length);
  return S_OK;
}

void CCoKartotekaWlasna::ValidateDefinition() {
  const LONG length = GetFieldLong(L"kw_DlugoscAnalityki");
  if (length < 1 || length > kMaxAnalyticLength) {
    Refuse(kControlKartotekaDlugosc,
           base::Format(L"Długość analityki musi wynosić od 1 do %ld.", kMaxAnalyticLength),
           kErrInvalidRegistry);
  } else if (IsNew() ? !CopiedNumbersFit(length) : IsChanged(L"kw_DlugoscAnalityki") && IsLengthSettled()) {
    Refuse(kControlKartotekaDlugosc,
           L"Nie można zmienić długości analityki kartoteki, która ma elementy lub jest podłączona do konta.",
           kErrRegistryInUse);
  }
  if (HasChangedElements()) {
    Refuse(kControlKartotekaNazwa, L"Elementy kartoteki dodaje się, poprawia i usuwa pojedynczo.",
           kErrInvalidRegistry);
  }
  SetField(L"kw_IdZrodla", Variant::Null());
}

bool CCoKartotekaWlasna::CopiedNumbersFit(LONG length) {
  for (_Recordset& element : CRsRange(GetRecordset(kElementsPart))) {
    const CString analytic = element.GetValue(L"kwp_NrAnalityki").TextOr(L"");
    if (!analytic.empty() && std::ssize(analytic) != length) return false;
  }
  return true;
}

bool CCoKartotekaWlasna::HasChangedElements() {
  if (IsNew() || !IsPartLoaded(kElementsPart)) return false;
  const _RecordsetPtr elements = GetRecordset(kElementsPart)->Clone();
  elements->PutFilter(adFilterPendingRecords);
  return elements->GetRecordCount() > 0;
}

int CCoKartotekaWlasna::Edit(CWnd* parent) { return RunKartotekaWlasnaDlg(*this, parent); }
