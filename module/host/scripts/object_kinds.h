#pragma once

#include "platform/base/types.h"

// The kind (tv2ks_Obiekt) that all user-defined objects share; their definition tells them apart.
inline constexpr LONG kScriptKindUserObject = 28;

// The kind under which user components are bound to the objects of a QX type; 0 for none.
LONG SylvekObiektFromQXO(LONG qx_type);
