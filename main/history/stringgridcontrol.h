#pragma once

#include "main/history/vireonsulm_abi.h"

#include <string>
#include <vector>

// Index of the record whose time (to the millisecond) and extra count equal those of the time
// text `text`, or -1. The list is in ascending order of (time, extra count).
int FindSampleByTimeText(const std::vector<const VsSampleRecord*>& records, const std::string& text);
