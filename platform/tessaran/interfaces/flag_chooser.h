#pragma once

#include "platform/tessaran/interfaces/instance.h"

// The host's dialog in which the user picks a flag. A change notice of this class says that the flags
// themselves were added to, renamed or deleted.
inline constexpr CLSID CLSID_FlagChooser = "{14039D8A-6F62-443D-810F-D5D8C573DFCC}";

struct IFlgFlagChooser : com::Interface<"{C29B1EB4-A15E-4D21-AA25-2339F937F10E}"> {
  // `flags` has the group's flg_Id, flg_Numer and flg_Text, in the order to show. The flag (kNoId for none)
  // and the comment come in as they are and go out as chosen; the comment counts only for a single object.
  // S_FALSE when the user gave up.
  virtual HRESULT Choose(IFlgInstance* instance, _Recordset* flags, LONG group, bool single_object,
                         LONG* flag_id, CString* comment) = 0;
};
