#include "module/scripting/service/qxa_modul.h"

#include "module/moduleui/views/service_view.h"
#include "module/scripting/windows/qxa_grid.h"
#include "platform/tessaran/sql.h"

namespace {

[[noreturn]] void RefuseWithoutWindow() { throw _com_error(E_UNEXPECTED, L"Okno modułu nie jest otwarte."); }

// The service outlives the container, which is a part of its view.
void RouteAddedMenuEntries(CBaseCnt& container, _Tv2ServiceImpl& service, LONG grid_number) {
  container.OnCommandRange(kCmdGridExtraEntry, kCmdGridExtraEntry + kMaxGridExtraEntries - 1,
                           [&container, &service, grid_number](UINT command) {
                             const auto index = static_cast<LONG>(command - kCmdGridExtraEntry);
                             if (index >= container.GetContextMenuExtraElementsCount()) return;
                             service.FirePoWybraniuPozycjiMenu(container.GetContextMenuElement(index),
                                                               grid_number);
                           });
}

CString CommandName(const CComFlgService& service, const Variant& operation) {
  if (operation.vt() == VT_BSTR) return operation.text();
  const LONG id = operation.ToLong();
  const Variant name =
      SelectValue(service.GetConnectionSelect(), L"SELECT uio_StrId FROM ui_Operacja WHERE uio_Id = %ld", id);
  if (name.IsNullOrEmpty()) throw _com_error(E_INVALIDARG, base::Format(L"Nie ma operacji %ld.", id));
  return name.ToText();
}

}  // namespace

com::Ptr<_Tv2ServiceImpl> _Tv2QXAModul::service() const {
  com::Ptr<_Tv2ServiceImpl> service = service_.Lock();
  com::Require(service, CO_E_OBJNOTCONNECTED);
  return service;
}

CErpGridHelper* _Tv2QXAModul::grids() const {
  CFlgServiceView* view = service()->view();
  return view ? view->GetGridHelper() : nullptr;
}

HRESULT _Tv2QXAModul::GetWindow(HWND* window) {
  return com::Guarded([&] { return service()->GetWindow(window); });
}

com::Ptr<IDispatch> _Tv2QXAModul::GetGrid(LONG number) {
  if (!service()->view()) RefuseWithoutWindow();
  com::Require(grids(), E_INVALIDARG);
  com::Ptr<IDispatch> object = grids()->GetGridScriptObject(number, [&](CBaseGrid& grid) {
    RouteAddedMenuEntries(grid.GetContainer(), *service(), number);
    return EmbedQXAGrid(grid);
  });
  // The module that the service carries: one that owns the service would be kept alive by its own window.
  const auto owner = com::Demand<QXE::IObject>(service()->GetQXAObject());
  com::Check(owner->AttachChild(com::Demand<QXE::IObject>(object)));
  return object;
}

bool _Tv2QXAModul::Wykonaj(const Variant& operation) {
  const com::Ptr<_Tv2ServiceImpl> target = service();
  if (!target->view()) RefuseWithoutWindow();
  const CString name = CommandName(*target, operation);
  const std::optional<UINT> command = target->ResolveCommand(kOperationCommand, name);
  if (!command) throw _com_error(E_FAIL, base::Format(L"Moduł nie ma polecenia „%ls”.", name));
  return target->view()->SendCommand(*command);
}

const com::MemberTable& _Tv2QXAModul::Members() const {
  using Self = _Tv2QXAModul;
  static const com::MemberTable table(
      IObjectImpl::Members(),
      {
          com::Method(L"Odswiez", [](Self& self) { self.service()->FlushRefreshes(); }),
          com::Get(L"LiczbaGridow",
                   [](Self& self) { return self.grids() ? self.grids()->GetGridCount() : 0; }),
          com::Get(L"Grid", &Self::GetGrid),
          com::Get(L"Id", [](Self& self) { return self.service()->module_id(); }),
          com::Method(L"Wykonaj", &Self::Wykonaj),
      });
  return table;
}
