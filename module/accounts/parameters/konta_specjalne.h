#pragma once

#include "module/api/accounts/konta_specjalne.h"
#include "module/host/object/parameter_item.h"

// A fiscal year's row of pk_Parametry. Saving it brings the year's chart in step: accounts are named anew
// where a naming method changed, and collective accounts follow their analytic numbers.
class CCoKontaSpecjalne : public com::Extends<CFlgParameterItemImpl<CComFlgObject>, IKontaSpecjalne> {
 public:
  CCoKontaSpecjalne();

  LONG year_id() const { return year_id_; }
  // Whether anything was booked on the collective accounts when the row was fetched; the dialog then keeps
  // their number from being changed. False after a silent load.
  bool suppliers_have_postings() const { return suppliers_have_postings_; }
  bool customers_have_postings() const { return customers_have_postings_; }

  // IKontaSpecjalne
  HRESULT get_IdRokuObrotowego(LONG* year_id) override;
  HRESULT put_IdRokuObrotowego(LONG year_id) override;
  HRESULT get_Sposob(LONG source_kind, LONG* method) override;
  HRESULT put_Sposob(LONG source_kind, LONG method) override;
  HRESULT get_SposobPole(LONG source_kind, CString* expression) override;

  // IFlgItem, IFlgDataCallback
  HRESULT Fetch(IFlgDataFactory* factory, const Variant& id) override;
  HRESULT CanEdit() override;
  HRESULT BeforeUpdate() override;
  HRESULT BeforeCommit() override;

 protected:
  HRESULT InitNew(const Variant& parameter) override;
  HRESULT PostFetch(const Variant& id) override;
  HRESULT OnValidate() override;
  int Edit(CWnd* parent) override;
  CString GetLockName() override;

 private:
  LONG Method(LONG source_kind);
  LONG AskForYear(IFlgDataFactory* factory);

  void ValidateAccount(TextView column, LONG control);
  void ValidateCollectiveNumber(LONG source_kind, TextView column, LONG control, TextView message);
  void ValidateContractorNaming();

  void RenameAccounts();
  void UpdateCollectiveAccounts(LONG source_kind, TextView column);
  void CompleteCollectiveAccounts(LONG source_kind, TextView column);

  LONG year_id_ = 0;
  bool suppliers_have_postings_ = false;
  bool customers_have_postings_ = false;
};

// Follows an account's new number in the year's special accounts that name it or one of its sub-accounts.
// Raises, also when those are being edited.
void RenumberSpecialAccounts(IFlgDataFactory* factory, LONG year_id, TextView old_number, TextView number);
