#pragma once

#include <optional>

#include "module/openingbalance/object/bilans_otwarcia.h"
#include "platform/tessaran/windows/dialog/flg_dialog.h"

// The amounts of one position, in PLN and in its currency.
struct KwotyPozycjiBO {
  base::Money pln;
  base::Money w_walucie;
  CString waluta = L"PLN";
};

// The position whose amounts are entered, as the balance holds it.
struct PozycjaKwotyBO {
  CString konto;
  base::Money pln;
  base::Money w_walucie;
  CString waluta = L"PLN";
  LONG strona = kStronaWn;
  LONG id_pozycji = 0;
  bool tylko_do_odczytu = false;
  // Shown above the amounts.
  CString informacja;
};

// The amount of one side of an account: in PLN, in a currency and, for the debit of an account that is
// valued, the batches in which the currency came in. The batches are edited on a private copy, which only OK
// writes into the balance's part of batches; the amounts go back to the caller, which stores the position.
class CBilansKwotaDlg : public CFlgDialog {
 public:
  CBilansKwotaDlg(CCoBilansOtwarcia& balance, const PozycjaKwotyBO& position, CWnd* parent);

  ui::DialogTemplate Template() const override;
  // After OK.
  KwotyPozycjiBO GetAmounts() const { return amounts_; }
  // The copy of the position's batches; null where batches do not apply.
  _Recordset* WorkingDeliveries() const { return working_; }

 protected:
  void SubclassControls() override;
  void OnLoadData(CFlgDataExchange& dx) override;
  void OnSaveData(CFlgDataExchange& dx) override;
  void OnOK() override;
  HRESULT OnUpdate() override;
  bool OnSetCtrlsReadOnly(CWnd& control) override;

 private:
  bool DeliveriesApply();
  LONG CurrencyUnits(TextView currency) const;
  void OnCurrencyChange();
  void OnPlnAmountChange();
  void OnHistoryLink();
  void EnableCurrencyControls();
  // Into the balance's part of batches: what the copy holds of the position, and only that.
  void WriteDeliveries();

  CCoBilansOtwarcia& balance_;
  PozycjaKwotyBO position_;
  KwotyPozycjiBO amounts_;
  LONG units_ = 1;
  std::optional<bool> deliveries_apply_;
  _RecordsetPtr working_;
  bool deliveries_modified_ = false;
};

// Runs the dialog; the amounts after OK, nothing after Cancel.
std::optional<KwotyPozycjiBO> RunBilansKwotaDlg(CCoBilansOtwarcia& balance, const PozycjaKwotyBO& position,
                                                CWnd* parent);
