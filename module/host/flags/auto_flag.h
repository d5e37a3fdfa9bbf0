#pragma once

#include "module/host/flags/flag_procedures.h"
#include "platform/tessaran/interfaces/data.h"
#include "platform/tessaran/interfaces/instance.h"

// What the flag code needs to know about a data object.
class CObiektZObslugaAutoFlag {
 public:
  virtual bool CzyObslugaFlag() = 0;
  // kNoId when the object's type has no flags.
  virtual LONG PodajGrupeFlag() = 0;
  virtual LONG PodajIdUzytkownika() = 0;
  virtual ObjectState PodajStan() = 0;
  virtual LONG PodajTypObiektuFlag() = 0;
  virtual LONG GetObjectId() = 0;
  // What a save sets or appends to; empty and kNoId when there is nothing.
  virtual CString PodajKomentarzAutomatyczny() = 0;
  virtual LONG PodajIdFlagiAutomatycznej() = 0;
  virtual _ConnectionPtr PodajPolaczenie() = 0;

  FlagTarget AsFlagTarget() {
    return {PodajPolaczenie(), PodajGrupeFlag(), GetObjectId(), PodajIdUzytkownika()};
  }

  // The step of a save that follows the object's rows. A new object gets its group's default flag or the
  // automatic one; an edited object gets the automatic comment appended.
  HRESULT ZapiszFlageAutomatycznie();

 protected:
  ~CObiektZObslugaAutoFlag() = default;
};
