#pragma once

#include <optional>
#include <vector>

#include "module/host/object/flg_object.h"
#include "module/host/userfields/fo_helper.h"
#include "module/host/userfields/fo_recordset_events.h"

// A data object to whose type users may attach objects of their own definition, shown as tabs. They are made,
// read, copied, checked, saved and deleted with it, and fields that name its columns hear of their changes
// through the tables that it watches. A derived class that overrides one of the hooks below calls this
// class's version from its own.
class CComFlgObjectFO : public CComFlgObject {
 public:
  // Null when the instance or the user's product profile has no user-defined objects.
  CFoHelper* GetFoHelper() { return fo_helper_ ? &*fo_helper_ : nullptr; }
  // The script object of the attached object whose definition has that id (VT_I4) or identifier (VT_BSTR).
  // E_NOTIMPL without user-defined objects, kErrUserFieldNotFound for an unknown key.
  HRESULT GetFoFieldValue(const Variant& key, Variant* value);

  HRESULT BeforeUpdate() override;
  HRESULT AfterUpdate() override;
  // After either end of a save the fields hear of the host's changes again: the host may be edited on.
  HRESULT AfterCommit() override;
  HRESULT AfterRollback() override;
  HRESULT BeforeDelete() override;

 protected:
  explicit CComFlgObjectFO(const FlgObjectClass& object_class);
  ~CComFlgObjectFO() override;

  HRESULT InitNew(const Variant& parameter) override;
  HRESULT PostFetch(const Variant& id) override;
  HRESULT PostDuplicate(const Variant& source_id) override;
  // The stored rows of the attached objects come with the host's, as on a fetch.
  void OnReread() override;
  HRESULT OnLocked() override;
  HRESULT OnUnlocked() override;
  HRESULT OnValidate() override;

  // The tables whose changes reach the fields; none by default.
  virtual LONG GetFoWatchedTableCount() { return 0; }
  virtual CString GetFoWatchedTableName(LONG /*index*/) { return {}; }
  virtual _RecordsetPtr GetFoWatchedRecordset(LONG /*index*/) { return nullptr; }

 private:
  template <class Step>
  HRESULT RunFoStep(Step step);
  // After the rows of a load are ready: a sink for each watched table, switched on.
  void StartFieldEvents();
  void StopFieldEvents();
  void ResumeFieldEvents();
  void DropFieldEvents();

  std::optional<CFoHelper> fo_helper_;
  std::vector<com::Ptr<CFactoryObjRecordsetEvents>> field_events_;
};
