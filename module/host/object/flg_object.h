#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "module/host/audit/spy_object.h"
#include "module/host/flags/object_flag.h"
#include "module/host/locks/object_lock.h"
#include "module/host/object/object_class.h"
#include "module/host/object/outer_ends.h"
#include "module/host/object/validated_data.h"
#include "platform/tessaran/interfaces/item.h"
#include "platform/tessaran/stores/trace.h"
#include "platform/ui/commands/keys.h"
#include "platform/ui/commands/menu.h"
#include "platform/ui/message_box.h"

namespace tsql {
enum class Fate;
}

class CCmdUI;
class ObjectWindowEvents;
class _Tv2Zakladki;

// Why a check answered S_FALSE, in the form of a message box.
struct ObjectNotice {
  CString text;
  CString caption;
  UINT icon = MB_ICONINFORMATION;
};

// The base of every data object: its life cycle over the fields of CFlgDataSets and the checks of
// CFlgValidatedData.
//
//   class CCoKasa : public com::Extends<CComFlgObject, IKasa> {
//    public:
//     CCoKasa() : Extends(kClass) {}
//    protected:
//     HRESULT InitNew(const Variant&) override { SetField(L"ks_Aktywna", true); return S_OK; }
//     HRESULT OnValidate() override { ...; return first_error(); }
//     int Edit(CWnd* parent) override { return RunKasaDialog(*this, parent); }
//   };
//
// The protected hooks may raise their failures. An override of an interface method may not: it wraps its body
// in com::Guarded.
class CComFlgObject
    : public com::Extends<CFlgValidatedData, IFlgDataCallback, IFlgItem, IFlgItemView, IFlgText,
                          IFlgTv2Events, ISupportErrorInfo, IStateChangeObservable, IFlgObjProperties>,
      public CObiektZObslugaAutoFlag,
      public IDrvSpyObj,
      public IDrvSpyObjTables {
 public:
  // What the object is.
  virtual CLSID GetCLSID() { return class_.clsid; }
  // FlgObjectClass::qx_type, or 0.
  LONG GetObjectType() const { return class_.qx_type.value_or(0); }
  virtual LONG GetObjectTypeEx() { return 0; }
  LONG lock_type() const { return class_.lock_type; }
  const ObjectRights& rights() const { return class_.rights; }
  // The key of the main row, which is temporary in a new object; -1 when there is none.
  LONG GetObjectId() override;

  // What its callers have switched.
  bool uses_transaction() const { return use_transaction_; }
  // Asked to load without questions and without what only its dialog needs.
  bool is_silent() const { return host_values_[0] != 0; }
  void set_confirm_delete(bool confirm) { confirm_delete_ = confirm; }

  const CFlgObjectLock& lock() const { return lock_; }
  ObjectNotice& notice() { return notice_; }

  // Counts the changes that scripts make through the objects that this one holds, such as its user-defined
  // objects, which its own script object does not see being made.
  LONG held_changes() const { return held_changes_; }
  void NoteHeldChange() { ++held_changes_; }

  // Takes the stored rows and flag in place of its own, and keeps its state and its lock; then OnReread.
  // Raises.
  void Reread();

  // S_OK when the user holds the right, the right is 0 or checks are off; else the refusal, reported.
  virtual HRESULT CheckRight(IFlgInstance* instance, LONG right, const IID& iid);
  // The same for an access number, which is checked even while rights are not.
  virtual HRESULT CheckAccessRight(IFlgInstance* instance, LONG access, const IID& iid);
  // Whether the user's product profile covers the class. `source` is the host, by default the object's
  // factory; `prog_id` is by default the object's own.
  bool SprawdzProfilProduktow(IUnknown* source = nullptr, TextView prog_id = {});
  // The bits that close a column to changes now. Raises E_UNEXPECTED for a column that the class does not
  // list, unless nothing is closed at all. `flags` gets all the column's bits.
  virtual LONG GetNamedFlags(TextView name, LONG* flags = nullptr);

  // Named attributes, kept as text in the rows of `part`. E_NOTIMPL for a class without a qx_type.
  virtual HRESULT GetAttribute(LONG part, TextView name, Variant* value);
  // Null removes the attribute.
  virtual HRESULT SetAttribute(LONG part, TextView name, const Variant& value);

  // The flag and its comment; see ObjectFlag.
  HRESULT PodajFlage(CString* name) { return flag_.PodajFlage(name); }
  HRESULT UstawFlage(TextView name) { return flag_.UstawFlage(GetInstance(), name); }
  HRESULT PodajKomentarzFlagi(CString* comment) { return flag_.PodajKomentarzFlagi(comment); }
  HRESULT UstawKomentarzFlagi(TextView comment) { return flag_.UstawKomentarzFlagi(GetInstance(), comment); }
  HRESULT ZapiszFlage() { return flag_.ZapiszFlage(); }

  // For the object's main dialog, which sets these two while it is open.
  HWND window() const { return window_; }
  void set_window(HWND window) { window_ = window; }
  _Tv2Zakladki* tabs() const { return tabs_; }
  void set_tabs(_Tv2Zakladki* tabs) { tabs_ = tabs; }
  // The top-level window around window(); null without one.
  HWND GetOwnerPopup() const;
  // The parent that the running Show, Edit, DeleteItem or Print was given.
  IFlgWnd* parent_window() const { return parent_window_; }

  // What the dialog lets the object take part in.
  virtual ui::Menu GetMenu() { return {}; }
  virtual bool OnCmdMsg(UINT /*id*/, CCmdUI* /*update*/) { return false; }
  virtual bool PreTranslateMessage(const ui::Key& key);
  virtual void SetGridReadOnly(CWnd& /*grid*/) {}
  virtual void BeforeOK() {}

  // What the script layer overrides.
  virtual IDispatch* GetQXAObject() { return nullptr; }
  virtual ObjectWindowEvents* Tv2ObiektZdarzenia() { return nullptr; }
  virtual HRESULT PrepareTv2Menu(ui::Menu& /*menu*/) { return E_FAIL; }
  virtual HRESULT StartTv2MenuCommand(UINT /*id*/) { return S_OK; }
  // S_FALSE when the key is no shortcut of the script menu.
  virtual HRESULT StartTv2MenuCommandAcc(const ui::Key& /*key*/) { return S_FALSE; }
  virtual void FreeQXAResources() {}
  // Whether the object's own parts wait to hear how the caller's transaction of a save ends. Such an object
  // is kept, with its lock, until that end, also when the caller lets it go at once.
  virtual bool HearsOuterEnd() { return false; }
  // After a save in the caller's transaction has been settled, and its observers told.
  virtual void OuterSaveSettled() {}
  bool AwaitsOuterTransaction() const { return outer_save_.has_value(); }
  // For OuterEnds: the work `fate` of the caller's transaction has ended. Only the save that waits for that
  // work is settled.
  void HearOuterEnd(const tsql::Fate* fate, bool committed);

  // IFlgData, IPersist, IOleWindow, ISupportErrorInfo
  HRESULT IsLocked(bool* locked) override;
  HRESULT GetClassID(CLSID* clsid) override;
  HRESULT GetWindow(HWND* window) override;
  HRESULT InterfaceSupportsErrorInfo(const IID& iid) override;

  // IFlgDataCallback
  HRESULT AfterBeginTrans() override { return S_OK; }
  HRESULT BeforeUpdate() override { return S_OK; }
  HRESULT AfterUpdate() override;
  HRESULT BeforeCommit() override { return S_OK; }
  HRESULT AfterCommit() override { return S_OK; }
  HRESULT AfterRollback() override;
  HRESULT BeforeDelete() override;
  HRESULT AfterDelete() override { return S_OK; }
  HRESULT AfterDeleteCommit() override { return S_OK; }
  HRESULT AfterDeleteRollback() override { return S_OK; }

  // IFlgItem
  HRESULT New(IFlgDataFactory* factory, const Variant& parameter) override;
  HRESULT Fetch(IFlgDataFactory* factory, const Variant& id) override;
  HRESULT Duplicate(IFlgDataFactory* factory, const Variant& source_id) override;
  HRESULT LockItem() override;
  // LockItem for an operation that lets the object go before the transaction ends: an object that the
  // session's pending work has inserted, which nobody else can see yet, is held without a row of drv_blokada.
  HRESULT LockForOperation();
  HRESULT UnlockItem() override;
  HRESULT AttachAndLock(IFlgDataFactory* factory, const Variant& id) override;
  HRESULT Validate() override;
  HRESULT Update() override;
  HRESULT Delete(IFlgDataFactory* factory, const Variant& id) override;
  HRESULT CanEdit() override { return S_OK; }
  HRESULT CanDelete() override { return S_OK; }
  HRESULT ResetDataParts() override;
  HRESULT GetItemState(ObjectState* state) override;
  HRESULT GetObjectType(LONG* type) override;
  HRESULT GetErrorCount(LONG* count) override;
  HRESULT GetErrorText(LONG index, CString* text) override;
  HRESULT SetDescription(TextView text) override;
  HRESULT GetInfoText(CString* text) override;
  HRESULT GetOuterUnknown(com::Ptr<IUnknown>* outer) override;
  HRESULT SetUseTransaction(bool use) override;
  HRESULT SetUseLocks(bool use) override;
  HRESULT SetCheckRights(bool check) override;
  HRESULT ClearItemSwitch() override;
  HRESULT SetReadOnly(bool read_only) override;
  HRESULT SetSecondState(LONG state) override;
  HRESULT SetHostValue(LONG value) override;
  HRESULT GetHostValue(LONG* value) override;
  HRESULT SetHostValue2(LONG value) override;
  HRESULT GetHostValue2(LONG* value) override;
  HRESULT SetHostValue3(LONG value) override;
  HRESULT GetHostValue3(LONG* value) override;
  HRESULT TakeTraceSnapshot() override;
  HRESULT LogOperation(LONG operation) override;

  // IFlgItemView
  HRESULT Show(IFlgWnd* parent, IFlgInstance* instance) override;
  HRESULT Edit(IFlgWnd* parent, IFlgInstance* instance) override;
  HRESULT DeleteItem(IFlgWnd* parent, IFlgInstance* instance) override;
  HRESULT Print(IFlgWnd* parent, IFlgInstance* instance) override;

  // IFlgText
  HRESULT GetText(LONG /*kind*/, CString* /*text*/) override { return E_NOTIMPL; }
  HRESULT GetTextDirect(const Variant& id, IFlgDataFactory* factory, CString* text) override;
  HRESULT GetTextDirectSql(const Variant& /*id*/, CString* /*sql*/) override { return S_OK; }

  // IStateChangeObservable
  HRESULT Advise(IStateChangeObserver* observer) override;
  HRESULT Unadvise(IStateChangeObserver* observer) override;

  // IFlgObjProperties
  HRESULT SetLockType(LONG type) override;
  HRESULT SetSpyKey(LONG type) override;
  HRESULT SetTemplateKind(LONG kind) override;
  HRESULT SetAutoFlag(LONG group) override;
  HRESULT SetUprawnienia(LONG create, LONG edit, LONG remove, LONG show, LONG print) override;

  // CObiektZObslugaAutoFlag. A class with an automatic flag overrides its id and its comment.
  bool CzyObslugaFlag() override { return class_.flag_group != kNoId; }
  LONG PodajGrupeFlag() override { return class_.flag_group; }
  LONG PodajIdUzytkownika() override { return CurrentUserId(factory()); }
  ObjectState PodajStan() override { return state(); }
  LONG PodajTypObiektuFlag() override { return 0; }
  CString PodajKomentarzAutomatyczny() override { return {}; }
  LONG PodajIdFlagiAutomatycznej() override { return kNoId; }
  _ConnectionPtr PodajPolaczenie() override;

  // IDrvSpyObj, IDrvSpyObjTables
  bool IsSpied() override;
  LONG GetSpyId() override { return id().LongOr(0); }
  LONG GetSpyType() override { return GetObjectType(); }
  CString GetSpyDescription(LONG operation) override;
  CString GetSpyDetails(LONG state, LONG operation) override;
  LONG GetTableCount() override { return static_cast<LONG>(data_info().size()); }
  CString GetTableName(LONG index) override;
  _RecordsetPtr GetTableRecordset(LONG index, LONG operation) override;
  IFlgDataFactoryPtr GetDataFactory() override { return factory(); }

 protected:
  explicit CComFlgObject(const FlgObjectClass& object_class);

  // Loading. The factory has made or read the rows. Any answer of InitNew but S_OK leaves no object.
  virtual HRESULT InitNew(const Variant& /*parameter*/) { return S_OK; }
  virtual HRESULT PostFetch(const Variant& /*id*/) { return S_OK; }
  // `source` is about to be fetched.
  virtual HRESULT BeforeDuplicate(IFlgItem* /*source*/) { return S_OK; }
  virtual HRESULT PostDuplicate(const Variant& /*source_id*/) { return S_OK; }
  // Reread has taken the stored rows: what the object keeps beside them is to be read again. Raises.
  virtual void OnReread() {}

  // Editing.
  virtual HRESULT OnLocked() { return S_OK; }
  virtual HRESULT OnUnlocked() { return S_OK; }
  virtual HRESULT OnValidate() { return S_OK; }
  // `id` is that of the object concerned, where it is known.
  virtual HRESULT CheckOperationRight(IFlgInstance* instance, ObjectOperation operation, const Variant* id);
  // Closes the columns that have one of these bits; see GetNamedFlags.
  void set_named_flags_mask(LONG mask) { named_flags_mask_ = mask; }

  // Windows. Edit and DoPrint run a dialog and answer how it ended; 0 when the class has none.
  virtual HRESULT BeforeEdit(bool /*read_only*/) { return S_OK; }
  virtual int Edit(CWnd* /*parent*/) { return 0; }
  virtual void AfterEdit(int /*result*/, CWnd* /*parent*/) {}
  virtual int DoPrint(CWnd* /*parent*/) { return 0; }
  // IDYES to go on. It asks GetDeleteQuestion, or else a question made with GetDeleteName.
  virtual int ConfirmDelete(CWnd* parent);
  virtual CString GetDeleteQuestion() { return {}; }
  virtual CString GetDeleteName() { return {}; }
  // What a refused lock calls the object, such as "Konto 201-01"; empty when it is only "Obiekt". It is asked
  // with the row loaded.
  virtual CString GetLockName() { return {}; }
  // The template that this computer prints the class's kind of printout with, if any.
  virtual std::optional<LONG> GetDefaultTemplate();

  // The column of the main row that names the object in the audit log.
  virtual CString GetSpyText() { return {}; }
  // The object that this one is a part of.
  virtual IUnknown* OuterUnknown() { return nullptr; }

 private:
  using ObserverEvent = HRESULT (IStateChangeObserver::*)();

  // These raise their refusal.
  void RequireProductProfile(IUnknown* host, const IID& iid);
  void Admit(IFlgDataFactory* factory, ObjectOperation operation, const Variant* id);

  void StartNewRows(IFlgDataFactory* factory);
  // The lock of a former row must not pass for that of the row which the object turns to.
  void ReleaseLockUnlessOn(const Variant& id);
  HRESULT LockForEditing(const Variant& id, bool for_operation = false);
  CString LockNameOf(const Variant& id);
  bool NeedsLock() const { return state() == ObjectState::kRead && !lock_.IsLocked(); }
  HRESULT RunEditDialog(CWnd* parent);

  void WriteRows();
  // A save inside a transaction that the object has not opened itself is settled when that one ends: its
  // observers are told then, and after a rollback the object is as it was before, so that it saves again
  // whole. A later save or other rows in the object take the place of the save that waits.
  struct OuterSave {
    bool was_new;
    std::optional<LONG> duplicated_id;
    // The work of the transaction that the save is part of.
    std::shared_ptr<const tsql::Fate> fate;
    // The save before it, whose work encloses this one's: it still waits after a rollback to a savepoint made
    // between the two, and a rollback of the whole transaction takes both.
    std::shared_ptr<const OuterSave> earlier;
  };
  void AwaitOuterTransaction(OuterSave save);
  void SettleOuterSave(const OuterSave& save, bool committed);
  // The rows that the save wrote are going: its end is no longer this object's to follow.
  void ForgetOuterSave();
  void AimDeleteAt(const Variant& id);
  void DeleteRows();
  void DeleteInTransaction();
  HRESULT MapFailure(HRESULT hr, TextView doing);
  bool HasAttributeHandlers();
  void CallSaveHandlers();
  HRESULT SendSynchronisationNotice(bool deleted);

  HRESULT NotifyStateChange(ObserverEvent event);
  void NotifyOutcome(ObserverEvent event, HRESULT (IFlgDataCallback::*callback)());
  void NotifyInstance(IFlgInstance* instance, ObjectChange change);
  void AddTrace(tagFlgObjectEvent event);

  FlgObjectClass class_;
  CFlgObjectLock lock_;
  ObjectFlag flag_{*this};
  std::vector<com::Ptr<IStateChangeObserver>> observers_;

  bool use_transaction_ = true;
  bool use_locks_ = true;
  bool check_rights_ = true;
  bool notify_instance_ = true;
  bool confirm_delete_ = true;
  bool read_only_ = false;
  LONG second_state_ = 1;
  LONG named_flags_mask_ = 0;
  LONG held_changes_ = 0;
  LONG host_values_[3] = {};
  std::optional<bool> in_product_profile_;

  // The object that this one copies, until it is saved.
  std::optional<LONG> duplicated_id_;
  std::optional<OuterSave> outer_save_;
  // Where the object waits for the end of its save's work.
  OuterEnds::Place outer_end_;
  CString audit_snapshot_;
  CString description_;
  ObjectNotice notice_;

  HWND window_ = nullptr;
  _Tv2Zakladki* tabs_ = nullptr;
  com::Ptr<IFlgWnd> parent_window_;
};
