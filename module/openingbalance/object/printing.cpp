// The printout of the balance: its accounts' totals as stored, under its year.

#include "module/openingbalance/object/bilans_otwarcia.h"
#include "platform/base/format.h"
#include "platform/com/activation/classes.h"
#include "platform/ui/formats.h"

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
  com::Check(printout->UstawRodzaj(kWydrukBilansuOtwarcia));
  return com::Check(printout->Drukuj()) ? IDOK : IDCANCEL;
}
