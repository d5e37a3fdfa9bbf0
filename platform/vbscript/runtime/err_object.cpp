#include "platform/vbscript/runtime/err_object.h"

#include "platform/vbscript/errors.h"
#include "platform/vbscript/runtime/values.h"

namespace vbscript {

void ErrObject::Record(const _com_error& error) {
  number_ = NumberOfCode(error.Error());
  description_ = error.Description();
  source_ = error.Info().source;
}

void ErrObject::Clear() {
  number_ = 0;
  description_.clear();
  source_.clear();
}

const com::MemberTable& ErrObject::Members() const {
  static const com::MemberTable table{
      com::Get(L"Number", [](ErrObject& self) { return self.number_; }).AsDefault(),
      com::Put(L"Number", [](ErrObject& self, LONG number) { self.number_ = number; }).AsDefault(),
      com::Get(L"Description", [](ErrObject& self) { return self.description_; }),
      com::Put(L"Description", [](ErrObject& self, TextView text) { self.description_ = text; }),
      com::Get(L"Source", [](ErrObject& self) { return self.source_; }),
      com::Put(L"Source", [](ErrObject& self, TextView text) { self.source_ = text; }),
      com::Method(L"Clear", &ErrObject::Clear),
      com::Method(L"Raise", &ErrObject::Throw),
  };
  return table;
}

void ErrObject::Throw(const Variant& number, const Variant& source, const Variant& description) const {
  Require(!number.IsMissing(), Fault::kArgumentCount, L"Err.Raise");
  const LONG raised = LongOf(number);
  com::ErrorInfo info;
  info.code = CodeOfNumber(raised);
  Require(raised != 0 && FAILED(info.code), Fault::kInvalidArgument, L"Err.Raise");
  // Raising the pending error again keeps its texts.
  const bool again = raised == number_;
  info.source = source.IsMissing() ? (again ? source_ : CString()) : TextOf(source);
  info.description = description.IsMissing() ? (again ? description_ : CString()) : TextOf(description);
  // Without a description the error would lose its source on the way through the automation layer.
  throw _com_error(Completed(std::move(info)));
}

}  // namespace vbscript
