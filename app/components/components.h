#pragma once

#include <vector>

#include "platform/com/activation/classes.h"

namespace app {

// Makes the classes that the host supplies creatable for as long as the answer lives.
std::vector<com::ClassRegistration> RegisterComponents();

}  // namespace app
