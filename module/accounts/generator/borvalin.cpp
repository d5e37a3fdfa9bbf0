// The generator's methods that give their errors as one text.

#include "module/accounts/generator/borvalin.h"

#include "module/accounts/generator/lista_bledow.h"
#include "platform/base/text.h"

namespace {

CString TekstBledowGenerowania(IBledyGenerowaniaRokuObrotowego& errors) {
  const std::vector<CString> entries = ErrorEntries(errors);
  return entries.empty() ? L"" : L"Nie podłączono kartotek:\n" + base::Join(entries, L"\n") + L'.';
}

template <class Generate>
HRESULT WithReport(CString* report, Generate generate) {
  if (!report) return E_INVALIDARG;
  return com::Guarded([&] {
    const auto errors = com::Make<CCoListaBledowImpl>();
    com::Check(generate(errors.get()));
    *report = TekstBledowGenerowania(*errors);
  });
}

}  // namespace

HRESULT CCoBorvalin::GenerujWzorcowy(IUnknown* host, LONG year_id, PKGrupa groups, CString* report) {
  return WithReport(report, [&](auto* errors) { return GenerujWzorcowyEx(host, year_id, groups, errors); });
}

HRESULT CCoBorvalin::GenerujNaPodstawie(IUnknown* host, _Connection* source, LONG source_year_id,
                                        LONG target_year_id, bool link_registries, bool keep_settlements,
                                        CString* report) {
  return WithReport(report, [&](auto* errors) {
    return GenerujNaPodstawieEx(host, source, source_year_id, target_year_id, link_registries,
                                keep_settlements, errors);
  });
}
