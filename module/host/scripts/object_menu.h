#pragma once

#include "module/host/scripts/components.h"
#include "platform/ui/commands/keys.h"
#include "platform/ui/commands/menu.h"

// The menu commands and shortcuts that users have bound to a kind of data object.
class _CTv2ObjectMenuItems {
 public:
  // The item at index i has the command id kFirstCommand + i.
  static constexpr UINT kFirstCommand = 31678;
  static constexpr std::size_t kMaxItems = 1000;

  explicit _CTv2ObjectMenuItems(CTv2Components& components) : components_(components) {}

  // Makes `menu` the list of the commands. E_FAIL when there are none or events are off.
  HRESULT PrepareTv2Menu(ui::Menu& menu);
  // Both answer S_FALSE for what is not theirs, and otherwise as CTv2Components::RunOperation.
  HRESULT StartTv2MenuCommand(UINT id);
  HRESULT StartTv2MenuCommandAcc(const ui::Key& key);

 private:
  ui::Menu ReadItems();
  std::optional<LONG> FindShortcut(UINT code) const;

  CTv2Components& components_;
  // The tv2os_Id of each item of the latest menu.
  std::vector<LONG> operations_;
};
