#pragma once

#include <vector>

// One text of a form that the translation replaces: the control's name, which of its texts, and the
// line of the translation file. Every form keeps one such table; one routine applies them all.
enum class TextRole { Caption, Hint };

struct CaptionLine {
    const char* object;
    TextRole role;
    int line;
};

// The main window's table (menu captions and toolbar hints).
const std::vector<CaptionLine>& MainWindowCaptionLines();
