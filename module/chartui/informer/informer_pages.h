#pragma once

#include "module/chartui/informer/account_reports.h"
#include "module/moduleui/dialogs/property_page.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/windows/grid/list_cnt.h"

// What the informer's pages show. The sheet fills it in before the first page is made.
struct InformerSubject {
  IFlgInstancePtr instance;
  InformedAccount account;
  base::DateTime from;
  base::DateTime to;
  base::DateTime as_of;
};

// A page that is one list, under the dates that it depends on, if any. A date counts as soon as it is whole.
class CInformatorPage : public CFlgPropertyPage {
 public:
  ui::DialogTemplate Template() const override;

 protected:
  CInformatorPage(UINT template_id, TextView caption, InformerSubject& subject);

  // For the constructor. `date` is one of the subject's.
  void AddDate(TextView label, UINT control_id, base::DateTime& date);
  // Gives the list its rows or its condition.
  virtual void FillList() = 0;
  void OnLoadData(CFlgDataExchange& dx) override;

  void ShowReport(_Recordset* report);
  _ConnectionPtr connection() const { return ActiveConnection(subject_.instance); }

  InformerSubject& subject_;
  CListCnt list_;

 private:
  struct DateField {
    CString label;
    UINT control_id;
    base::DateTime* date;
  };

  CString caption_;
  std::vector<DateField> dates_;
};

class CInformator_ZapisyPP : public CInformatorPage {
 public:
  explicit CInformator_ZapisyPP(InformerSubject& subject);

 protected:
  void FillList() override;
};

class CInformator_OkresyPP : public CInformatorPage {
 public:
  explicit CInformator_OkresyPP(InformerSubject& subject);

 protected:
  void FillList() override { ShowReport(TurnoverByMonth(connection(), subject_.account)); }
};

class CInformator_SaldoPP : public CInformatorPage {
 public:
  explicit CInformator_SaldoPP(InformerSubject& subject);

 protected:
  void FillList() override { ShowReport(BalanceAsOf(connection(), subject_.account, subject_.as_of)); }
};

class CInformator_WykorzystaniePP : public CInformatorPage {
 public:
  explicit CInformator_WykorzystaniePP(InformerSubject& subject);

 protected:
  void FillList() override { ShowReport(UsageOf(connection(), subject_.account)); }
};
