#pragma once

#include "module/api/accounts/pk_factory.h"
#include "platform/tessaran/interfaces/data_factory.h"
#include "platform/tessaran/interfaces/item.h"

// Validates an account that is saved without its dialog, and raises the refusal.
void ValidateUnattended(IFlgItem* account);

class CPKFactoryImpl_DataFactoryTyped final : public IPKFactory {
 public:
  explicit CPKFactoryImpl_DataFactoryTyped(IFlgDataFactory* factory) : factory_(factory) {}

  IUstawKontoInfoPtr PobierzKontoDoZmiany(LONG account_id) override;
  HRESULT ZapiszKonto(IUstawKontoInfo* account, bool unlock) override;
  IUstawKontoInfoPtr NoweKontoAnalityczne(LONG year_id, TextView parent_number) override;
  HRESULT UsunKonto(LONG account_id, bool own_transaction) override;
  HRESULT UsunKontoZAnalitykami(LONG account_id, bool own_transaction) override;

 private:
  HRESULT Delete(LONG account_id, bool own_transaction, bool with_registry_accounts);

  IFlgDataFactoryPtr factory_;
};
