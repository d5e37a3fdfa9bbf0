#pragma once

#include "platform/base/types.h"
#include "platform/com/hresult.h"

// Which change of a registry's element the generated accounts are to follow.

struct IGKPParamOperacji {
  // Whether both registries are known.
  virtual bool IsValid() const = 0;
  // The registry whose accounts are updated.
  virtual LONG TargetRegistryId() const = 0;
  virtual LONG ElementId() const = 0;
  // The registry that the element belongs to; the target may be filtered from it.
  virtual LONG SourceRegistryId() const = 0;

 protected:
  ~IGKPParamOperacji() = default;
};

// An analytic number that is added or removed.
struct IGKPParamAnalityki {
  // Whether there is one.
  virtual bool IsValid() const = 0;
  virtual const CString& Analytic() const = 0;

 protected:
  ~IGKPParamAnalityki() = default;
};
using IGKPParamDodawania = IGKPParamAnalityki;
using IGKPParamUsuwania = IGKPParamAnalityki;

struct IParametryOperacji {
  enum class AktualizacjaPlanuKont : LONG { kAdd, kRemove, kChange };

  // Keeps only the numbers that the mode needs. E_INVALIDARG for an unknown mode.
  virtual HRESULT InicjujParametry(AktualizacjaPlanuKont mode, LONG source_registry_id,
                                   LONG target_registry_id, LONG element_id, TextView added,
                                   TextView removed) = 0;
  virtual const IGKPParamOperacji& ParametryOperacji() const = 0;
  virtual const IGKPParamDodawania& ParametryDodawania() const = 0;
  virtual const IGKPParamUsuwania& ParametryUsuwania() const = 0;

 protected:
  ~IParametryOperacji() = default;
};

class CParametryOperacjiImpl : public IParametryOperacji {
 public:
  HRESULT InicjujParametry(AktualizacjaPlanuKont mode, LONG source_registry_id, LONG target_registry_id,
                           LONG element_id, TextView added, TextView removed) override;
  const IGKPParamOperacji& ParametryOperacji() const override { return operation_; }
  const IGKPParamDodawania& ParametryDodawania() const override { return added_; }
  const IGKPParamUsuwania& ParametryUsuwania() const override { return removed_; }

 private:
  struct CGKPParametryOperacji final : IGKPParamOperacji {
    bool IsValid() const override { return target_id != 0 && source_id != 0; }
    LONG TargetRegistryId() const override { return target_id; }
    LONG ElementId() const override { return element_id; }
    LONG SourceRegistryId() const override { return source_id; }

    LONG target_id = 0;
    LONG element_id = 0;
    LONG source_id = 0;
  };

  struct CGKPParametryAnalityki final : IGKPParamAnalityki {
    bool IsValid() const override { return !analytic.empty(); }
    const CString& Analytic() const override { return analytic; }

    CString analytic;
  };

  CGKPParametryOperacji operation_;
  CGKPParametryAnalityki added_;
  CGKPParametryAnalityki removed_;
};
