#include "platform/path_text.h"

#include "platform/cp1252.h"

namespace PathText {

QString ToWidget(const std::string& path) { return QString::fromStdString(path); }

std::string FromWidget(const QString& text) { return text.toStdString(); }

std::string ToCp1252(const std::string& path) { return Cp1252::FromUtf8(path); }

std::string FromCp1252(const std::string& cp1252) { return Cp1252::ToUtf8(cp1252); }

}  // namespace PathText
