// The printout of the balance: its accounts' totals as stored, under its year.

#include "module/openingbalance/object/bilans_otwarcia.h"
#include "platform/base/format.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/instance.h"
#include "platform/ui/formats.h"

namespace {

CString DateAndTime(base::DateTime moment) {
  const base::DateParts parts = moment.Parts();
  return base::Format(L"%ls %02d:%02d", ui::DateText(moment), parts.hour, parts.minute);
}

// " 15.03.2026" when the column holds a date.
CString OnDay(CCoBilansOtwarcia& balance, TextView column) {
  const Variant day = balance.GetFieldValue(column);
  return day.vt() == VT_DATE ? L" " + ui::DateText(day.ToDate()) : CString();
}

// Whether the printed balance is the approved one, and who printed it when: paper outlives both.
CString StanWydruku(CCoBilansOtwarcia& balance) {
  CString state = L"Bilans niezatwierdzony";
  if (balance.GetFieldBool(L"bo_Zatwierdzony")) {
    state = L"Bilans zatwierdzony" + OnDay(balance, L"bo_DataZatwierdzenia");
    if (balance.GetFieldBool(L"bo_Korygowany")) state += L", skorygowany" + OnDay(balance, L"bo_DataKorekty");
  }
  return base::Format(L"%ls\nWydrukowano %ls, użytkownik: %ls", state, DateAndTime(base::DateTime::Now()),
                      CurrentUserName(balance.GetInstance()));
}

}  // namespace

int CCoBilansOtwarcia::DoPrint(CWnd* /*parent*/) {
  void* created = nullptr;
  com::Require(SUCCEEDED(CoCreateInstance(CLSID_Wydruk, nullptr, IWydruk::kIid, &created)), E_POINTER);
  const auto printout = com::Ptr<IWydruk>::Adopt(created);
  com::Check(printout->UstawInstancje(GetInstance()));
  _RecordsetPtr totals;
  com::Check(PodajSaldaKont(&totals));
  com::Check(printout->DodajZrodloDanych(totals, L"BilansOtwarcia", L""));

  // The balance's own year, which need not be the one that the host has open.
  OdswiezRokGdyNieznany();
  const RokObrotowy year = Rok(year_id_);
  com::Check(printout->UstawParametr(L"Tytul", base::Format(L"BILANS OTWARCIA roku %ls", year.symbol)));
  com::Check(
      printout->UstawParametr(L"Podtytul", base::Format(L"Rok obrotowy: %ls (%ls - %ls)", year.symbol,
                                                        ui::DateText(year.od), ui::DateText(year.do_))));
  com::Check(printout->UstawParametr(L"Opis", StanWydruku(*this)));
  com::Check(printout->UstawRodzaj(kWydrukBilansuOtwarcia));
  return com::Check(printout->Drukuj()) ? IDOK : IDCANCEL;
}
