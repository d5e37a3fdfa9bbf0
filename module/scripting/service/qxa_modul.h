#pragma once

#include "module/host/scripts/object_impl.h"
#include "module/scripting/service/service_impl.h"

class CErpGridHelper;

// The script module: a service and its window as scripts see them. As an IFlgWnd it stands for that window.
// Its members answer CO_E_OBJNOTCONNECTED once the service is gone.
class _Tv2QXAModul : public com::Extends<_QXAImpl<QXA::Modul>, IFlgWnd> {
 public:
  explicit _Tv2QXAModul(_Tv2ServiceImpl* service) : service_(service) {}

  HRESULT GetWindow(HWND* window) override;
  const com::MemberTable& Members() const override;

 private:
  com::Ptr<_Tv2ServiceImpl> service() const;
  // Null while the window is not loaded, and for one without grids.
  CErpGridHelper* grids() const;

  com::Ptr<IDispatch> GetGrid(LONG number);
  // `operation` is a command's name or the id of a row of ui_Operacja that holds one. False when the command
  // is disabled.
  bool Wykonaj(const Variant& operation);

  com::Weak<_Tv2ServiceImpl> service_;
};

class CQXAModulBorvalin : public _Tv2QXAModul {
 public:
  using _Tv2QXAModul::_Tv2QXAModul;
};

class CQXAModulKartotekiPowiazane : public _Tv2QXAModul {
 public:
  using _Tv2QXAModul::_Tv2QXAModul;
};
