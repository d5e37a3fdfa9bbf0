#pragma once

#include "module/scripting/service/service_impl.h"

// The service behind the window of the chart of accounts.
class CCoBorvalinSvc : public com::Extends<_Tv2ServiceImpl> {
 public:
  CCoBorvalinSvc();

  ui::Menu GetMenu() const override;
  ui::Menu GetToolTable() const override;
  std::span<const NamedCommand> GetNamedCommands() const override;

 protected:
  std::unique_ptr<CFlgServiceView> CreateView() override;
};
