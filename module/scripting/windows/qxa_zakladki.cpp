#include "module/scripting/windows/qxa_zakladki.h"

#include "module/host/scripts/object_script.h"
#include "module/moduleui/dialogs/property_dlg.h"
#include "module/scripting/windows/component_static.h"
#include "platform/com/activation/classes.h"

namespace {

constexpr LONG kAppend = -1;

HRESULT RefuseControls() {
  return com::Fail(E_NOTIMPL, L"To okno nie udostępnia skryptom swoich kontrolek.");
}

class _Tv2QXAZakladkiStaticImpl final : public _Tv2QXAZakladki {
 public:
  explicit _Tv2QXAZakladkiStaticImpl(CFlgPropertyDlg* sheet) : sheet_(sheet) {}

  HRESULT Disconnect() override {
    sheet_ = nullptr;
    return _Tv2QXAZakladki::Disconnect();
  }

 private:
  _Tv2Zakladki* FindTabs() const override {
    com::Require(sheet_, CO_E_OBJNOTCONNECTED);
    return sheet_->tabs();
  }

  CFlgPropertyDlg* sheet_;
};

}  // namespace

HRESULT _Tv2QXAZakladki::InterfaceSupportsErrorInfo(const IID& iid) {
  return iid == QXA::Zakladki::kIid ? S_OK : S_FALSE;
}

_Tv2Zakladki& _Tv2QXAZakladki::tabs() const {
  _Tv2Zakladki* tabs = FindTabs();
  if (!tabs) throw _com_error(E_UNEXPECTED, L"Obiekt nie ma teraz otwartego okna z zakładkami.");
  return *tabs;
}

HRESULT _Tv2QXAZakladki::DodajKontrolke(IDispatch* init_object, TextView control,
                                        std::optional<CString> caption, Position position) {
  return tabs().AddControlTab(init_object, com::ClassIdOf(control), caption.value_or(L""),
                              position.value_or(kAppend));
}

HRESULT _Tv2QXAZakladki::DodajGrid(TextView name, TextView sql, const Variant& parameters, TextView caption,
                                   Position position) {
  return tabs().AddGridTab(name, sql, parameters, caption, position.value_or(kAppend));
}

const com::MemberTable& _Tv2QXAZakladki::Members() const {
  using Self = _Tv2QXAZakladki;
  static const com::MemberTable table(
      IObjectImpl::Members(),
      {
          com::Method(L"DodajKontrolke", &Self::DodajKontrolke),
          com::Method(L"Usun", [](Self& self, LONG index) { return self.tabs().RemoveTab(index); }),
          com::Get(L"Aktywna", [](Self& self, LONG* index) { return self.tabs().GetActiveTab(index); }),
          com::Put(L"Aktywna", [](Self& self, LONG index) { return self.tabs().SetActiveTab(index); }),
          com::Get(L"Liczba", [](Self& self, LONG* count) { return self.tabs().GetTabCount(count); }),
          com::Method(L"DodajGrid", &Self::DodajGrid),
      });
  return table;
}

_Tv2Zakladki* QXAZakladkiComponent::FindTabs() const {
  const com::Ptr<CComFlgObject> object = object_.Lock();
  com::Require(object, CO_E_OBJNOTCONNECTED);
  return object->tabs();
}

std::unique_ptr<EmbeddedScriptObject> EmbedQXAZakladki(CFlgPropertyDlg& sheet) {
  return std::make_unique<_Tv2QXAComponentStatic<_Tv2QXAZakladkiStaticImpl>>(&sheet);
}

HRESULT QXAKontrolkiComponent::InterfaceSupportsErrorInfo(const IID& iid) {
  return iid == QXA::Kontrolki::kIid ? S_OK : S_FALSE;
}

const com::MemberTable& QXAKontrolkiComponent::Members() const {
  using Self = QXAKontrolkiComponent;
  const auto refuse = [](Self&, Variant /*control*/) { return RefuseControls(); };
  static const com::MemberTable table{
      com::Get(L"Liczba", [](Self&) { return RefuseControls(); }),
      com::Get(L"Element", refuse).AsDefault(),
      com::Method(L"Dodaj", refuse),
      com::Method(L"Usun", refuse),
  };
  return table;
}

com::Ptr<QXA::Zakladki> MakeDialogTabsScriptObject(CComFlgObject* object) {
  return com::Make<QXAZakladkiComponent>(object);
}

com::Ptr<QXA::Kontrolki> MakeDialogControlsScriptObject() { return com::Make<QXAKontrolkiComponent>(); }
