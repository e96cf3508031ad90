#include "main/shell/forms/shell_ui.h"

#include "main/frame/program_files.h"
#include "platform/cp1252.h"
#include "platform/regular_file.h"
#include "platform/ui.h"

#include <QString>


namespace {
const QString kCaption = QStringLiteral("Plotmira");
}

void ShowMessageText(const std::string& text) { Ui::Get().Information(kCaption, Cp1252::ToQString(text)); }

std::string CannotReadFileText(const std::string& path) { return TextOfPath(CannotReadText(path)); }

bool AskYesNo(const std::string& text) {
    return Ui::Get().Ask(Ui::Icon::Question, kCaption, Cp1252::ToQString(text), Ui::Buttons::YesNo) == Ui::Answer::Yes;
}
