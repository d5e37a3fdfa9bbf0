#pragma once

#include "module/api/kartoteki_wlasne_svc.h"
#include "module/moduleui/service/flg_service.h"

// The service of the registries' list window.
class CCoKartotekiWlasneSvc : public com::Extends<CComFlgService, IKartotekiWlasneSvc> {
 public:
  CCoKartotekiWlasneSvc();

  ui::Menu GetMenu() const override;
  ui::Menu GetToolTable() const override;
  std::span<const NamedCommand> GetNamedCommands() const override;

 protected:
  std::unique_ptr<CFlgServiceView> CreateView() override;
};
