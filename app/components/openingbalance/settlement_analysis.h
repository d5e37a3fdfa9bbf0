#pragma once

#include "module/api/openingbalance/settlement_analysis.h"
#include "platform/com/object.h"

namespace app {

// The settlement analyser of module/api/openingbalance/settlement_analysis.h, over fnKvo_RozrachunkiZapisow.
class SettlementAnalysis final : public com::Implements<IAnalizaRozrachunkow> {
 public:
  HRESULT Inicjuj(IFlgInstance* instance, LONG year_id) override;
  HRESULT AnalizujKonta(LONG reserved, TextView condition, com::Ptr<IUnknown>* analysis) override;
  HRESULT UwzgledniajBilansOtwarcia(LONG counts) override;

 private:
  // Raises E_UNEXPECTED before Inicjuj.
  _ConnectionPtr Connection() const;

  IFlgInstancePtr instance_;
  LONG year_id_ = kNoId;
  bool with_opening_balance_ = true;
};

}  // namespace app
