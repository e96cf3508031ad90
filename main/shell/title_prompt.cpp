/*
 * Asks for a chart title through the Ui text prompt, offering the last accepted title.
 */
#include "main/shell/title_prompt.h"

#include "main/frame/language.h"
#include "platform/cp1252.h"
#include "platform/ui.h"

namespace {
constexpr std::size_t TitleLength = 16;
}

std::optional<std::string> UiTitlePrompt::AskTitle(const std::string& prompt) {
    const std::string caption = Translated(219, Cp1252::FromUtf8("Título do Gráfico"));
    const auto answer =
        Ui::Get().InputText(Cp1252::ToQString(caption), Cp1252::ToQString(prompt), Cp1252::ToQString(last_));
    if (!answer)
        return std::nullopt;
    // A cancel leaves last_ unchanged. A kept answer is cut to 16 characters.
    last_ = Cp1252::FromQString(*answer).substr(0, TitleLength);
    return last_;
}
