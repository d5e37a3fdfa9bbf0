#pragma once

#include "module/api/registries/kartoteki_wlasne_svc.h"
#include "module/scripting/service/service_impl.h"

// The service of the registries' list window.
class CCoKartotekiWlasneSvc : public com::Extends<_Tv2ServiceImpl, IKartotekiWlasneSvc> {
 public:
  CCoKartotekiWlasneSvc();

  ui::Menu GetMenu() const override;
  ui::Menu GetToolTable() const override;
  std::span<const NamedCommand> GetNamedCommands() const override;

 protected:
  std::unique_ptr<CFlgServiceView> CreateView() override;
};
