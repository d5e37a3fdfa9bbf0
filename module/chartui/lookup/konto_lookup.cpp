#include "module/chartui/lookup/konto_lookup.h"

#include "module/chartui/lookup/konto_lookup_dlg.h"

void CCoKontoLookup::TakeParameters(const Variant& parameters) {
  if (parameters.vt() == VT_I4) kind_ = parameters.ToLong();
  if (parameters.vt() != VT_UNKNOWN) return;
  const auto source = parameters.Query<IKontoLookup>();
  if (!source) return;
  com::Check(source->get_IdRokuObrotowego(&year_id_));
  com::Check(source->get_Typ(&kind_));
  com::Check(source->get_ExtraSqlWhere(&condition_));
  com::Check(source->get_AllowEditDekret(&allow_edit_));
}

int CCoKontoLookup::ShowDialog(CWnd* parent) {
  TakeParameters(context());
  if (kind_ == kLookupNothing) return 0;
  // The year is not kept: a look-up that stays with its edit must follow a change of the current one.
  LONG year_id = year_id_;
  if (year_id == 0 && FAILED(com::Guarded([&] { year_id = CurrentFiscalYear(GetInstance()); }))) return 0;
  return CKontoLookupDlg(*this, kind_, year_id, condition_, parent, false, allow_edit_).DoModal();
}

void CCoKontoLookup::FillRow(_Recordset* row) { list()->PutValue(kNameColumn, row->GetValue(L"ko_Nr")); }

HRESULT CCoKontoLookup::DisplayQXA() {
  return com::Guarded([this] {
    ClearList();
    CKontoLookupDlg dialog(*this, kind_, year_id_, condition_, nullptr, true, allow_edit_);
    dialog.SetFilters(level_filter_, kind_filter_, registry_filter_);
    return com::Code(dialog.DoModal());
  });
}
