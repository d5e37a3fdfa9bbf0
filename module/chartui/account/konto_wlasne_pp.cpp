#include "module/chartui/account/konto_wlasne_pp.h"

#include "module/accounts/konto/konto.h"
#include "module/resources/konto_dialog.h"

namespace {

com::Ptr<IFlgPolaWlasne> OwnFieldsOf(CCoKonto& account) {
  return com::Query<IFlgPolaWlasne>(static_cast<IFlgItem*>(&account));
}

}  // namespace

CKonto_WlasnePP::CKonto_WlasnePP(CCoKonto& account)
    : CFlgObjectPropertyPage(&account, kPageKontoWlasne), fields_(OwnFieldsOf(account)) {}

bool CKonto_WlasnePP::HasOwnFields(CCoKonto& account) {
  const com::Ptr<IFlgPolaWlasne> own_fields = OwnFieldsOf(account);
  OpisPolaWlasnego first;
  return own_fields && own_fields->GetFieldInfo(0, &first) == S_OK;
}

ui::DialogTemplate CKonto_WlasnePP::Template() const {
  return {.caption = L"Własne",
          .body = ui::Column({ui::Label(L"&Pola własne:").For(kControlKontoPolaWlasne),
                              ui::Slot(kControlKontoPolaWlasne).Grow().Height(8)})};
}

void CKonto_WlasnePP::OnLoadData(CFlgDataExchange& dx) {
  CFlgObjectPropertyPage::OnLoadData(dx);
  fields_.SetEditable(!IsReadOnly());
  fields_.Inicjuj(*this, kControlKontoPolaWlasne);
}
