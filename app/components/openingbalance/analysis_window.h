#pragma once

#include "platform/ado/ado.h"
#include "platform/tessaran/interfaces/instance.h"

namespace app {

enum class AnalysedDocuments { kWrongLinks, kCauses };

// Shows the settlement analyser's rows in a modal window over the active one, until the user closes it.
void ShowAnalysedDocuments(IFlgInstance* instance, AnalysedDocuments kind, _Recordset* rows);

}  // namespace app
