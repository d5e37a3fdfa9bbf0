#pragma once

#include "platform/com/object.h"
#include "platform/tessaran/interfaces/flag_chooser.h"

namespace app {

// Asks for a flag and, for a single object, its comment.
class FlagChooser : public com::Implements<IFlgFlagChooser> {
 public:
  // The controls of its dialog.
  static constexpr UINT kFlags = 100;
  static constexpr UINT kComment = 101;

  HRESULT Choose(IFlgInstance* instance, _Recordset* flags, LONG group, bool single_object, LONG* flag_id,
                 CString* comment) override;
};

}  // namespace app
