#pragma once

#include "module/host/userfields/fo_field.h"

// How the rows of a grid of positions and the objects of its positions carry each other's values. A grid's
// window and scripts build on these. They raise their failures.

// Copies each column of the current row of `from` into the column of the same name of `to`.
void CopyPositionRecord(_Recordset* from, _Recordset* to);

// The row of a position's object: part 0 of its IFlgDataSet.
_RecordsetPtr PositionRow(IFoObject* position);

// A position made by IFoPositions::NewPosition becomes the grid's: `positions` takes it over, and a new row
// of `rows`, the current one afterwards, gets its values.
void StoreNewPosition(IFoPositions* positions, _Recordset* rows, IFoObject* position);
