#include "module/scripting/windows/qxa_zakladki.h"

#include "module/moduleui/dialogs/tabs/tv2_zakladki.h"
#include "platform/com/classes.h"

namespace {

constexpr LONG kAppend = -1;

HRESULT RefuseControls() {
  return com::Fail(E_NOTIMPL, L"To okno nie udostępnia skryptom swoich kontrolek.");
}

}  // namespace

HRESULT QXAZakladkiComponent::InterfaceSupportsErrorInfo(const IID& iid) {
  return iid == QXA::Zakladki::kIid ? S_OK : S_FALSE;
}

_Tv2Zakladki& QXAZakladkiComponent::tabs() const {
  const com::Ptr<CComFlgObject> object = object_.Lock();
  com::Require(object, CO_E_OBJNOTCONNECTED);
  if (!object->tabs()) throw _com_error(E_UNEXPECTED, L"Obiekt nie ma teraz otwartego okna z zakładkami.");
  return *object->tabs();
}

HRESULT QXAZakladkiComponent::DodajKontrolke(IDispatch* init_object, TextView control,
                                             std::optional<CString> caption, Position position) {
  return tabs().AddControlTab(init_object, com::ClassIdOf(control), caption.value_or(L""),
                              position.value_or(kAppend));
}

HRESULT QXAZakladkiComponent::DodajGrid(TextView name, TextView sql, const Variant& parameters,
                                        TextView caption, Position position) {
  return tabs().AddGridTab(name, sql, parameters, caption, position.value_or(kAppend));
}

const com::MemberTable& QXAZakladkiComponent::Members() const {
  using Self = QXAZakladkiComponent;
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
