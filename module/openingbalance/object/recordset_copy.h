#pragma once

#include "platform/ado/ado.h"

// Private, disconnected copies of query results.

// Makes `target`, whether or not it holds a recordset, an empty fabricated one with the columns of `source`.
void Recordset_KopiujStrukture(_Recordset* source, _RecordsetPtr& target);
// Replaces the rows of `target` by those of `source`, column by column in order. `source` is walked from its
// first row and left at its end.
void Recordset_KopiujWiersze(_Recordset* source, _Recordset* target);
