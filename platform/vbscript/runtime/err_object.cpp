#include "platform/vbscript/runtime/err_object.h"

#include "platform/vbscript/errors.h"
#include "platform/vbscript/runtime/values.h"

namespace vbscript {

void ErrObject::Record(const _com_error& error) {
  number_ = NumberOfCode(error.Error());
  description_ = error.Description();
  source_ = error.Info().source;
  if (std::exchange(raised_, S_OK) == error.Error()) return;
  help_file_.clear();
  help_context_ = 0;
}

void ErrObject::Clear() {
  number_ = 0;
  description_.clear();
  source_.clear();
  help_file_.clear();
  help_context_ = 0;
}

const com::MemberTable& ErrObject::Members() const {
  static const com::MemberTable table{
      com::Get(L"Number", [](ErrObject& self) { return self.number_; }).AsDefault(),
      com::Put(L"Number", [](ErrObject& self, LONG number) { self.number_ = number; }).AsDefault(),
      com::Get(L"Description", [](ErrObject& self) { return self.description_; }),
      com::Put(L"Description", [](ErrObject& self, TextView text) { self.description_ = text; }),
      com::Get(L"Source", [](ErrObject& self) { return self.source_; }),
      com::Put(L"Source", [](ErrObject& self, TextView text) { self.source_ = text; }),
      com::Get(L"HelpFile", [](ErrObject& self) { return self.help_file_; }),
      com::Put(L"HelpFile", [](ErrObject& self, TextView text) { self.help_file_ = text; }),
      com::Get(L"HelpContext", [](ErrObject& self) { return self.help_context_; }),
      com::Put(L"HelpContext", [](ErrObject& self, LONG context) { self.help_context_ = context; }),
      com::Method(L"Clear", &ErrObject::Clear),
      com::Method(L"Raise", &ErrObject::Throw),
  };
  return table;
}

void ErrObject::Throw(const Variant& number, const Variant& source, const Variant& description,
                      const Variant& help_file, const Variant& help_context) {
  Require(!number.IsMissing(), Fault::kArgumentCount, L"Err.Raise");
  const LONG raised = LongOf(number);
  com::ErrorInfo info;
  info.code = CodeOfNumber(raised);
  Require(raised != 0 && FAILED(info.code), Fault::kInvalidArgument, L"Err.Raise");
  info.source = source.IsMissing() ? source_ : TextOf(source);
  info.description = description.IsMissing() ? description_ : TextOf(description);
  if (!help_file.IsMissing()) help_file_ = TextOf(help_file);
  if (!help_context.IsMissing()) help_context_ = LongOf(help_context);
  // Without a description the error would lose its source on the way through the automation layer.
  info = Completed(std::move(info));
  raised_ = info.code;
  throw _com_error(std::move(info));
}

}  // namespace vbscript
