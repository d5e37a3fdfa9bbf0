#pragma once

#include "module/host/entry/borvalin_module.h"
#include "module/host/scripts/object_impl.h"
#include "module/moduleui/grids/grid_helper.h"

// A window's grid as scripts see it. As an IFlgWnd it stands for the grid's window.
class _Tv2QXAGrid : private ModuleLock, public com::Extends<_QXAImpl<QXA::Grid>, IFlgWnd> {
 public:
  // Without a grid it reads as an empty list. Disconnect it before the grid is destroyed.
  explicit _Tv2QXAGrid(CBaseGrid* grid) : grid_(grid) {}

  // Final: the object lets go of its grid.
  HRESULT Disconnect() override;
  HRESULT GetWindow(HWND* window) override;
  const com::MemberTable& Members() const override;

  // Raises CO_E_OBJNOTCONNECTED once the grid is gone.
  std::vector<LONG> SelectedRows() const;

 private:
  CBaseCnt* container() const { return grid_ ? &grid_->GetContainer() : nullptr; }

  Variant Wartosc(LONG row, const Variant& column) const;
  void PutBiezacyWiersz(LONG row);
  com::Ptr<QXA::Iterator> ZaznaczoneWiersze();
  com::Ptr<QXA::Iterator> Kolumna(const Variant& column) const;
  void Odswiez();
  HRESULT GetIdGrida(Variant* id) const;
  void DodajPozycjeMenu(TextView caption);
  // Prints the list as the window shows it, under the title or else the list's own. The number chose among
  // the templates of a report engine; a list has one printout here, so it chooses nothing.
  void Drukuj(const Variant& number, const Variant& title);

  CBaseGrid* grid_;
};

// Makes the script object of a window's grid, for CErpGridHelper::GetGridScriptObject.
std::unique_ptr<EmbeddedScriptObject> EmbedQXAGrid(CBaseGrid& grid);
