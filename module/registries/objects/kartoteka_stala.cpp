#include "module/registries/objects/kartoteka_stala.h"

#include "module/api/class_ids.h"
#include "module/api/errors.h"
#include "module/api/source_kinds.h"
#include "module/host/reporting/report_error.h"
#include "module/registries/windows/dialogs.h"
#include "module/resources/kartoteka_dialog.h"

CCoKartotekaStala::CCoKartotekaStala()
    : Kartoteka(CLSID_CoKartotekaStala, kDataSets, kRegistryFiltered, true) {}

HRESULT CCoKartotekaStala::InitNew(const Variant&) {
  return ReportError(GetCLSID(), IFlgItem::kIid, kErrRegistryBuiltIn);
}

HRESULT CCoKartotekaStala::PostDuplicate(const Variant&) { return InitNew({}); }

void CCoKartotekaStala::ValidateDefinition() {
  if (IsChanged(L"kw_IdZrodla") || IsChanged(L"kw_DlugoscAnalityki")) {
    Refuse(kControlKartotekaDlugosc, L"W kartotece stałej można zmienić tylko nazwę.", kErrRegistryBuiltIn);
  }
}

int CCoKartotekaStala::Edit(CWnd* parent) { return RunKartotekaStalaDlg(*this, parent); }
