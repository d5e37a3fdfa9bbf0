#pragma once

#include "platform/com/variant.h"

// A "Force" parameter that is not Null asks for the element to get an analytic number.
enum tagKPDodajParamType : LONG {
  kpdptKhTyp,
  kpdptKhGrupa,
  kpdptKhPanstwo,
  kpdptKhForceNrAnalitykiD,
  kpdptKhForceNrAnalitykiO,
  kpdptKhNrAnalitykiD,
  kpdptKhNrAnalitykiO,
  kpdptPrGrupa,
  kpdptPrNrAnalityki,
  kpdptPrForceNrAnalityki,
  kpdptInTyp,
  kpdptInNrAnalityki,
  kpdptInForceNrAnalityki,
  kpdptStTyp,
  kpdptStKST,
  kpdptStWNiP,
  kpdptStNrAnalityki,
  kpdptStForceNrAnalityki,
  kpdptWspNrAnalityki,
  kpdptWspForceNrAnalityki,
  kpdptRbNrAnalityki,
  kpdptRbForceNrAnalityki,
  kpdptKasNrAnalityki,
  kpdptKasForceNrAnalityki,
  kpdptMagNrAnalityki,
  kpdptMagForceNrAnalityki,
  kpdptMpkNrAnalityki,
  kpdptMpkForceNrAnalityki,
  kpdptGrTwNrAnalityki,
  kpdptGrTwForceNrAnalityki,
  kpdptCOUNT,
};

// What a new element of a registry starts with; it is passed to IFlgItem::New. Every value is Null at first.
struct IKPDodajParam : com::Interface<"{57ADDC09-17D0-47F8-898B-78EDAE3650C7}"> {
  virtual HRESULT get_Param(tagKPDodajParamType parameter, Variant* value) = 0;
  virtual HRESULT put_Param(tagKPDodajParamType parameter, const Variant& value) = 0;
};
