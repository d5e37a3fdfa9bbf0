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
  void Throw(LONG number, std::optional<CString> source, std::optional<CString> description) const;

  LONG number_ = 0;
  CString description_;
  CString source_;
};

}  // namespace vbscript
