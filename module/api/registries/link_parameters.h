#pragma once

#include "platform/com/unknown.h"

struct IFlgDataFactory;
struct IFlgWnd;

// Whether registries can be linked under an account as asked.
enum class tagPodlaczanieKartotek : LONG {
  OK,
  Brak,  // no registry was chosen
  ZaDuzoKartotek,
  NieprawidlowaDlugoscKont,
  BrakKontaRodzica,
  Rodzic_Powiazany,
  Rodzic_Walutowy,
  NierozrachunkowyRodzic,
  BrakKartotekiRozrach,
  WieleKarotekWalutowych,
  NieznanyBlad,
};

// A request to link registries. A null out-argument is E_INVALIDARG.
struct IParamPodlaczaniaKontKarotekowych : com::Interface<"{131BA878-A548-4A45-BC14-700CF5BD7D69}"> {
  // A refusal is a verdict, not a failure.
  virtual HRESULT SprawdzParametry(IFlgDataFactory* factory, LONG year_id, LONG account_id,
                                   tagPodlaczanieKartotek* verdict) = 0;
  // `message` explains a refusal; with the verdict OK it is a question for the user, if there is one.
  virtual HRESULT SprawdzParametryEx(IFlgDataFactory* factory, LONG year_id, LONG account_id,
                                     CString* message, tagPodlaczanieKartotek* verdict) = 0;
  virtual HRESULT get_Rozrachunkowe(bool* settlement) = 0;
  virtual HRESULT get_Poziomy(LONG* count) = 0;
  // Levels count from 0. E_INVALIDARG for one without a registry.
  virtual HRESULT KartotekaPowiazana(LONG level, LONG* registry_id) = 0;
};

struct IEdycjaParamKontKarotekowych : com::Interface<"{A54D80D4-37C8-4449-B9A3-611399F39CFF}"> {
  // Lets the user choose the registries; kErrDialogCancelled when he backs out. `parent` may be null.
  virtual HRESULT Edytuj(LONG year_id, LONG account_id, IFlgWnd* parent) = 0;
  virtual HRESULT get_Parametry(com::Ptr<IParamPodlaczaniaKontKarotekowych>* request) = 0;
};
