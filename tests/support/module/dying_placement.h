#pragma once

#include <csignal>

#include "module/api/startwizard/components.h"
#include "platform/com/object.h"

namespace test {

// Dies where the set-up has written the company, its year and its chart, before it commits.
class DyingPlacement final : public com::Implements<IUmiejscowienieKont> {
 public:
  HRESULT Umiejscow(IUnknown*, LONG, LONG) override { return Die(); }
  HRESULT UmiejscowNaPodstawie(IUnknown*, _Connection*, LONG, LONG, LONG) override { return Die(); }

 private:
  static HRESULT Die() {
    std::raise(SIGKILL);
    return E_UNEXPECTED;
  }
};

}  // namespace test
