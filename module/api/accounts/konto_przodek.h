#pragma once

#include "module/api/accounts/pk_info.h"

enum class SzukajPrzodkaPowiazanego {
  kNone,         // the account has no parent, or that is not linked
  kFound,        // the ancestor is the topmost of the unbroken run of linked accounts above it
  kBrokenChain,  // a parent's number names no account
};

struct IKontoPrzodek {
  // Looks for the account under which the registries were linked. `ancestor_id` starts as `account_id`.
  virtual SzukajPrzodkaPowiazanego ZnajdzOjcaPowiazanego(LONG year_id, LONG account_id,
                                                         LONG& ancestor_id) const = 0;

 protected:
  ~IKontoPrzodek() = default;
};

class CKontoPrzodekImpl : public IKontoPrzodek {
 public:
  // `chart` must outlive the object.
  explicit CKontoPrzodekImpl(const IPKInfo* chart) : chart_(chart) {}

  const IPKInfo* Borvalin() const { return chart_; }
  SzukajPrzodkaPowiazanego ZnajdzOjcaPowiazanego(LONG year_id, LONG account_id,
                                                 LONG& ancestor_id) const override;

 private:
  const IPKInfo* chart_;
};
