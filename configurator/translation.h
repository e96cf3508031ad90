#pragma once

#include "configurator/string_table.h"
#include "platform/language_list.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vironde {

// The configurator's translation file VIRQ.TRL: line n replaces the captions and string-table
// entries the tables below give. Lines 231-233 and 272-281 belong to the progress, programme,
// login and password dialogs, which read them themselves; lines 56, 70 and 85 are used by nothing.
// A line the file lacks leaves the built-in text; an empty line empties its text.
constexpr const char* TranslationFileName = "VIRQ.TRL";
constexpr int TranslationLineCount = 306;

// A caption of the main window a line replaces: the control's own caption (Item -1) or the text of
// item Item of a radio group. "Application" is the application title, "FormMain" the window caption.
struct CaptionLine {
    const char* Control;
    int Item;
    int Line;
};
// In the order they are applied.
const std::vector<CaptionLine>& CaptionLines();

// Captions copied from other controls once the lines are applied: {to, from}.
struct CaptionCopy {
    const char* To;
    const char* From;
};
const std::vector<CaptionCopy>& CaptionCopies();

struct EntryLine {
    int Entry;
    int Line;
};
// Entries 184-191, 193, 204 and 205 (settings names and the password-off switch) are never replaced.
const std::vector<EntryLine>& EntryLines();

// VIRQ.TRL from the per-user folder, else beside the program; nothing when neither has one.
std::optional<LanguageList> LoadConfiguratorTranslation();

// The translated line when the file has it, else the built-in text.
std::string TranslatedLine(const LanguageList& lines, int line, const std::string& builtin);

void TranslateEntries(StringTable& table, const LanguageList& lines);

// Calls setCaption(control, item, text) for every caption line the file has.
using CaptionSetter = std::function<void(const std::string& control, int item, const std::string& text)>;
void TranslateCaptions(const LanguageList& lines, const CaptionSetter& setCaption);

}  // namespace vironde
