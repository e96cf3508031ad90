/*
 * Wraps the platform Ui message boxes under one fixed caption, converting the program's cp1252
 * texts to QString first.
 */
#include "main/shell/forms/shell_ui.h"

#include "platform/cp1252.h"
#include "platform/regular_file.h"
#include "platform/ui.h"

#include <QString>


namespace {
const QString kCaption = QStringLiteral("Plotmira");
}

void ShowMessageText(const std::string& text) { ShowMessageText(Cp1252::ToQString(text)); }

void ShowMessageText(const QString& text) { Ui::Get().Information(kCaption, text); }

QString CannotReadFileText(const std::string& path) { return QString::fromStdString(CannotReadText(path)); }

bool AskYesNo(const std::string& text) {
    // Any answer other than Yes, including a box closed without choosing, counts as No.
    return Ui::Get().Ask(Ui::Icon::Question, kCaption, Cp1252::ToQString(text), Ui::Buttons::YesNo) == Ui::Answer::Yes;
}
