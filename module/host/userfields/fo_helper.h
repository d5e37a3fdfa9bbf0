#pragma once

#include <memory>
#include <vector>

#include "module/host/userfields/fo_definition.h"

class CComFlgObjectFO;

// What holds a definition: the module's entry for an attached one, and the user-defined object, whose grids
// of positions find their host through it.
class CFatoryObjectDefOwner {
 public:
  virtual ~CFatoryObjectDefOwner() = default;

  // Null until one is given.
  const FoDefinitionPtr& definition() const { return definition_; }
  void SetDefinition(FoDefinitionPtr definition) { definition_ = std::move(definition); }

  // What the rows of its positions name as their host: fo_ObiektGlownyTyp and fo_ObiektGlownyId.
  virtual LONG GetPositionsHostType() = 0;
  virtual LONG GetPositionsHostId() = 0;

 protected:
  FoDefinitionPtr definition_;
};

// The definition owner of a user-defined object, for the module to share its definition with it.
struct IFoDefinitionOwner : com::Interface<"{A38CF018-2838-4503-8135-7E6BAC180207}"> {
  virtual CFatoryObjectDefOwner& GetDefinitionOwner() = 0;
};

// One definition attached to a host, with the user-defined object that keeps the host's row of values. The
// steps raise their failures.
class CFactoryObjectWithDef : public CFatoryObjectDefOwner {
 public:
  CFactoryObjectWithDef(CComFlgObjectFO& host, LONG definition_id);
  // Unbinds the object from the host, for whoever still holds it, a script for one.
  ~CFactoryObjectWithDef() override;

  LONG definition_id() const { return definition_id_; }
  // 0 when none is known.
  LONG value_row_id() const { return value_row_id_; }
  // Null when it could not be made.
  IFoObject* component() const { return component_; }

  void InitNewRow();
  void FetchRow(LONG host_id, LONG host_type);
  void DuplicateRow(LONG source_id, LONG host_type);
  void LockRow();
  void UnlockRow();
  void ValidateRow();
  void SaveRow(LONG host_id, LONG host_type);
  // Finds the row anew, so that a copy never deletes its source's row, nor a new host leave its own.
  void DeleteRow(LONG host_id, LONG host_type);

  LONG GetPositionsHostType() override;
  LONG GetPositionsHostId() override;

 private:
  void PrepareForHost();
  void FindRowId(LONG host_id, LONG host_type);
  com::Ptr<IFlgItem> Item() const;
  // Fetches the row found, or starts a new one. `duplicate` copies the row found.
  void ReadRow(bool duplicate);

  CComFlgObjectFO& host_;
  LONG definition_id_;
  LONG value_row_id_ = 0;
  com::Ptr<IFoObject> component_;
};

// Takes the user-defined objects that are attached to a data object's type through the steps of its life, in
// the order of their attachment. A step stops at the first definition that fails and raises its failure.
class CFoHelper {
 public:
  explicit CFoHelper(CComFlgObjectFO& host) : host_(host) {}

  const std::vector<std::unique_ptr<CFactoryObjectWithDef>>& definitions() const { return definitions_; }

  // These three load the definitions anew.
  void InitNew();
  void PostFetch(LONG id);
  void PostDuplicate(LONG source_id);
  void OnEdit();
  void OnEndEdit();
  void OnValidate();
  void AfterUpdate();
  void BeforeDelete();

 private:
  void LoadDefinitions();
  template <class Step>
  void ForEachDefinition(Step step);

  CComFlgObjectFO& host_;
  std::vector<std::unique_ptr<CFactoryObjectWithDef>> definitions_;
};
