// Saving and deleting a data object, and who is told about it.

#include <algorithm>

#include <boost/container/small_vector.hpp>

#include "module/host/locks/unseen_objects.h"
#include "module/host/object/flg_object.h"
#include "module/host/object/services/attribute_handlers.h"
#include "module/host/object/services/synchronisation.h"
#include "module/host/reporting/report_error.h"
#include "platform/base/scope_exit.h"
#include "platform/tessaran/sql.h"
#include "platform/tsql/session.h"

namespace {

// The values of IFlgItem::SetSecondState that mean something to the base.
constexpr LONG kSecondStateFree = 0;
constexpr LONG kSecondStateUnsynchronised = 2;

// The object's own transaction, when it is to have one. Unlike Transaction it never joins an open one: the
// object would then announce a commit that is not its to promise.
class OwnTransaction {
 public:
  OwnTransaction(IFlgDataFactory* factory, bool wanted) {
    if (!wanted) return;
    const _ConnectionPtr connection = ActiveConnection(factory);
    com::Require(SUCCEEDED(com::Guarded([&] { connection->BeginTrans(); })), kErrCannotBeginTransaction);
    connection_ = connection;
  }

  bool IsOpen() const { return connection_ != nullptr; }

  void Commit() {
    if (!IsOpen()) return;
    const HRESULT committed = com::Guarded([&] { connection_->CommitTrans(); });
    if (FAILED(committed) && IsSelfDescribed(committed)) com::Raise(committed);
    com::Require(SUCCEEDED(committed), kErrCannotCommitTransaction);
  }

  // The database may have ended the transaction by itself, so a refusal is no news.
  void Rollback() {
    if (IsOpen()) com::Ignore(com::Guarded([&] { connection_->RollbackTrans(); }));
  }

 private:
  _ConnectionPtr connection_;
};

}  // namespace

HRESULT CComFlgObject::Update() {
  // An observer that forbids the save explains itself; its answer is not a database failure to be mapped.
  bool vetoed = false;
  bool in_outer_transaction = false;
  const HRESULT hr = com::Guarded([&] {
    OwnTransaction transaction(factory(), use_transaction_);
    base::ScopeExit undo([&] {
      transaction.Rollback();
      NotifyOutcome(&IStateChangeObserver::OnRolledBack, &IFlgDataCallback::AfterRollback);
    });
    const HRESULT consent = NotifyStateChange(&IStateChangeObserver::OnSaving);
    vetoed = FAILED(consent) && transaction.IsOpen();
    if (vetoed) com::Raise(consent);
    WriteRows();
    in_outer_transaction = !transaction.IsOpen() && ActiveConnection(factory())->InTransaction();
    transaction.Commit();
    undo.Dismiss();
  });
  if (FAILED(hr)) return vetoed ? hr : MapFailure(hr, kWriteFailedText);

  OuterSave save{IsNew(), std::exchange(duplicated_id_, std::nullopt), nullptr};
  // The insert may have set the group's default flag.
  if (IsNew()) flag_.Forget();
  if (in_outer_transaction) {
    AwaitOuterTransaction(std::move(save));
  } else {
    outer_save_.reset();
    NotifyOutcome(&IStateChangeObserver::OnCommitted, &IFlgDataCallback::AfterCommit);
  }
  if (notify_instance_)
    NotifyInstance(GetInstance(), IsNew() ? ObjectChange::kInserted : ObjectChange::kUpdated);
  if (IsNew()) set_state(ObjectState::kRead);
  return S_OK;
}

void CComFlgObject::AwaitOuterTransaction(OuterSave save) {
  tsql::Session& session = ActiveConnection(factory())->GetSession();
  save.fate = session.WatchFate();
  // A rollback takes the earlier save away too, so the object is to be as it was before that one.
  if (outer_save_ && outer_save_->fate == save.fate) return;
  if (outer_save_ && *outer_save_->fate == tsql::Fate::kPending)
    save.earlier = std::make_shared<const OuterSave>(std::move(*outer_save_));
  outer_save_ = std::move(save);
  // Those who save accounts of a new chart or of a registry's elements let each go at once.
  OuterEnds::Join(session, outer_save_->fate, this, HearsOuterEnd(), outer_end_);
}

void CComFlgObject::HearOuterEnd(const tsql::Fate* fate, bool committed) {
  if (!outer_save_ || outer_save_->fate.get() != fate) return;
  OuterSave save = *outer_save_;
  std::shared_ptr<const OuterSave> waiting;
  if (!committed) {
    // The object is to be as it was before the first save that the rollback took.
    while (save.earlier && *save.earlier->fate == tsql::Fate::kRolledBack) {
      const std::shared_ptr<const OuterSave> earlier = save.earlier;
      save = *earlier;
    }
    waiting = save.earlier;
  }
  SettleOuterSave(save, committed);
  if (!waiting) return;
  outer_save_ = *waiting;
  OuterEnds::Join(ActiveConnection(factory())->GetSession(), outer_save_->fate, this, HearsOuterEnd(),
                  outer_end_);
}

