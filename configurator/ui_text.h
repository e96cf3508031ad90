#pragma once

#include "configurator/string_table.h"
#include "platform/cp1252.h"

#include <QString>

namespace vironde {

// An entry of the string table as the Ui service's boxes take it.
inline QString UiText(const StringTable& texts, int entry) { return Cp1252::ToQString(texts.Entry(entry)); }

}  // namespace vironde
