#pragma once

#include "main/shell/merge_join_commands.h"

#include <string>

// The chart-title question of the merge and join commands through the Ui service's text prompt:
// caption "Título do Gráfico" (line 219 of the translation), the previous title offered again, at
// most 16 characters kept.
class UiTitlePrompt : public TitlePrompt {
public:
    std::optional<std::string> AskTitle(const std::string& prompt) override;

private:
    std::string last_;
};
