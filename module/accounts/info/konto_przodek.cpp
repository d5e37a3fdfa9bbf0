#include "module/api/accounts/konto_przodek.h"

SzukajPrzodkaPowiazanego CKontoPrzodekImpl::ZnajdzOjcaPowiazanego(LONG year_id, LONG account_id,
                                                                  LONG& ancestor_id) const {
  using enum SzukajPrzodkaPowiazanego;
  ancestor_id = account_id;
  for (CString number; chart_->ZnajdzNrKontaOjca(ancestor_id, number);) {
    const IKontoInfoPtr parent = chart_->DaneKonta(year_id, number);
    if (!parent) return kBrokenChain;
    if (!parent->Powiazane()) break;
    ancestor_id = parent->Id();
  }
  return ancestor_id == account_id ? kNone : kFound;
}
