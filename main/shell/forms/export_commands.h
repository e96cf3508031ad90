#pragma once

#include "main/history/text_export.h"

#include <string>

class TFormMain;

// The heading the last export from the File menu composed (column-title line, uncut, and rule).
extern ExportHeading g_ExportHeading;

// The File menu's text exports of the active chart window of a stored recording (whole, or the
// span its time axis shows) and the import, which is not built.
class ExportCommands {
public:
    explicit ExportCommands(TFormMain& main) : main_(main) {}

    void ItemExportClick();
    void ItemExpSelClick();
    void ItemImportClick();

private:
    // Asks for the file and exports; `range` for the visible span.
    void Export(bool range);
    // Whether the file's header may hold the name: it holds the name as chosen, or the user agreed to
    // the name it will hold.
    bool ExportedNameAgreed(const std::string& path) const;

    TFormMain& main_;
};
