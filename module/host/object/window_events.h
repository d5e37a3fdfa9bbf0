#pragma once

#include "module/api/scripting/component.h"

// The buttons, as scripts know them.
inline constexpr LONG kScriptButtonOk = 1;
inline constexpr LONG kScriptButtonCancel = 3;

// The script events that an object's main dialog fires. The script layer's events object derives from this.
class ObjectWindowEvents {
 public:
  virtual HRESULT PoZaladowaniuInterfejsu(LONG* action) = 0;
  virtual HRESULT PoPokazaniuInterfejsu(LONG* action) = 0;
  virtual HRESULT PoKliknieciuPrzycisku(LONG button, LONG* action) = 0;
  virtual HRESULT PoUkryciuInterfejsu(LONG* action) = 0;

 protected:
  ~ObjectWindowEvents() = default;
};
