#pragma once

#include "platform/com/member_table.h"

namespace ado {

// What scripts see of a recordset's fields and of a command's parameters: items by name or by an index
// that counts from 0.
class Collection : public com::Dispatched<> {
 public:
  const com::MemberTable& Members() const override;

 protected:
  virtual LONG Count() = 0;
  virtual Variant ItemAt(LONG index) = 0;
  virtual Variant ItemNamed(TextView name) = 0;

 private:
  Variant Item(const Variant& key);
  void PutItem(const Variant& key, const Variant& value);
  com::Ptr<IEnumVARIANT> Enumerate();
};

}  // namespace ado
