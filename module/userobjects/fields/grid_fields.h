#pragma once

#include <array>

#include "module/host/object/flg_object.h"
#include "module/userobjects/fields/field_data.h"
#include "module/userobjects/fields/select_base.h"
#include "platform/tessaran/recordsets.h"

// The columns of a field row that hold a grid's stored layout, in the order of IFactoryObjectFieldGrid's
// layout indexes.
inline constexpr std::array<TextView, 4> kGridLayoutColumns = {
    L"fop_GridTableInfo", L"fop_GridListInfo", L"fop_GridColumnsInfo", L"fop_GridColumnsVisibility"};

// Opens rows for a grid: client-side and batch-optimistic over the host's active connection.
_RecordsetPtr OpenGridRows(TextView sql);

// The base of the four grid fields: their rows from the field's SQL and condition, their settings, and their
// layouts as the definition row stores them. `I` is the grid interface of the kind.
template <class I>
class CFactoryObjectGridFieldBase : public CFactoryObjectFieldWithoutData,
                                    public CFactoryObjectSelectFieldBase<I> {
 public:
  const CString& GetGridCfg() const override { return grid_cfg_; }
  void SetGridCfg(TextView name) override { grid_cfg_ = name; }
  _RecordsetPtr GetRecordset() const override { return rows_; }
  void SetRecordset(_Recordset* rows) override { rows_ = rows; }
  bool GetGridFlag() const override { return grid_flag_; }
  void SetGridFlag(bool flag) override { grid_flag_ = flag; }
  bool GetPodsumowanie() const override { return podsumowanie_; }
  void SetPodsumowanie(bool summary) override { podsumowanie_ = summary; }

  void ReadLayouts(_Recordset* definition_row) override {
    com::Require(definition_row, E_POINTER);
    for (std::size_t index = 0; index < kGridLayoutColumns.size(); ++index)
      layouts_[index] = StreamFromRs(definition_row, kGridLayoutColumns[index]);
  }

  void SaveLayouts(_Recordset* definition_row) const override {
    com::Require(definition_row, E_POINTER);
    for (std::size_t index = 0; index < kGridLayoutColumns.size(); ++index) {
      if (layouts_[index]) StreamToRs(layouts_[index], definition_row, kGridLayoutColumns[index]);
    }
  }

  com::Ptr<IStream> GetLayout(LONG index) const override { return layouts_.at(index); }
  void SetLayout(LONG index, IStream* layout) override { layouts_.at(index) = layout; }

  void OpenRows(IFoObject* object) override { rows_ = OpenGridRows(RowsSql(object)); }

  // The rows of the host, which is asked for its user-defined object.
  void ReadParamValue(CComFlgObject& host, _Recordset*) override { OpenRowsFor(host); }
  void ObjectHook1(CComFlgObject& host) override { OpenRowsFor(host); }
  void ObjectHook2(CComFlgObject& host) override { OpenRowsFor(host); }

 protected:
  explicit CFactoryObjectGridFieldBase(FoFieldType type) : CFactoryObjectFieldWithoutData(type) {}

  virtual CString RowsSql(IFoObject* object) { return PodajSqlListy(*this, object); }
  virtual void OpenRowsFor(CComFlgObject& host) {
    OpenRows(com::Query<IFoObject>(static_cast<IFlgItem*>(&host)));
  }

 private:
  CString grid_cfg_;
  bool grid_flag_ = false;
  bool podsumowanie_ = false;
  _RecordsetPtr rows_;
  std::array<com::Ptr<IStream>, 4> layouts_;
};

class CFactoryObjectGridField final : public CFactoryObjectGridFieldBase<IFactoryObjectFieldGrid> {
 public:
  CFactoryObjectGridField() : CFactoryObjectGridFieldBase(FoFieldType::kListGrid) {}
};

// Its rows are written with the object that holds them.
class CFactoryObjectEditGridField final : public CFactoryObjectGridFieldBase<IFactoryObjectFieldGrid> {
 public:
  CFactoryObjectEditGridField() : CFactoryObjectGridFieldBase(FoFieldType::kEditGrid) {}

  void ObjectHook3(CComFlgObject& host) override;
};
