#include "module/host/object/services/product_profile.h"

#include <dlfcn.h>

#include <memory>
#include <string_view>

#include "module/host/sql/ado_komenda.h"
#include "platform/base/encoding.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/sql.h"

namespace {

// Answers one byte for each product of the class: none for a class of all products, null for an unknown one.
using ProductsOfClass = const char* (*)(const char* prog_id);

// A profile with this product covers every class.
constexpr LONG kAnyProduct = 18;

bool UserHasProduct(IUnknown* host, std::string_view products) {
  std::vector<LONG> ids;
  for (const unsigned char product : products) ids.push_back(product);
  ids.push_back(kAnyProduct);

  CAdoKomenda command(SelectConnection(host));
  command.DodajParametr(CurrentUserId(host));
  const Variant found = command.Wykonaj(
      SqlText(L"SELECT ? = CASE WHEN EXISTS(SELECT * FROM pd_ProduktProfil WHERE pf_IdUzytkownika = ? "
              L"AND pf_IdObiektu IN (%ls)) THEN 1 ELSE NULL END",
              SqlIdList(ids)));
  return !found.IsNull();
}

}  // namespace

std::optional<bool> IsInProductProfile(IUnknown* host, TextView prog_id) {
  const std::unique_ptr<void, int (*)(void*)> library(dlopen("libverinfo.so", RTLD_NOW), dlclose);
  if (!library) return std::nullopt;
  const auto products_of = reinterpret_cast<ProductsOfClass>(dlsym(library.get(), "GetErpProdIdsForObj"));
  if (!products_of) return std::nullopt;

  try {
    const char* products = products_of(base::ToUtf8(prog_id).c_str());
    return products && (*products == '\0' || UserHasProduct(host, products));
  } catch (const _com_error&) {
    return false;
  }
}
