/*
 * Converts paths between their UTF-8 form, QString and cp1252 bytes through Qt and the Cp1252
 * helpers.
 */
#include "platform/path_text.h"

#include "platform/cp1252.h"

#include <QList>

namespace PathText {

QString ToWidget(const std::string& path) { return QString::fromStdString(path); }

std::string FromWidget(const QString& text) { return text.toStdString(); }

std::string ToCp1252(const std::string& path) { return Cp1252::FromUtf8(path); }

std::string FromCp1252(const std::string& cp1252) { return Cp1252::ToUtf8(cp1252); }

bool FitsCp1252(const std::string& path) { return Cp1252::Holds(ToWidget(path)); }

std::string FittedToCp1252(const std::string& path, char replacement) {
    QString fitted;
    // toUcs4 yields whole code points, so a character outside the BMP becomes one replacement, not
    // two.
    for (const char32_t codePoint : ToWidget(path).toUcs4())
        fitted += Cp1252::Holds(codePoint) ? QString::fromUcs4(&codePoint, 1) : QString(QChar::fromLatin1(replacement));
    return FromWidget(fitted);
}

}  // namespace PathText