void CComFlgObject::SettleOuterSave(const OuterSave& save, bool committed) {
  outer_save_.reset();
  const base::ScopeExit settled([this] { OuterSaveSettled(); });
  if (committed) return NotifyOutcome(&IStateChangeObserver::OnCommitted, &IFlgDataCallback::AfterCommit);
  if (save.was_new) {
    // Its id is gone with the rollback, and a lock taken on it since guards nothing.
    if (lock_.IsLocked()) com::Ignore(lock_.Unlock());
    set_state(ObjectState::kNew);
  }
  duplicated_id_ = save.duplicated_id;
  NotifyOutcome(&IStateChangeObserver::OnRolledBack, &IFlgDataCallback::AfterRollback);
}

// Its observers hear what they would have heard at once, had the save been made in a transaction of its own.
void CComFlgObject::ForgetOuterSave() {
  if (!std::exchange(outer_save_, std::nullopt)) return;
  NotifyOutcome(&IStateChangeObserver::OnCommitted, &IFlgDataCallback::AfterCommit);
  OuterSaveSettled();
}

void CComFlgObject::WriteRows() {
  com::Require(IsNew() || state() == ObjectState::kEditing, E_FAIL);
  const bool inserting = IsNew();
  com::Check(inserting ? factory()->Insert(this) : factory()->Update(this));
  if (inserting && class_.lock_type != kObjectNone && id().IsInteger()) {
    UnseenObjects::Instance().Inserted(ActiveConnection(factory()), class_.lock_type, id().ToLong(),
                                       class_.lock_extra_id);
  }
  if (HasAttributeHandlers()) CallSaveHandlers();
  com::Check(ZapiszFlageAutomatycznie());
  com::Check(NotifyStateChange(&IStateChangeObserver::OnSaved));
}

HRESULT CComFlgObject::Delete(IFlgDataFactory* factory, const Variant& id) {
  return com::Guarded([&] {
    Admit(factory, ObjectOperation::kDelete, &id);
    AimDeleteAt(id);
    set_factory(factory);

    ObjectState final_state = state();
    // An object that was never fetched needs its lock just as much.
    if (state() == ObjectState::kNone) set_state(ObjectState::kRead);
    const bool lock_here = NeedsLock();
    const base::ScopeExit restore([&] {
      if (lock_here && state() != ObjectState::kRead) com::Ignore(UnlockItem());
      set_state(final_state);
    });
    if (!lock_.IsLocked()) com::Check(LockItem());
    com::Check(CanDelete());

    set_state(ObjectState::kNone);
    com::Check(MapFailure(com::Guarded([this] { DeleteInTransaction(); }), kDeleteFailedText));
    final_state = ObjectState::kNone;

    if (class_.qx_type && this->id().IsInteger()) {
      com::Ignore(CDrvTrace::DeleteTraces(*class_.qx_type, this->id().ToLong()));
    }
    if (notify_instance_) NotifyInstance(GetInstance(), ObjectChange::kDeleted);
  });
}

// Rows of another object must neither answer CanDelete for this one nor be logged as its last state.
void CComFlgObject::AimDeleteAt(const Variant& id) {
  ForgetOuterSave();
  ReleaseLockUnlessOn(id);
  if (id.LongOr(kNoId) != this->id().LongOr(kNoId)) {
    ForgetParts();
    set_state(ObjectState::kNone);
  }
  set_id(id);
}

void CComFlgObject::DeleteInTransaction() {
  OwnTransaction transaction(factory(), use_transaction_);
  base::ScopeExit undo([&] {
    transaction.Rollback();
    if (transaction.IsOpen()) com::Ignore(AfterDeleteRollback());
  });
  DeleteRows();
  transaction.Commit();
  undo.Dismiss();
  if (transaction.IsOpen()) com::Ignore(AfterDeleteCommit());
}

void CComFlgObject::DeleteRows() {
  const LONG object_id = id().LongOr(0);
  if (HasAttributeHandlers()) {
    ForEachAttributeHandler(class_.attribute_handlers, [&](IFlgAttributeHandler& handler, LONG number) {
      return handler.OnDeleted(factory(), object_id, number);
    });
  }
  if (CzyObslugaFlag()) {
    const _CommandPtr command = ado::NewCommand(
        PodajPolaczenie(),
        L"DELETE FROM fl_Wartosc WHERE flw_IdGrupyFlag = ? AND flw_TypObiektu = ? AND flw_IdObiektu = ?");
    for (const LONG value : {PodajGrupeFlag(), PodajTypObiektuFlag(), object_id}) {
      command->AppendParameter({}, adInteger, adParamInput, 0, value);
    }
    command->ExecuteNoRecords();
  }
  com::Check(factory()->Delete(this));
  com::Check(NotifyStateChange(&IStateChangeObserver::OnDeleted));
}

