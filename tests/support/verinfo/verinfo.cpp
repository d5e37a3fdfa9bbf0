// A product-information library for the tests of product profiles.

#include <string_view>

extern "C" const char* GetErpProdIdsForObj(const char* prog_id) {
  const std::string_view name = prog_id;
  if (name == "Test.Order.1") return "\x05\xC8";
  return name == "Test.Everywhere.1" ? "" : nullptr;
}
