#pragma once

#include "module/host/object/flg_object.h"
#include "module/host/scripts/object_events.h"
#include "module/host/scripts/object_kinds.h"
#include "module/host/scripts/object_menu.h"
#include "module/host/scripts/script_root.h"

// The layer between a data-object base and a concrete data object that lets user components hear each step of
// the object's life and refuse it. New, Fetch and Duplicate bind the object to the host's scripts. In a host
// without them, or made without its script object (see component_pair.h), it is a plain data object.
template <class Base>
class _Tv2FlgImpl : public Base {
 public:
  void DisableTv2Events(bool disable) { events_.components().DisableEvents(disable); }
  // For a dialog that has fired PoZamknieciuInterfejsu itself.
  void SetTv2DialogClosed() { dialog_closed_ = true; }

  _Tv2ObiektZdarzeniaImpl* Tv2ObiektZdarzenia() override { return &events_; }
  HRESULT PrepareTv2Menu(ui::Menu& menu) override { return menu_.PrepareTv2Menu(menu); }
  HRESULT StartTv2MenuCommand(UINT id) override { return menu_.StartTv2MenuCommand(id); }
  HRESULT StartTv2MenuCommandAcc(const ui::Key& key) override { return menu_.StartTv2MenuCommandAcc(key); }
  // A script may let the object go before the transaction of its save ends: the components end once they
  // have heard how it ended.
  void FreeQXAResources() override {
    terminate_when_settled_ = this->AwaitsOuterTransaction() && HearsOuterEnd();
    if (!terminate_when_settled_) events_.components().Terminate();
  }
  bool HearsOuterEnd() override {
    CTv2Components& components = events_.components();
    return components.Listens(kPoWykonaniuTransakcjiZapisu) ||
           components.Listens(kPoWycofaniuTransakcjiZapisu);
  }
  void OuterSaveSettled() override {
    if (std::exchange(terminate_when_settled_, false)) events_.components().Terminate();
  }

  // IFlgItem
  HRESULT New(IFlgDataFactory* factory, const Variant& parameter) override {
    return com::Guarded([&] {
      if (const HRESULT hr = Base::New(factory, parameter); hr != S_OK) return hr;
      Bind(com::Query<IFlgInstance>(factory));
      return Ask(kPoZainicjowaniuObiektu, kErrScriptCancelledNew);
    });
  }

  HRESULT Fetch(IFlgDataFactory* factory, const Variant& id) override {
    return com::Guarded([&] {
      Bind(com::Query<IFlgInstance>(factory));
      com::Check(Ask(kPrzedWczytaniemObiektu, kErrScriptCancelledLoad, {id.Target()}));
      return AskAfter(Base::Fetch(factory, id), kPoWczytaniuObiektu, kErrScriptCancelledLoad);
    });
  }

  HRESULT Update() override {
    const HRESULT hr = Ask(kPrzedOtwarciemTransakcjiZapisu, kErrScriptCancelledSave);
    return FAILED(hr) ? hr : Base::Update();
  }

  HRESULT Delete(IFlgDataFactory* factory, const Variant& id) override {
    const HRESULT hr = Ask(kPrzedOtwarciemTransakcjiUsuniecia, kErrScriptCancelledDelete);
    return FAILED(hr) ? hr : Base::Delete(factory, id);
  }

  // IFlgDataCallback. The factory has given a new object its id before AfterUpdate.
  HRESULT AfterUpdate() override {
    return AskAfter(Base::AfterUpdate(), kPoZapisieObiektu, kErrScriptCancelledSave);
  }
  HRESULT AfterCommit() override { return AskAfter(Base::AfterCommit(), kPoWykonaniuTransakcjiZapisu); }
  HRESULT AfterRollback() override { return AskAfter(Base::AfterRollback(), kPoWycofaniuTransakcjiZapisu); }
  HRESULT AfterDelete() override {
    return AskAfter(Base::AfterDelete(), kPoUsunieciuObiektu, kErrScriptCancelledDelete);
  }
  HRESULT AfterDeleteCommit() override {
    return AskAfter(Base::AfterDeleteCommit(), kPoWykonaniuTransakcjiUsuniecia);
  }
  HRESULT AfterDeleteRollback() override {
    return AskAfter(Base::AfterDeleteRollback(), kPoWycofaniuTransakcjiUsuniecia);
  }

  // IFlgItemView. A script that cancels the window makes them answer S_OK.
  HRESULT Show(IFlgWnd* parent, IFlgInstance* instance) override {
    return RunView([&] { return Base::Show(parent, instance); });
  }
  HRESULT Edit(IFlgWnd* parent, IFlgInstance* instance) override {
    return RunView([&] { return Base::Edit(parent, instance); });
  }