HRESULT CComFlgObject::MapFailure(HRESULT hr, TextView doing) {
  if (hr != kErrAlreadyReported) return MapDbError(GetCLSID(), IFlgItem::kIid, hr, doing);
  const com::ErrorInfo* info = com::PeekErrorInfo(hr);
  return info ? ReportErrorText(GetCLSID(), IFlgItem::kIid, E_FAIL, info->description) : E_FAIL;
}

bool CComFlgObject::HasAttributeHandlers() {
  const bool second_state_free =
      second_state_ == kSecondStateFree || second_state_ == kSecondStateUnsynchronised;
  return !class_.attribute_handlers.empty() && HostRunsAttributeHandlers(factory(), second_state_free);
}

void CComFlgObject::CallSaveHandlers() {
  const LONG object_id = GetObjectId();
  ForEachAttributeHandler(class_.attribute_handlers, [&](IFlgAttributeHandler& handler, LONG number) {
    if (duplicated_id_) return handler.OnCopied(factory(), *duplicated_id_, object_id, number);
    return IsNew() ? handler.OnAdded(factory(), object_id, number)
                   : handler.OnUpdated(factory(), object_id, number);
  });
}

HRESULT CComFlgObject::SendSynchronisationNotice(bool deleted) {
  const com::Ptr<IFlgSynchronisation> component = CreateSynchronisation(GetObjectType());
  if (!component || second_state_ == kSecondStateUnsynchronised) return S_OK;
  const HRESULT hr = component->Notify(GetObjectType(), GetObjectTypeEx(), GetObjectId(),
                                       deleted ? SyncOperation::kDeleted : SyncOperation::kSaved,
                                       class_.synchronisation_flag);
  if (hr == kErrObjectLocked) return kErrSynchronisationLocked;
  return deleted ? S_OK : hr;
}

HRESULT CComFlgObject::AfterUpdate() {
  return com::Guarded([this] { return SendSynchronisationNotice(false); });
}

HRESULT CComFlgObject::BeforeDelete() {
  return com::Guarded([this] { return SendSynchronisationNotice(true); });
}

HRESULT CComFlgObject::AfterRollback() {
  return com::Guarded([this] { return RequeryIfAsked(); });
}

HRESULT CComFlgObject::Advise(IStateChangeObserver* observer) {
  return com::Guarded([&] {
    const auto is_it = [&](IStateChangeObserver* listed) { return com::SameObject(listed, observer); };
    if (observer && std::ranges::none_of(observers_, is_it)) observers_.emplace_back(observer);
  });
}

HRESULT CComFlgObject::Unadvise(IStateChangeObserver* observer) {
  const com::Ptr<IStateChangeObserver> kept = observer;
  std::erase_if(observers_, [&](IStateChangeObserver* listed) { return com::SameObject(listed, kept); });
  return S_OK;
}

// Both walk a copy of the list, because an observer may leave it while it is being told. An object has a few
// observers, whose copy needs no allocation.
using ObserverCopy = boost::container::small_vector<com::Ptr<IStateChangeObserver>, 4>;

HRESULT CComFlgObject::NotifyStateChange(ObserverEvent event) {
  for (const auto& observer : ObserverCopy(observers_.begin(), observers_.end())) {
    if (const HRESULT hr = (*observer.*event)(); FAILED(hr)) return hr;
  }
  return S_OK;
}

// The outcome is settled, so one observer's failure must not keep it from the others: the data factory is
// among them, waiting to put the rows back. A rollback is heard last-advised first, so that the undoing of
// several saves in one transaction puts the object back step by step to where it was before the first.
void CComFlgObject::NotifyOutcome(ObserverEvent event, HRESULT (IFlgDataCallback::*callback)()) {
  bool all_succeeded = true;
  ObserverCopy told(observers_.begin(), observers_.end());
  if (event == &IStateChangeObserver::OnRolledBack) std::ranges::reverse(told);
  for (const auto& observer : told) {
    if (FAILED((*observer.*event)())) all_succeeded = false;
  }
  if (all_succeeded) com::Ignore((static_cast<IFlgDataCallback*>(this)->*callback)());
}

void CComFlgObject::NotifyInstance(IFlgInstance* instance, ObjectChange change) {
  if (instance) com::Ignore(instance->NotifyObjectEvent(GetCLSID(), change, Variant(id())));
}
