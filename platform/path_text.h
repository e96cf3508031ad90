#pragma once

#include <QString>

#include <string>

// A file-system path has one form inside the programs: UTF-8 bytes in a std::string, the form the
// file system takes. It changes form only where it meets a widget (a QString) or where it becomes
// one of the cp1252 texts of the files, captions and messages, and comes back the same way, so an
// accented name ("Medição.hst") is the same name in the field, the caption, the file written and
// the file read back.
namespace PathText {

QString ToWidget(const std::string& path);
std::string FromWidget(const QString& text);

// A character that cp1252 cannot hold becomes '?' on the way in.
std::string ToCp1252(const std::string& path);
std::string FromCp1252(const std::string& cp1252);

// Whether every character of the path has a cp1252 byte: only such a path comes back whole from a
// cp1252 text (a monitoring file, a caption) and names the same file again.
bool FitsCp1252(const std::string& path);
// The path with each character cp1252 cannot hold, in its folders as in its name, replaced by
// `replacement`.
std::string FittedToCp1252(const std::string& path, char replacement);

}  // namespace PathText
