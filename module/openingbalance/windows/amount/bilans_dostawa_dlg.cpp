// One batch of a currency position: its source document, its amount in the currency and its rate.

#include "module/openingbalance/windows/amount/bilans_dostawy_dlg.h"
#include "module/resources/bilans_otwarcia_dialog.h"
#include "platform/base/format.h"
#include "platform/tessaran/windows/dialog/flg_dialog.h"
#include "platform/ui/controls/edits.h"

namespace {

constexpr int kDocumentLength = 30;

class CBilansDostawaDlg : public CFlgDialog {
 public:
  CBilansDostawaDlg(DostawaBO& batch, TextView currency, LONG units, CWnd* parent)
      : CFlgDialog(kDialogDostawaBO, parent), batch_(batch), currency_(currency), units_(units) {
    SetHelpTopic(L"Wprowadzanie_bilansu_otwarcia");
  }

  ui::DialogTemplate Template() const override {
    return {.caption = L"Dostawa",
            .body = ui::Form({
                ui::Field(L"&Dokument źródłowy:", ui::Edit(kControlDokumentDostawy).Width(30)),
                ui::Field(L"&Kwota (" + currency_ + L"):", ui::AmountEdit(kControlKwotaDostawy).Width(16)),
                ui::Field(L"K&urs:",
                          ui::Row({ui::Label(L"", kControlJednostkiDostawy),
                                   ui::AmountEdit(kControlKursDostawy, 4).Width(12), ui::Label(L"PLN")})),
            }),
            .buttons = ui::OkCancelButtons()};
  }

 protected:
  void OnLoadData(CFlgDataExchange& dx) override {
    DLV_MaxChars(dx, kControlDokumentDostawy, kDocumentLength);
    DLX_Text(dx, kControlDokumentDostawy, batch_.dokument);
    Get<CAmountEdit>(kControlKwotaDostawy).SetAmount(batch_.kwota);
    DLX_Text(dx, kControlJednostkiDostawy, base::Format(L"%ld %ls =", units_, currency_));
    Get<CAmountEdit>(kControlKursDostawy).SetAmount(batch_.kurs);
  }

  void OnSaveData(CFlgDataExchange& dx) override {
    DSX_Text(dx, kControlDokumentDostawy, batch_.dokument);
    const base::Money amount = Get<CAmountEdit>(kControlKwotaDostawy).GetAmount().value_or(base::Money());
    const base::Money rate = Get<CAmountEdit>(kControlKursDostawy).GetAmount().value_or(base::Money());
    if (amount <= base::Money()) dx.AddError(kControlKwotaDostawy, L"Należy podać dodatnią kwotę.");
    if (rate <= base::Money()) dx.AddError(kControlKursDostawy, L"Należy podać dodatni kurs.");
    batch_.kwota = amount;
    batch_.kurs = rate;
  }

 private:
  DostawaBO& batch_;
  CString currency_;
  LONG units_;
};

}  // namespace

bool RunBilansDostawaDlg(DostawaBO& batch, TextView currency, LONG units, CWnd* parent) {
  DostawaBO entered = batch;
  if (CBilansDostawaDlg(entered, currency, units, parent).DoModal() != IDOK) return false;
  batch = entered;
  return true;
}
