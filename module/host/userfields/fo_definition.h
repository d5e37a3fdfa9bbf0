#pragma once

#include <boost/shared_ptr.hpp>
#include <functional>
#include <optional>
#include <vector>

#include "module/host/userfields/fo_field.h"
#include "module/host/userfields/fo_field_row.h"

// Makes the field object of a type (module/userobjects). Reached by class id, since the definitions live
// below the fields.
inline constexpr CLSID CLSID_FoFieldCreator = "{FFEF2F2C-E53B-421B-821D-00E2674BF8FB}";
struct IFoFieldCreator : com::Interface<"{696F707D-87BE-4509-AF0D-D9224280ED86}"> {
  // A new field of the type; null for a type outside 0 to 20.
  virtual HRESULT CreateField(LONG type, FoFieldPtr* field) = 0;
};

// Elements made one per row of a recordset, in the order of its rows.
template <class T>
class CFactoryObjectCollection {
 public:
  virtual ~CFactoryObjectCollection() = default;

  const std::vector<T>& elements() const { return elements_; }

 protected:
  // Clears, then makes one element of each row that the filter lets through. A row that makes no element
  // is left out. Raises; the elements made before stay.
  void Load(_Recordset* rows);
  // Null when the row makes no element.
  virtual T CreateElement(_Recordset& row) = 0;

  std::vector<T> elements_;
};

class CFactoryObjectDefinition;
struct FoKeptTab;

// What a definition object says of itself, besides its tabs and fields.
struct FoDefinitionProperties {
  CString name;
  CString value_table;
  CString key_column;
  CString identifier;
  CString message_source;
  LONG numbering_kind = 0;
  LONG numbering_format = -1;
  bool skip_if_empty = true;
};

// One tab: its name and its fields in fop_Kolejnosc order.
class CFactoryObjectTabPage : public CFactoryObjectCollection<FoFieldPtr> {
 public:
  CFactoryObjectTabPage(CFactoryObjectDefinition& owner, IFoFieldCreator& creator)
      : owner_(owner), creator_(&creator) {}

  const CString& name() const { return name_; }
  CFactoryObjectDefinition& owner() const { return owner_; }
  const std::vector<FoFieldPtr>& fields() const { return elements_; }

  // The tab row and the definition's field rows, filtered to this tab.
  void LoadTab(_Recordset& tab_row, _Recordset* field_rows);
  // What those rows held.
  void LoadKept(const FoKeptTab& tab);

 private:
  FoFieldPtr CreateElement(_Recordset& row) override;
  FoFieldPtr MakeField(LONG type, const FoFieldRow& row);

  CFactoryObjectDefinition& owner_;
  IFoFieldCreator* creator_;
  CString name_;
  // Of the field rows that LoadTab walks.
  std::optional<FoFieldRowColumns> columns_;
};
using FoTabPtr = boost::shared_ptr<CFactoryObjectTabPage>;

// A definition of a user-defined object: its texts, its tabs and their fields, read from the definition
// object (CLSID_FoDefinition). Its fields point back to it, so it never moves: it is held by a shared
// pointer, and whoever shares it shares the very fields. Members that do not answer an HRESULT raise their
// failures.
class CFactoryObjectDefinition : public CFactoryObjectCollection<FoTabPtr> {
 public:
  // `parent` is the definition whose grid of positions this one's rows are, if any.
  explicit CFactoryObjectDefinition(DefinitionKind kind = DefinitionKind::kNone,
                                    const CFactoryObjectDefinition* parent = nullptr)
      : kind_(kind), parent_(parent) {}
  CFactoryObjectDefinition(const CFactoryObjectDefinition&) = delete;
  CFactoryObjectDefinition& operator=(const CFactoryObjectDefinition&) = delete;

  // fod_Id; 0 before Load.
  LONG id() const { return id_; }
  DefinitionKind kind() const { return kind_; }
  void set_kind(DefinitionKind kind) { kind_ = kind; }
  const CString& name() const { return properties_.name; }
  const CString& value_table() const { return properties_.value_table; }
  const CString& key_column() const { return properties_.key_column; }
  const CString& identifier() const { return properties_.identifier; }
  const CString& message_source() const { return properties_.message_source; }
  LONG numbering_kind() const { return properties_.numbering_kind; }
  LONG numbering_format() const { return properties_.numbering_format; }
  bool skips_empty_rows() const { return properties_.skip_if_empty; }

  const std::vector<FoTabPtr>& tabs() const { return elements_; }
  // Every field that has a column, in tab order and field order.
  const std::vector<FoFieldPtr>& data_fields() const { return data_fields_; }
  // The fields of types 16 and 17.
  const std::vector<FoFieldPtr>& position_grids() const { return position_grids_; }

  // Reads the definition with that id from a new definition object, or from the rows that one kept for the
  // transaction has read. kErrDefinitionCycle when it is this one's parent or one further up.
  void Load(IFlgDataFactory* factory, LONG id);
  // Fills this from a fetched definition object.
  void InitFromComponent(IFlgDataSet& definition_object);

  // Exact names and columns; null when there is none.
  FoFieldPtr FindFieldByName(TextView name) const;
  FoFieldPtr FindFieldByColumn(TextView column) const;
  // The key column, then the columns of the data fields; with names, "K ID_POZYCJI, c1 [N1], ...".
  CString BuildPositionSelectList(bool with_names) const;
  // Whether every data field but the key holds Empty or Null in the current row.
  bool IsValueRowEmpty(_Recordset* row) const;

  void ForEachField(const std::function<void(const FoFieldPtr&)>& action) const;
  // The broadcasts by which fields hear of changes; see IFieldChangeNotifier.
  void NotifyDataFields(IFoObject* object, LONG events) const;
  void NotifyFieldsWithTexts(IFoObject* object, TextView table, TextView column) const;
  // `field` has changed or its link has run: the other fields hear of it, then the grids of positions that
  // the object names refresh, unless the field is the main object's.
  void NotifyFieldChanged(IFoObject* object, TextView field) const;
  void NotifyPositionGrids(IFoObject* object) const;

 private:
  FoTabPtr CreateElement(_Recordset& row) override;
  // Finds the fields of the lists below and lets them collect their SQL parameters.
  void IndexFields();
  // Those of a definition object that is no definition's properties object are the defaults.
  static FoDefinitionProperties ReadProperties(IFlgDataSet& definition_object);
  void RequireNoCycle(LONG id) const;

  LONG id_ = 0;
  DefinitionKind kind_;
  const CFactoryObjectDefinition* parent_;
  FoDefinitionProperties properties_;

  _RecordsetPtr tab_rows_;
  _RecordsetPtr field_rows_;
  com::Ptr<IFoFieldCreator> creator_;
  std::vector<FoFieldPtr> data_fields_;
  std::vector<FoFieldPtr> position_grids_;
  // The fields that follow changes, in the order of the tabs, found once: every change of a host's column
  // goes through them.
  struct Notifier {
    FoFieldPtr field;
    IFieldChangeNotifier* notifier;
  };
  std::vector<Notifier> notifiers_;
};
using FoDefinitionPtr = boost::shared_ptr<CFactoryObjectDefinition>;

// The fod_Id of the definition with that identifier; kNoId when there is none or the look-up fails.
LONG FindDefinitionId(_Connection* connection, TextView identifier);

// Whether the row has a column of that name, in any letter case.
bool RecordsetHasField(_Recordset* rs, TextView column);
