#pragma once

#include "module/api/accounts/pk_info.h"
#include "module/api/registries/link_parameters.h"
#include "module/host/object/flg_object.h"

// A request to link registries under an account: the registry of each level, and whether the generated
// accounts are to be settlement accounts.
class CCoPodlaczKontoParam
    : public com::Implements<IParamPodlaczaniaKontKarotekowych, IEdycjaParamKontKarotekowych>,
      public CDaneKartotekiPowiazanej,
      public CDaneRozrachunkowosciImpl {
 public:
  // Decides whether the registries can be linked. A refusal is a verdict and a message, with S_OK. With the
  // verdict OK a message is a question that the user should answer first. E_INVALIDARG without `chart`.
  static HRESULT SprawdzanieParametrow(const IPKInfo* chart, const IKartotekiInfo* registries,
                                       const IRozrachunkowosc* settlement, LONG year_id, LONG account_id,
                                       CString& message, tagPodlaczanieKartotek& verdict);

  // The data object through which Edytuj reads the chart. The request keeps it alive.
  void SetParentObj(CComFlgObject* owner) { owner_ = owner; }

  // IParamPodlaczaniaKontKarotekowych
  HRESULT SprawdzParametry(IFlgDataFactory* factory, LONG year_id, LONG account_id,
                           tagPodlaczanieKartotek* verdict) override;
  HRESULT SprawdzParametryEx(IFlgDataFactory* factory, LONG year_id, LONG account_id, CString* message,
                             tagPodlaczanieKartotek* verdict) override;
  HRESULT get_Rozrachunkowe(bool* settlement) override;
  HRESULT get_Poziomy(LONG* count) override;
  HRESULT KartotekaPowiazana(LONG level, LONG* registry_id) override;

  // IEdycjaParamKontKarotekowych
  HRESULT Edytuj(LONG year_id, LONG account_id, IFlgWnd* parent) override;
  HRESULT get_Parametry(com::Ptr<IParamPodlaczaniaKontKarotekowych>* request) override;

 private:
  com::Ptr<CComFlgObject> owner_;
};
