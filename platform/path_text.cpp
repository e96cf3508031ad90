#include "platform/path_text.h"

#include "platform/cp1252.h"

#include <QList>

namespace PathText {

QString ToWidget(const std::string& path) { return QString::fromStdString(path); }

std::string FromWidget(const QString& text) { return text.toStdString(); }

std::string ToCp1252(const std::string& path) { return Cp1252::FromUtf8(path); }

std::string FromCp1252(const std::string& cp1252) { return Cp1252::ToUtf8(cp1252); }

bool FitsCp1252(const std::string& path) { return Cp1252::Holds(ToWidget(path)); }

std::string FolderOutsideCp1252(const std::string& path) {
    // '/' is never a byte of a longer UTF-8 character: the bytes split where the characters do.
    const std::size_t nameStart = path.rfind('/');
    for (std::size_t start = 0; nameStart != std::string::npos && start < nameStart;) {
        const std::size_t end = path.find('/', start);
        if (!FitsCp1252(path.substr(start, end - start)))
            return path.substr(0, end);
        start = end + 1;
    }
    return {};
}

std::string FittedToCp1252(const std::string& path, char replacement) {
    QString fitted;
    for (const char32_t codePoint : ToWidget(path).toUcs4())
        fitted += Cp1252::Holds(codePoint) ? QString::fromUcs4(&codePoint, 1) : QString(QChar::fromLatin1(replacement));
    return FromWidget(fitted);
}

}  // namespace PathText
