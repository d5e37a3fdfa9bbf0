#pragma once

#include "platform/com/hresult.h"

// The action of a script event. The caller presets kScriptGoOn and the scripts may change it.
inline constexpr LONG kScriptGoOn = 1;
// The caller refuses the step.
inline constexpr LONG kScriptCancel = 2;
// The remaining scripts are not called, and the caller goes on.
inline constexpr LONG kScriptStop = 3;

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
