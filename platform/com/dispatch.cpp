#include "platform/com/dispatch.h"

#include <algorithm>
#include <memory>

#include "platform/com/object.h"

namespace com {
namespace {

class ListEnumerator final : public Implements<IEnumVARIANT> {
 public:
  ListEnumerator(std::shared_ptr<const std::vector<Variant>> items, std::size_t next)
      : items_(std::move(items)), next_(next) {}

  HRESULT Next(Variant* item) override {
    if (!item) return E_POINTER;
    return next_ < items_->size() ? Store(item, (*items_)[next_++]) : S_FALSE;
  }

  HRESULT Skip(ULONG count) override {
    const std::size_t wanted = next_ + count;
    next_ = std::min(wanted, items_->size());
    return next_ == wanted ? S_OK : S_FALSE;
  }

  HRESULT Reset() override {
    next_ = 0;
    return S_OK;
  }

  HRESULT Clone(Ptr<IEnumVARIANT>* copy) override { return Store(copy, Make<ListEnumerator>(items_, next_)); }

 private:
  std::shared_ptr<const std::vector<Variant>> items_;
  std::size_t next_;
};

Variant InvokeByName(IDispatch* object, TextView name, unsigned flags, std::span<Variant> args) {
  Require(object, E_POINTER);
  DISPID id = 0;
  Check(object->GetIDsOfNames(name, &id));
  Variant result;
  Check(object->Invoke(id, flags, args, &result));
  return result;
}

}  // namespace

Variant Call(IDispatch* object, TextView name, std::vector<Variant> args) {
  return InvokeByName(object, name, DISPATCH_METHOD | DISPATCH_PROPERTYGET, args);
}

void PutProperty(IDispatch* object, TextView name, Variant value) {
  InvokeByName(object, name, DISPATCH_PROPERTYPUT, {&value, 1});
}

Ptr<IEnumVARIANT> MakeEnumerator(std::vector<Variant> items) {
  return Make<ListEnumerator>(std::make_shared<const std::vector<Variant>>(std::move(items)), 0);
}

}  // namespace com
