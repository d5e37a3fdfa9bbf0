#pragma once

#include "module/moduleui/service/flg_service.h"

// The service behind the window of the chart of accounts.
class CCoBorvalinSvc : public com::Extends<CComFlgService> {
 public:
  CCoBorvalinSvc();

  ui::Menu GetMenu() const override;
  ui::Menu GetToolTable() const override;

 protected:
  std::unique_ptr<CFlgServiceView> CreateView() override;
};
