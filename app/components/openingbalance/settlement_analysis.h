#pragma once

#include "module/api/openingbalance/settlement_analysis.h"
#include "platform/com/object.h"

namespace app {

// The settlement analyser of module/api/openingbalance/settlement_analysis.h, over fnKvo_RozrachunkiZapisow.
class SettlementAnalysis final : public com::Implements<IAnalizaRozrachunkow> {
 public:
  HRESULT Inicjuj(IFlgInstance* instance, LONG year_id) override;
  HRESULT AnalizujKonta(LONG reserved, TextView condition, com::Ptr<IUnknown>* analysis) override;
  HRESULT PokazNieprawidlowePowiazania(LONG reserved) override;
  HRESULT PokazNieprawidlowePowiazaniaKonta(LONG account_id) override;
  HRESULT PokazPrzyczyny(LONG reserved) override;
  HRESULT PokazPrzyczynyKonta(LONG account_id) override;
  HRESULT UwzgledniajBilansOtwarcia(LONG counts) override;
  HRESULT AnalizujPrzyczyny(TextView condition, com::Ptr<IUnknown>* causes) override;

 private:
  // Raises E_UNEXPECTED before Inicjuj.
  _ConnectionPtr Connection() const;
  _RecordsetPtr Analysis(TextView condition) const;
  _RecordsetPtr WrongLinks(TextView condition) const;
  _RecordsetPtr Causes(TextView condition) const;
  // The condition of the last analysis, narrowed to one account unless `account_id` is 0. Raises
  // E_UNEXPECTED before an analysis.
  CString Analysed(LONG account_id) const;

  IFlgInstancePtr instance_;
  LONG year_id_ = kNoId;
  bool with_opening_balance_ = true;
  CString last_condition_;
};

}  // namespace app
