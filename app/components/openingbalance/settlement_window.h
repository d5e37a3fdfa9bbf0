#pragma once

#include "app/components/openingbalance/settlement_documents.h"

namespace app {

// The window over the documents of one account and side that the balance's documents component keeps:
// their numbers, dates, due dates and values. Editable, it adds documents of the side's own kind (a
// receivable on the debit, a liability on the credit), changes those that may be changed and takes
// documents out of the balance. The first document added there is offered `offered` as its value. Answers
// whether anything was changed.
bool RunRozrachunkiKontaDlg(RozrachunkiBO& documents, TextView account, LONG side, bool editable,
                            std::optional<base::Money> offered = std::nullopt);

}  // namespace app
