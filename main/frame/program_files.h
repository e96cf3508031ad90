#pragma once

#include <optional>
#include <string>

// A file the main program only reads ("Language.trl", the help file): its path, or an empty text
// when it is installed nowhere.
std::string FindProgramFile(const std::string& fileName);

// A chosen program that a settings file, kept in cp1252, could not give back as it was chosen
// ("Программа/Vironde" would read back as "?????????/Vironde"): it is used while the program runs,
// and this message, in UTF-8 and naming the path as chosen, says it is not remembered. Nothing for a
// path the settings keep.
std::optional<std::string> UnrememberedProgramText(const std::string& path);

// The whole number of a text as the program's conversions read one; anything else raises an error
// that names the text.
int WholeNumber(const std::string& text);
