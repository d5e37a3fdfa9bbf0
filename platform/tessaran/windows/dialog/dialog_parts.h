#pragma once

#include "platform/base/types.h"

// The ids of the controls that CFlgDialog adds to a template.
inline constexpr UINT kDialogNotice = 0xE901;
inline constexpr UINT kDialogErrorPane = 0xE902;
inline constexpr UINT kDialogScriptButton = 0xE903;
