#include "module/host/object/services/print_template.h"

#include "platform/com/activation/classes.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/sql.h"
#include "platform/tessaran/system_info.h"

namespace {

std::optional<LONG> AskComponent(LONG kind) {
  com::Ptr<IUnknown> component;
  const HRESULT created = com::Guarded([&] { component = com::Create<IUnknown>(CLSID_PrintTemplates); });
  // Printing is installed apart from the host.
  if (created == REGDB_E_CLASSNOTREG) return std::nullopt;
  com::Check(created);

  LONG template_id = 0;
  if (FAILED(com::Query<IFlgPrintTemplates>(component)->GetDefaultTemplate(kind, &template_id)))
    return std::nullopt;
  return template_id;
}

}  // namespace

std::optional<LONG> GetDefaultPrintTemplate(IFlgDataFactory* factory, LONG kind) {
  if (kind < 1) return std::nullopt;
  const bool full_host = com::Query<IFlgInstanceExt>(factory);
  if (const auto template_id = full_host ? AskComponent(kind) : std::nullopt) return template_id;

  const Variant template_id = SelectValue(
      SelectConnection(factory),
      L"SELECT wzd_WzorzecId FROM wy_WzDomyslny%ls WHERE wzd_Typ = %ld AND (wzd_NazwaKomputera = '%s' OR "
      L"wzd_NazwaKomputera = '') ORDER BY wzd_NazwaKomputera DESC",
      full_host ? L" INNER JOIN vwp_wy_Wzorzec ON wzd_WzorzecId = wzw_Id" : L"", kind,
      SqlOkString(DrvGetComputerName()));
  if (template_id.IsNull()) return std::nullopt;
  return template_id.ToLong();
}
