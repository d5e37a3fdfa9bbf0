#include "module/api/startwizard/components.h"
#include "module/startwizard/wizard_dlg.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/sql.h"

namespace {

constexpr size_t kDlugoscSymbolu = 20;
constexpr LONG kTerminKarty = 7;

// Saves inside the caller's transaction. Raises the failure with the object's text.
void Zapisz(IFlgItem& item) {
  if (const HRESULT hr = item.Validate(); FAILED(hr)) {
    CString text;
    com::Ignore(item.GetErrorText(0, &text));
    throw _com_error(hr, text);
  }
  com::Check(item.SetUseTransaction(false));
  com::Check(item.Update());
}

_RecordsetPtr Wiersz(IFlgItem& item, LONG part) {
  _RecordsetPtr rs;
  com::Check(CWizardDlg::PodajRecordset(&item, part, rs));
  return rs;
}

}  // namespace

HRESULT CWizardDlg::KonfigurujKartyPlatnicze(TextView centrum, bool create) {
  return com::Guarded([&] {
    com::Check(GetParamFinansowe());
    if (create) {
      const auto kontrahent = com::Create<IFlgItem>(CLSID_KreatorKontrahent);
      // The centre is found by its symbol in any letter case; the name is a value, never a pattern.
      const Variant id = SelectValue(m_spConnection.get(),
                                     L"SELECT kh_Id FROM kh__Kontrahent WHERE LOWER(kh_Symbol) = LOWER(%ls)",
                                     VariantToSql(CString(centrum)));
      if (id.IsInteger()) {
        com::Check(kontrahent->Fetch(data_factory().get(), id));
        com::Check(kontrahent->LockItem());
        Wiersz(*kontrahent, 0)->PutValue(L"kh_CentrumAut", Variant(true));
      } else {
        com::Check(kontrahent->New(data_factory().get(), Variant()));
        const CString symbol(centrum.substr(0, kDlugoscSymbolu));
        const _RecordsetPtr row = Wiersz(*kontrahent, 0);
        row->PutValue(L"kh_Symbol", Variant(symbol));
        row->PutValue(L"kh_Rodzaj", Variant(LONG{0}));
        row->PutValue(L"kh_CentrumAut", Variant(true));
        row->PutValue(L"kh_Uwagi", Variant(L"Kontrahent wygenerowany przez Kreatora QX"));
        const _RecordsetPtr adres = Wiersz(*kontrahent, 1);
        adres->PutValue(L"adr_Nazwa", Variant(CString(centrum)));
        adres->PutValue(L"adr_Symbol", Variant(symbol));
      }
      Zapisz(*kontrahent);
      com::Check(kontrahent->UnlockItem());
      const Variant kh_id = Wiersz(*kontrahent, 0)->GetValue(L"kh_Id");

      const auto forma = com::Create<IFlgItem>(CLSID_KreatorFormaPlatnosci);
      com::Check(forma->New(data_factory().get(), Variant()));
      const _RecordsetPtr row = Wiersz(*forma, 0);
      row->PutValue(L"fp_Nazwa", Variant(L"Karta płatnicza"));
      row->PutValue(L"fp_CentId", kh_id);
      row->PutValue(L"fp_Termin", Variant(kTerminKarty));
      Zapisz(*forma);
      m_rsParamFinansowe->PutValue(L"fin_KartaId", Wiersz(*forma, 0)->GetValue(L"fp_Id"));
    }
    Zapisz(*m_spParamFinansowe);
  });
}
