#pragma once

#include <string>
#include <vector>

namespace vironde {

// The port number of a port name: the decimal number after its first three characters (COM7 gives
// 7). Throws FieldConversionError when none follows.
int PortNumberOf(const std::string& name);

// The list position of a port number in a list of names: the first entry whose number it is; 1 (the
// second entry) when none is.
int PortListIndex(const std::vector<std::string>& names, int number);

}  // namespace vironde
