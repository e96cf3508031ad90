#pragma once

#include "main/views/table_fill.h"
#include "main/views/table_rows.h"
#include "main/views/workbook.h"

// The table window's fill of one chart source into sheet 1 of `book`, its date filter confirmed as
// preset (the whole range in whole seconds) and the desktop's decimal separator; returns the sheet's
// rows. The fill's messages go to stderr.
SheetRows FillPresetTable(Workbook& book, const SheetSource& source, bool oldest);
