#pragma once

#include <gmock/gmock.h>

#include "module/api/class_ids.h"
#include "module/api/source_kinds.h"
#include "module/resources/kartoteka_dialog.h"
#include "module/resources/registry_windows.h"
#include "platform/base/format.h"
#include "tests/support/module/test_registries.h"
#include "tests/support/ui/grid.h"
#include "tests/support/ui/user.h"

namespace test {

class RegistryWindowTest : public RegistryTest {
 protected:
  // The next dialog is that of a registry or of an element; it gets the name and is confirmed.
  void ExpectNamed(UINT name_control, CString name) {
    user_.ExpectDialog([=](Window& w) {
      w.Type(name_control, name);
      w.Click(IDOK);
    });
  }

  // The next dialog has the caption and is cancelled.
  void ExpectCancelled(CString caption) {
    user_.ExpectDialog([=](Window& w) {
      EXPECT_EQ(w.Caption(), caption);
      w.Click(IDCANCEL);
    });
  }

  void Block(LONG registry_id) {
    Sql(base::Format(L"UPDATE pk_Kartoteka SET kw_Zablokowana=1 WHERE kw_Id=%ld", registry_id));
  }

  User user_;
};

}  // namespace test
