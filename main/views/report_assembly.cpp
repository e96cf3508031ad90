/*
 * Reads the report settings from the per-user ini file and assembles the ReportData that the
 * layout prints. AssembleReport copies the typed texts and takes headings and labels from
 * translated lines through the caller's hooks. It writes the chart picture and checks that it
 * loads, then formats the window's interval and acquisition times and copies the sheet's heads and
 * rows. The preparation time is stamped last.
 */
#include "main/views/report_assembly.h"

#include "platform/app_paths.h"
#include "platform/ini_file.h"
#include "platform/path_text.h"

const char* const ReportIniSection = "Relatorio";
const char* const ReportDefaultTitle = "Plotmira DataReport";

namespace {
// Message 8 of the table window: the unit after the interval, never translated here.
const char* const kSeconds = "seg";
}  // namespace

std::string ReportIniPath() { return AppPaths::WritableFile(AppProgram::Plotmira, "Plotmira.ini"); }
std::string ReportPicturePath() { return AppPaths::WritableFile(AppProgram::Plotmira, "PictureTemp.bmp"); }

std::optional<ReportTypedTexts> ReadReportSettings(const std::string& iniPath) {
    const IniFile ini(iniPath, IniFile::Mode::Buffered);
    // A missing section yields no settings at all, so the caller can tell it apart from a section
    // whose entries are empty.
    if (!ini.SectionExists(ReportIniSection))
        return std::nullopt;
    ReportTypedTexts texts;
    // Only the logo path is converted from cp1252 into a file-system path; the other entries stay
    // cp1252.
    texts.LogoPath = PathText::FromCp1252(ini.ReadString(ReportIniSection, "ArquivoLogo", ""));
    texts.Author = ini.ReadString(ReportIniSection, "Responsavel", "");
    texts.Title = ini.ReadString(ReportIniSection, "Titulo", "");
    texts.Organisation = ini.ReadString(ReportIniSection, "Empresa", "");
    return texts;
}

std::string UnrememberedLogoText(const std::string& path) {
    // The message is written as UTF-8 escapes. Wherever a literal is split, the next letter is a
    // hex digit that would otherwise be read as part of the escape.
    return "O logotipo \"" + path +
           "\" \xC3\xA9 usado nos relat\xC3\xB3rios desta janela, mas n\xC3\xA3o ser\xC3\xA1 lembrado: as "
           "configura\xC3\xA7\xC3\xB5" "es n\xC3\xA3o podem guardar o seu nome.";
}

std::string ClosedSourceText(const std::string& caption) {
    return "A janela do gr\xC3\xA1" "fico \"" + caption + "\" est\xC3\xA1 fechada.";
}

ReportData AssembleReport(const ReportTypedTexts& typed, ReportSourceWindow& window,
                          const std::optional<ReportSheet>& sheet, const std::string& picturePath,
                          const ReportAssemblyHooks& hooks) {
    ReportData data;
    data.Description = typed.Description;
    data.Organisation = typed.Organisation;
    data.Title = typed.Title;
    data.Author = typed.Author;
    // An untranslated line leaves the field at its ReportData default; a translated one is stored
    // with a colon appended.
    auto label = [&hooks](int index, std::string& text) {
        if (const std::string* line = hooks.Line ? hooks.Line(index) : nullptr)
            text = *line + ":";
    };
    if (const std::string* line = hooks.Line ? hooks.Line(363) : nullptr)
        data.InfoHeading = *line;
    label(365, data.ChartHeading);
    if (!typed.LogoPath.empty()) {
        // A logo the renderer cannot load is dropped with a notice, and the report goes on without
        // it.
        if (hooks.Loadable(typed.LogoPath))
            data.LogoPath = typed.LogoPath;
        else
            hooks.Notice("Logo picture is not supported.");
    }
    // The picture is taken now from the window the report describes, whatever was pictured before.
    if (window.SaveReportPicture(picturePath) && hooks.Loadable(picturePath))
        data.ChartPicturePath = picturePath;
    else
        hooks.Notice("Map picture is not supported.");

    label(366, data.CountLabel);
    label(367, data.IntervalLabel);
    label(368, data.FirstLabel);
    label(369, data.LastLabel);
    data.IntervalText = BaseIntervalText(window.BaseInterval()) + kSeconds;
    data.FirstAcquisition = DelphiTime::DateTimeToStr(window.FirstAcquisition());
    data.LastAcquisition = DelphiTime::DateTimeToStr(window.LastAcquisition());

    // Heads and rows come from the one sheet filled from this window.
    if (sheet) {
        // No more heads are copied than data.Heads already holds, so extra sheet heads are dropped
        // and missing ones keep their defaults.
        for (std::size_t i = 0; i < sheet->Heads.size() && i < data.Heads.size(); ++i)
            data.Heads[i] = sheet->Heads[i];
        data.Rows = sheet->Rows;
    }
    data.PreparedAt = DelphiTime::Now();
    return data;
}
