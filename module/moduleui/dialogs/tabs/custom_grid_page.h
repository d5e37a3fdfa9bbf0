#pragma once

#include "module/moduleui/dialogs/property_page.h"
#include "module/moduleui/grids/grid_helper.h"
#include "platform/tessaran/interfaces/grid_filters.h"
#include "platform/tessaran/windows/grid/list_cnt.h"

inline constexpr UINT kCustomGridSlot = 3077;
inline constexpr UINT kCustomGridFilter = 3078;
inline constexpr UINT kCustomGridProblem = 3079;

struct GridTab {
  CString name;
  // "{filtr}" stands for the condition of the chosen named filter, and at first lets all rows through.
  CString sql;
  CString caption;
};

// The rows of a script's query in a read-only grid, with the custom filter that the user last left it with.
// Tabs of the same caption share what is saved.
class CCustomGridBase {
 public:
  virtual ~CCustomGridBase() = default;

 protected:
  explicit CCustomGridBase(GridTab tab);

  CListCnt& container() { return container_; }
  ui::DialogTemplate GridTemplate() const;
  // A query that fails leaves its error in the page in place of the grid.
  void BuildGrid(CFlgDialog& page, CErpGridHelper& helper);
  void SaveFilters(const CErpGridHelper& helper) const;
  void ApplyNamedFilter(CFlgDialog& page);

 private:
  ViewCfgKey FiltersKey() const;
  void OpenQuery(TextView condition);
  void OfferNamedFilters(CFlgDialog& page);

  GridTab tab_;
  // Without a user nothing is saved.
  std::optional<LONG> user_id_;
  com::Ptr<IFlgGridFilters> named_filters_;
  LONG applied_filter_ = kNoId;
  CListCnt container_;
};

template <class P>
class CCustomGridPage : public CCustomGridBase, public P, public CErpSingleGridHelper {
 public:
  // `args` are those of P, but for its template id.
  template <class... Args>
  explicit CCustomGridPage(GridTab tab, Args... args)
      : CCustomGridBase(std::move(tab)), P(args..., kNoTemplate), CErpSingleGridHelper(&container()) {
    // Filtering changes nothing in the sheet's data.
    this->AddCtrlNoDisable(kCustomGridFilter);
    this->SetCtrlIdsForModified({});
    this->OnControl(kCustomGridFilter, ui::Event::kChanged, [this] { ApplyNamedFilter(*this); });
  }

  ui::DialogTemplate Template() const override { return GridTemplate(); }
  // Failures are raised.
  void SaveLayout() { SaveFilters(*this); }

 protected:
  void OnInitDialog() override {
    P::OnInitDialog();
    BuildGrid(*this, *this);
  }

  void LoadCustomFiltersCfg(IStream* stream) override { CErpSingleGridHelper::LoadCustomFiltersCfg(stream); }
  void SaveCustomFiltersCfg(IStream* stream) override { CErpSingleGridHelper::SaveCustomFiltersCfg(stream); }

 private:
  static constexpr UINT kNoTemplate = 0;
};

using CCustomGridObjectPropPage = CCustomGridPage<CFlgObjectPropertyPage>;
using CCustomGridPropPage = CCustomGridPage<CFlgPropertyPage>;
