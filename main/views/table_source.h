#pragma once

#include "main/views/table_fill.h"

#include <string>

class CDevice;

// What a table reads of a chart window just opened on a recording, without the window: every
// channel with drawn samples shown, the recording's decimals, 20 slots (16 for the oldest
// generation) when a channel 11 to 19 holds samples, else 10 (8), and an unzoomed time axis over
// the drawn points. `recording` must outlive the source.
SheetSource OpenedChartSource(const CDevice& recording, const std::string& caption, bool oldest);
