#pragma once

#include "module/host/object/flg_object.h"
#include "module/host/scripts/object_impl.h"
#include "platform/tsql/session.h"

// What the script objects of all data objects offer: the members of QXA::_Obiekt and QXA::Obiekt2, and the
// flag. A class derives from it through _Tv2ObiektImpl. Members that do not answer an HRESULT raise.
class _Tv2ObiektBase : public com::Extends<IObjectImpl, QXA::Obiekt2> {
 public:
  // Also drops the kept values, which may hold this very object.
  HRESULT Disconnect() override;
  HRESULT GetInnerObject(com::Ptr<IUnknown>* inner) override;
  HRESULT GetId(Variant* id) override;
  const com::MemberTable& Members() const override;

 protected:
  explicit _Tv2ObiektBase(CComFlgObject* object) : object_(object) {}

  // Gives the data object's lock back.
  void FinalRelease() override;

  // Raises CO_E_OBJNOTCONNECTED once the data object is gone. One whose write the script has rolled back is
  // read again first.
  com::Ptr<CComFlgObject> DataObject();

  // Comes before every change: it locks a stored object, which stays locked until the script lets go of it.
  void SprawdzEdycje();
  // Follows a change that is made without that check.
  void NoteChange() { changes_lost_ = false; }
  virtual void Usun(bool with_window);

  // A column of the main row. E_UNEXPECTED when its value is not of that type, also when it is NULL.
  Variant ReadColumn(TextView column, VARTYPE type);
  // kErrChangeBlocked for a column that the object has closed to changes.
  void WriteColumn(TextView column, const Variant& value);

 private:
  // What scripts leave with the data object.
  struct KeptValues {
    CString text;
    Variant value;
  };

  // A save or a deletion inside the script's own transaction.
  struct Write {
    std::shared_ptr<const tsql::Fate> fate;
    bool inserted = false;
  };

  // object_script.cpp
  void WatchWrite(CComFlgObject& object, bool inserted);
  void FollowRollback(CComFlgObject& object);
  void RefuseLostSave(const CComFlgObject& object) const;
  void Wyswietl(bool read_only);
  void Zapisz();
  void Drukuj(bool with_window);
  void Zamknij();
  void Unlock();
  void PutAtrybut(TextView name, const Variant& value);

  // object_script_extras.cpp
  static com::MemberTable WithExtraMembers(const com::MemberTable& inherited);
  KeptValues& kept();
  _ConnectionPtr ReadingConnection();
  void Komunikat(TextView text, std::optional<CString> caption, std::optional<LONG> kind);
  com::Ptr<IDispatch> OpenRelated(const Variant& id);
  com::Ptr<QXA::Zakladki> Zakladki();
  com::Ptr<QXA::Kontrolki> Kontrolki();

  com::Weak<CComFlgObject> object_;
  std::vector<Write> writes_;
  // A rollback has taken the object's changes, and the script has made no new one: neither through this
  // object, nor through those that the data object holds, whose count of changes was then this.
  bool changes_lost_ = false;
  LONG held_changes_at_loss_ = 0;
  // Made at their first use.
  com::Ptr<QXA::Zakladki> tabs_;
  com::Ptr<QXA::Kontrolki> controls_;
  // Used only in the script object that the data object carries.
  KeptValues kept_;
};

// The script object, with the interface I, of a data object of class Obj.
template <class I, class Obj>
class _Tv2ObiektImpl : public _QXAImpl<I, _Tv2ObiektBase> {
 protected:
  explicit _Tv2ObiektImpl(Obj* object) : _QXAImpl<I, _Tv2ObiektBase>(object) {}

  com::Ptr<Obj> data() { return static_cast<Obj*>(this->DataObject().get()); }
};

// The tabs and the controls of a data object's dialog as scripts see them. They belong to the script
// windows, which define these two.
com::Ptr<QXA::Zakladki> MakeDialogTabsScriptObject(CComFlgObject* object);
com::Ptr<QXA::Kontrolki> MakeDialogControlsScriptObject();
