#pragma once

#include <QPixmap>

#include <string>

// A picture file of the program (looked up where the program's read-only files are); a missing or
// unreadable file gives an empty picture.
QPixmap LoadProgramPicture(const std::string& fileName);
