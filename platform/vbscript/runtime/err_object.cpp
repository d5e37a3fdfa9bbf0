#include "platform/vbscript/runtime/err_object.h"

#include "platform/vbscript/errors.h"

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

void ErrObject::Throw(LONG number, std::optional<CString> source, std::optional<CString> description) const {
  com::ErrorInfo info;
  info.code = CodeOfNumber(number);
  Require(number != 0 && FAILED(info.code), Fault::kInvalidArgument);
  // Raising the pending error again keeps its texts.
  const bool again = number == number_;
  info.source = source.value_or(again ? source_ : CString());
  info.description = description.value_or(again ? description_ : CString());
  throw _com_error(std::move(info));
}

}  // namespace vbscript
