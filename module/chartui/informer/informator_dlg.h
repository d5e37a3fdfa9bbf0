#pragma once

#include "module/chartui/informer/informer_pages.h"
#include "module/moduleui/dialogs/property_dlg.h"

// An account's postings, turnover by month, balance and uses. For an unknown account it only says so. With
// `allow_edit` the account can be edited from it.
class CInformatorDlg : public CFlgPropertyDlg {
 public:
  CInformatorDlg(IFlgInstance* instance, LONG account_id, CWnd* owner, bool allow_edit);

  // Before the dialog runs. What is no date stands for the start or the end of the account's year.
  void UstawDaty(const Variant& from, const Variant& to, const Variant& as_of);

  ui::DialogTemplate Template() const override;

 protected:
  void OnInitDialog() override;
  void OnLoadData(CFlgDataExchange& dx) override;

 private:
  void ReadAccount();
  void EditAccount();

  LONG account_id_;
  bool allow_edit_;
  Variant from_;
  Variant to_;
  Variant as_of_;
  InformerSubject subject_;
  CInformator_ZapisyPP postings_{subject_};
  CInformator_OkresyPP periods_{subject_};
  CInformator_SaldoPP balance_{subject_};
  CInformator_WykorzystaniePP usage_{subject_};
};
