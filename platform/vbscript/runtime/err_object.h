#pragma once

#include "platform/com/member_table.h"

namespace vbscript {

// The script's `Err`: the latest error that On Error Resume Next passed over. Its help file and context
// come only from Raise, and stay with the error that Raise gave.
class ErrObject final : public com::Dispatched<> {
 public:
  void Record(const _com_error& error);
  void Clear();

  const com::MemberTable& Members() const override;

 private:
  // Raise: what it leaves out stays as it is, and a source or description that is then empty is the
  // language's own.
  void Throw(const Variant& number, const Variant& source, const Variant& description,
             const Variant& help_file, const Variant& help_context);

  LONG number_ = 0;
  CString description_;
  CString source_;
  CString help_file_;
  LONG help_context_ = 0;
  // Of the error that Raise gave last, until it is recorded.
  HRESULT raised_ = S_OK;
};

}  // namespace vbscript
