#pragma once

#include "platform/com/member_table.h"

namespace vbscript {

// The script's `Err`: the latest error that On Error Resume Next passed over.
class ErrObject final : public com::Dispatched<> {
 public:
  void Record(const _com_error& error);
  void Clear();

  const com::MemberTable& Members() const override;

 private:
  // Raise: a missing or empty source or description is the language's own.
  void Throw(const Variant& number, const Variant& source, const Variant& description) const;

  LONG number_ = 0;
  CString description_;
  CString source_;
};

}  // namespace vbscript
