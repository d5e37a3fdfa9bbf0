#pragma once

#include <memory>

#include "module/moduleui/dialogs/embedded_script_object.h"
#include "platform/com/stream.h"
#include "platform/tessaran/windows/grid/base_cnt.h"

// The grids of a window, counted from 1. Failures are raised.
class CErpGridHelper {
 public:
  using ScriptObjectMaker = std::function<std::unique_ptr<EmbeddedScriptObject>(CBaseGrid& grid)>;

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
  std::vector<std::unique_ptr<EmbeddedScriptObject>> script_objects_;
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
