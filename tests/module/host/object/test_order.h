#pragma once

#include <functional>
#include <string>

#include "module/host/userfields/flg_object_pw.h"
#include "tests/support/module/test_module.h"

namespace test {

// A data object of three levels: an order, its items and their deliveries, with attributes, own fields and
// flags. It records the steps that it is taken through.
class Order : public CComFlgObjectPW {
 public:
  enum Part : LONG { kItems = 1, kDeliveries, kAttributes, kOwnFields };

  static constexpr CLSID kClsid = "{714B6B6A-9720-4A5F-BCA3-DDECC69DBDEE}";
  static constexpr LONG kLockType = 900;
  static constexpr LONG kQxType = -900;
  static constexpr ObjectRights kRights{5022, 5023, 5024, 5025, 5026};
  static constexpr LONG kPage = 11061;
  static constexpr LONG kOwnFieldsControl = 537;

  static FlgObjectClass Class();
  explicit Order(const FlgObjectClass& object_class = Class());

  // Answer the new row's temporary id.
  Variant AddItem(TextView name);
  Variant AddDelivery(const Variant& item, LONG quantity);

  // Records the step and answers what on_step makes of it.
  HRESULT Step(const std::string& name);
  // The steps since the last call, separated by blanks.
  std::string TakeSteps();
  void FailAt(const std::string& step, HRESULT code);
  void RaiseAt(const std::string& step, HRESULT code);

  using CComFlgObject::Edit;
  using CComFlgObject::GetDefaultTemplate;
  using CComFlgObject::set_named_flags_mask;

  HRESULT CanEdit() override { return Step("CanEdit"); }
  HRESULT CanDelete() override { return Step("CanDelete"); }
  HRESULT AfterBeginTrans() override { return Step("AfterBeginTrans"); }
  HRESULT BeforeUpdate() override { return Step("BeforeUpdate"); }
  HRESULT AfterUpdate() override { return Then(CComFlgObjectPW::AfterUpdate(), "AfterUpdate"); }
  HRESULT BeforeCommit() override { return Step("BeforeCommit"); }
  HRESULT AfterCommit() override { return Step("AfterCommit"); }
  HRESULT AfterRollback() override { return Then(CComFlgObjectPW::AfterRollback(), "AfterRollback"); }
  HRESULT BeforeDelete() override { return Then(CComFlgObjectPW::BeforeDelete(), "BeforeDelete"); }
  HRESULT AfterDelete() override { return Step("AfterDelete"); }
  HRESULT AfterDeleteCommit() override { return Step("AfterDeleteCommit"); }
  HRESULT AfterDeleteRollback() override { return Step("AfterDeleteRollback"); }
  HRESULT GetTextDirectSql(const Variant& id, CString* sql) override;

  std::function<HRESULT(const std::string& step)> on_step;
  // Stands for the edit and print dialogs.
  std::function<int()> dialog = [] { return IDOK; };
  CString delete_name;

 protected:
  HRESULT InitNew(const Variant& parameter) override;
  HRESULT PostFetch(const Variant& id) override { return Then(CComFlgObjectPW::PostFetch(id), "PostFetch"); }
  HRESULT OnLocked() override { return Then(CComFlgObjectPW::OnLocked(), "OnLocked"); }
  HRESULT OnUnlocked() override { return Then(CComFlgObjectPW::OnUnlocked(), "OnUnlocked"); }
  HRESULT BeforeEdit(bool read_only) override { return Step(read_only ? "BeforeShow" : "BeforeEdit"); }
  int Edit(CWnd*) override { return dialog(); }
  int DoPrint(CWnd*) override { return dialog(); }
  CString GetDeleteName() override { return delete_name; }
  CString GetSpyText() override { return L"o_Number"; }

 private:
  HRESULT Then(HRESULT base, const std::string& step) { return FAILED(base) ? base : Step(step); }

  std::string steps_;
};

// A company with the order's tables and the stored order 1: the items 10 and 11, of which the first has the
// deliveries 100 and 101 and the second 102.
class OrderTest : public ModuleTest {
 protected:
  static constexpr char kStoredOrder[] = "1|Z1 / 10|1|śruby; 11|1|nity / 100|10|5; 101|10|6; 102|11|7";

  OrderTest();

  // These expect success and leave no recorded steps.
  com::Ptr<Order> NewOrder(TextView number, const FlgObjectClass& object_class = Order::Class());
  com::Ptr<Order> Fetched(LONG id = 1, const FlgObjectClass& object_class = Order::Class());
  com::Ptr<Order> Locked(LONG id = 1, const FlgObjectClass& object_class = Order::Class());

  // The orders, the items and the deliveries.
  std::string Stored();
  std::string Locks();

 private:
  com::ClassRegistration registration_;
};

}  // namespace test
