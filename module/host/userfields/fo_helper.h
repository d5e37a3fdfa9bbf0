#pragma once

#include <vector>

#include "platform/base/types.h"

class CComFlgObjectFO;

// Takes the user-defined objects that are attached to a data object's type through the steps of its life.
//
// Their values are kept by an outside component that this program does not have yet. So every step is refused
// while a definition is attached, rather than leave required values unchecked or stored ones behind. Failures
// are raised.
class CFoHelper {
 public:
  explicit CFoHelper(CComFlgObjectFO& host) : host_(host) {}

  // The ids of the attached definitions, as last loaded.
  const std::vector<LONG>& definitions() const { return definitions_; }

  // These three load the definitions anew.
  void InitNew() { LoadDefinitions(); }
  void PostFetch() { LoadDefinitions(); }
  void PostDuplicate() { LoadDefinitions(); }

  void OnEdit() const { RefuseAttachedDefinitions(); }
  void OnEndEdit() const { RefuseAttachedDefinitions(); }
  void OnValidate() const { RefuseAttachedDefinitions(); }
  void AfterUpdate() const { RefuseAttachedDefinitions(); }
  void BeforeDelete() const { RefuseAttachedDefinitions(); }

 private:
  void LoadDefinitions();
  void RefuseAttachedDefinitions() const;

  CComFlgObjectFO& host_;
  std::vector<LONG> definitions_;
};
