#pragma once

#include "main/views/report_inputs.h"

#include <functional>
#include <optional>
#include <string>

// The data report's settings in "Plotmira.ini" and the assembly of what it prints from the texts the
// user typed, the chart window it describes and the rows of that window's sheet. Texts are cp1252,
// save the description (UTF-8) and where a text says otherwise.

// "Plotmira.ini" in the program's per-user folder, its section, and "PictureTemp.bmp" beside it.
std::string ReportIniPath();
std::string ReportPicturePath();
extern const char* const ReportIniSection;  // "Relatorio"
// The title the dialog offers when the settings hold none.
extern const char* const ReportDefaultTitle;  // "Plotmira DataReport"

// The texts the report dialog shows, as typed by the user.
struct ReportTypedTexts {
    std::string Author;        // "Responsavel"
    std::string Organisation;  // "Empresa"
    std::string Title;         // "Titulo"
    std::string Description;   // UTF-8, whole: only printed, never kept in the settings
    std::string LogoPath;      // "ArquivoLogo", a file-system path (the file keeps it in cp1252)
};

// The [Relatorio] entries of a settings file; nothing when the file has no such section. Throws
// when the file cannot be read.
std::optional<ReportTypedTexts> ReadReportSettings(const std::string& iniPath);

// What the assembly needs of its caller.
struct ReportAssemblyHooks {
    // The translated line of that number, or null for the built-in text; unset: no translation.
    std::function<const std::string*(int)> Line;
    // Whether the renderer can load a picture file.
    std::function<bool(const std::string&)> Loadable;
    // A message to the user ("Map picture is not supported.").
    std::function<void(const std::string&)> Notice;
};

// What choosing a logo tells when the settings file cannot keep its path (cp1252 cannot hold it):
// UTF-8, the path whole. The logo is used for the reports the dialog makes; the one remembered stays.
std::string UnrememberedLogoText(const std::string& path);

// What "Gerar Relatório" tells when the chart window of `caption`, the one the table describes,
// is closed: UTF-8, the caption whole as the window showed it.
std::string ClosedSourceText(const std::string& caption);

// The report of `window`: the typed texts as typed, the chart picture written now to `picturePath`
// from that window (a notice, and no picture, when it cannot be written or loaded), the window's
// interval and acquisition times, and the heads and rows of `sheet`, the sheet filled from that
// window (none: an empty table).
ReportData AssembleReport(const ReportTypedTexts& typed, ReportSourceWindow& window,
                          const std::optional<ReportSheet>& sheet, const std::string& picturePath,
                          const ReportAssemblyHooks& hooks);
