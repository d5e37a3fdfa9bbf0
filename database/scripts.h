#pragma once

#include <string_view>
#include <vector>

namespace database {

// One of the T-SQL files of this folder, in UTF-8.
struct Script {
  std::string_view path;
  std::string_view text;
};

// The scripts that make a company, in the order in which they run. The build generates this function.
std::vector<Script> Scripts();

// The batch of the worked example in docs/userobjects.md, in UTF-8: a definition with positions, attached to
// accounts.
std::string_view UserObjectsExample();

}  // namespace database
