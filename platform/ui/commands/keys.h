#pragma once

#include <vector>

#include "platform/base/types.h"

class CCmdTarget;

// Virtual-key codes, as shortcuts are stored in the database. A letter or a digit is its own upper-case
// character: 'N', '1'.
inline constexpr UINT VK_BACK = 8;
inline constexpr UINT VK_TAB = 9;
inline constexpr UINT VK_RETURN = 13;
inline constexpr UINT VK_SHIFT = 16;
inline constexpr UINT VK_CONTROL = 17;
inline constexpr UINT VK_MENU = 18;
inline constexpr UINT VK_ESCAPE = 27;
inline constexpr UINT VK_SPACE = 32;
inline constexpr UINT VK_PRIOR = 33;
inline constexpr UINT VK_NEXT = 34;
inline constexpr UINT VK_END = 35;
inline constexpr UINT VK_HOME = 36;
inline constexpr UINT VK_LEFT = 37;
inline constexpr UINT VK_UP = 38;
inline constexpr UINT VK_RIGHT = 39;
inline constexpr UINT VK_DOWN = 40;
inline constexpr UINT VK_INSERT = 45;
inline constexpr UINT VK_DELETE = 46;
inline constexpr UINT VK_APPS = 93;
inline constexpr UINT VK_F1 = 112;
inline constexpr UINT VK_F2 = 113;
inline constexpr UINT VK_F3 = 114;
inline constexpr UINT VK_F4 = 115;
inline constexpr UINT VK_F5 = 116;
inline constexpr UINT VK_F6 = 117;
inline constexpr UINT VK_F7 = 118;
inline constexpr UINT VK_F8 = 119;
inline constexpr UINT VK_F9 = 120;
inline constexpr UINT VK_F10 = 121;
inline constexpr UINT VK_F11 = 122;
inline constexpr UINT VK_F12 = 123;

namespace ui {

// A key press: {VK_F3}, {.code = 'N', .ctrl = true}.
struct Key {
  UINT code = 0;
  bool ctrl = false;
  bool shift = false;
  bool alt = false;

  bool operator==(const Key&) const = default;
};

struct Accelerator {
  Key key;
  UINT command = 0;
};

using Accelerators = std::vector<Accelerator>;

// Sends `target` the command of the first entry for `key`. Answers whether there is such an entry: the key
// of a disabled command is used up too.
bool TranslateAccelerator(const Accelerators& table, const Key& key, CCmdTarget& target);

}  // namespace ui
