#pragma once

// The information memo of a table window: the description of the recording a chart window shows.

#include "main/views/table_texts.h"
#include "platform/delphi_time.h"

#include <functional>
#include <string>
#include <vector>

class CDevice;

// The name of an input-type code of a model (its plug-in's DV_GetInputType); empty when unknown.
using InputTypeNamer = std::function<std::string(const std::string& model, int code)>;
// The plug-in's name of the code (CallDvGetInputType).
std::string PluginInputTypeName(const std::string& model, int code);

// The memo's lines, UTF-8, for a recording shown in the chart window of the whole caption `caption`
// (UTF-8), whose series visibility per channel is `shown`; the recording's and the texts' cp1252
// converted. The table of the oldest generation (`oldest`) always writes the serial
// number and the full channel table; the other writes them only for a recording with a serial
// number and otherwise a short channel table. Every channel of the recording gets its line.
std::vector<std::string> InfoLines(const CDevice& recording, const std::string& caption, const std::vector<bool>& shown,
                                   const TableTexts& texts, bool oldest, const InputTypeNamer& inputTypeName);