  // IFlgTv2Events
  HRESULT ObiektZdarzenia_PrzedWydrukowaniemObiektu() override {
    return Ask(kPrzedWydrukowaniemObiektu, kErrScriptCancelledPrint);
  }
  HRESULT ObiektZdarzenia_PrzedWyswietleniemOknaWydruku() override {
    return Ask(kPrzedWyswietleniemOknaWydruku, kErrScriptCancelledPrint);
  }
  HRESULT OknoListyZdarzenia_PrzedOtwarciemInterfejsu(LONG value) override {
    return Ask(kPrzedOtwarciemInterfejsuOknaListy, S_FALSE, {value});
  }
  HRESULT OknoListyZdarzenia_PoZaladowaniuInterfejsu() override {
    return Ask(kPoZaladowaniuInterfejsuOknaListy, S_FALSE);
  }
  HRESULT OknoListyZdarzenia_PoPokazaniuInterfejsu() override {
    return Ask(kPoPokazaniuInterfejsuOknaListy, S_FALSE);
  }
  HRESULT OknoListyZdarzenia_PoKliknieciuPrzycisku(LONG first, LONG second) override {
    return Ask(kPoKliknieciuPrzyciskuOknaListy, S_FALSE, {first, second});
  }
  HRESULT OknoListyZdarzenia_PoUkryciuInterfejsu() override {
    return Ask(kPoUkryciuInterfejsuOknaListy, S_FALSE);
  }
  HRESULT OknoListyZdarzenia_PoZamknieciuInterfejsu() override {
    return Ask(kPoZamknieciuInterfejsuOknaListy, S_FALSE);
  }

 protected:
  explicit _Tv2FlgImpl(const FlgObjectClass& object_class) : Base(object_class) {}

  using Base::Edit;

  // The definition that a user-defined object is an instance of.
  virtual LONG GetFactoryObjectDefinitionId() { return 0; }

  HRESULT BeforeEdit(bool read_only) override { return Ask(kNaTylkoDoOdczytu, S_OK, {read_only}); }

  HRESULT PostDuplicate(const Variant& source_id) override {
    const HRESULT hr = Base::PostDuplicate(source_id);
    if (hr == S_OK) Bind(this->GetInstance());
    return hr;
  }

 private:
  void Bind(IFlgInstance* instance) {
    const com::Ptr<QXE::IObject> root = FindScriptRoot(instance);
    if (!root) return;
    LONG kind = SylvekObiektFromQXO(CComFlgObject::GetObjectType());
    const LONG definition_id = kind == 0 ? GetFactoryObjectDefinitionId() : 0;
    if (definition_id > 0) kind = kScriptKindUserObject;
    IDispatch* script_object = kind > 0 ? this->GetQXAObject() : nullptr;
    if (!script_object || FAILED(root->AttachChild(com::Query<QXE::IObject>(script_object)))) return;
    events_.components().Bind(script_object, kind, definition_id);
  }

  // Fires the event. Answers its failure, `when_cancelled` or S_OK.
  HRESULT Ask(const ScriptEvent& event, HRESULT when_cancelled, std::vector<Variant> args = {}) {
    LONG action = kScriptGoOn;
    const HRESULT hr = events_.components().Fire(event, &action, std::move(args));
    return SUCCEEDED(hr) && action == kScriptCancel ? when_cancelled : hr;
  }

  HRESULT AskAfter(HRESULT step, const ScriptEvent& event, HRESULT when_cancelled = S_OK) {
    return step == S_OK ? Ask(event, when_cancelled) : step;
  }

  template <class View>
  HRESULT RunView(View view) {
    // Edit falls back to Show for an object that cannot be changed, and that is still one window.
    if (in_view_) return view();
    if (const HRESULT hr = Ask(kPrzedOtwarciemInterfejsu, S_FALSE); hr != S_OK) return FAILED(hr) ? hr : S_OK;
    dialog_closed_ = false;
    in_view_ = true;
    const HRESULT hr = view();
    in_view_ = false;
    if (FAILED(hr) || dialog_closed_) return hr;
    const HRESULT closed = Ask(kPoZamknieciuInterfejsu, S_OK);
    return FAILED(closed) ? closed : hr;
  }

  _Tv2ObiektZdarzeniaImpl events_;
  bool terminate_when_settled_ = false;
  _CTv2ObjectMenuItems menu_{events_.components()};
  bool in_view_ = false;
  bool dialog_closed_ = false;
};
