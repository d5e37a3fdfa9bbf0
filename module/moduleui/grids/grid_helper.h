#pragma once

#include <memory>

#include "platform/com/dispatch.h"
#include "platform/com/stream.h"
#include "platform/tessaran/windows/grid/base_cnt.h"

// Owns the script object of one grid. Destroying it must cut that object off from the grid.
class GridScriptObject {
 public:
  virtual ~GridScriptObject() = default;
  virtual com::Ptr<IDispatch> Dispatch() = 0;
};

// The grids of a window, counted from 1. Failures are raised.
class CErpGridHelper {
 public:
  using ScriptObjectMaker = std::function<std::unique_ptr<GridScriptObject>(CBaseGrid& grid)>;

  virtual ~CErpGridHelper() = default;

  virtual LONG GetGridCount() const = 0;
  // Null for a number that names none.
  virtual CBaseCnt* GetGridContainer(LONG number) const = 0;
  // Made on first use and kept. E_INVALIDARG for a number that names no grid.
  com::Ptr<IDispatch> GetGridScriptObject(LONG number, const ScriptObjectMaker& make);

  void SetGridsModuleId(LONG id);

  // The name and the SQL of each grid's custom filter, in the edition that has such filters. A null stream
  // does nothing, one that ends early leaves the remaining grids alone, and a damaged one changes none.
  void LoadCustomFiltersCfg(IStream* stream);
  void SaveCustomFiltersCfg(IStream* stream) const;

 protected:
  // Before the grids are destroyed.
  void ReleaseGridScriptObjects() { script_objects_.clear(); }

 private:
  std::vector<std::unique_ptr<GridScriptObject>> script_objects_;
};

class CErpSingleGridHelper : public CErpGridHelper {
 public:
  // The container need not be constructed yet.
  explicit CErpSingleGridHelper(CBaseCnt* container) : container_(container) {}

  LONG GetGridCount() const override { return 1; }
  CBaseCnt* GetGridContainer(LONG number) const override { return number == 1 ? container_ : nullptr; }

 private:
  CBaseCnt* container_;
};

// Gives `window` a command that is enabled only while `container` has a current row, and gets that row's id.
void OnRowCommand(CWnd& window, CBaseCnt& container, UINT command,
                  std::function<void(const Variant& id)> run);
