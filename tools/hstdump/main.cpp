// hstdump FILE                prints the generation, header, channel records and samples of a
//                             .hst file as the program reads them
// hstdump --export OUT FILE   writes the program's text export of the whole recording to OUT
// hstdump --xls OUT FILE      writes to OUT the .xls workbook that the table window's export
//                             writes for the file's chart window as opened (the date filter as
//                             preset, the desktop's decimal separator); its messages go to stderr
// hstdump --report OUT FILE   writes to OUT the PDF data report the program makes for the file's
//                             chart and table windows as opened (the same sheet as --xls, the
//                             chart drawn offscreen unless QT_QPA_PLATFORM says otherwise) with the
//                             texts of the user's Plotmira.ini [Relatorio]; its messages go to stderr
//
// The file's cp1252 texts are printed in UTF-8; the export is written in cp1252 with the
// desktop's decimal separator (the locale of the environment), as the program writes it. Exit status 0 on success, 1 when the file
// cannot be read or the export, workbook or report cannot be written (the reason goes to stderr), 2 on bad usage.

#include "main/device/device.h"
#include "main/history/export_heading.h"
#include "main/history/file_format.h"
#include "main/history/history.h"
#include "main/history/history_texts.h"
#include "main/history/historyold.h"
#include "main/history/historyold2.h"
#include "main/history/hst_file.h"
#include "main/history/hst_layout.h"
#include "main/views/xls_writer.h"
#include "platform/cp1252.h"
#include "platform/number_text.h"
#include "platform/output_file.h"
#include "tools/hstdump/preset_table.h"
#include "tools/hstdump/report_pdf.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* GenerationName(HistoryGeneration g) {
    switch (g) {
    case GenerationCurrent: return "current (Vers\xE3o : 1.99)";
    case GenerationV181: return "Vers\xE3o - 1.81";
    case GenerationOldest: return "oldest (no version text)";
    }
    return "?";
}

const hst::Layout& LayoutOf(HistoryGeneration g) {
    return g == GenerationCurrent ? hst::CurrentLayout : g == GenerationV181 ? hst::V181Layout : hst::OldestLayout;
}

// Reads, or exports when `exportPath` is set, with the history class of the file's generation.
template <class History, class Request>
HistoryResult Run(const std::string& path, CDevice& device, const std::string* exportPath, HistoryGeneration g) {
    Request request;
    request.FilePath = path;
    HistoryResult result = History(request, HistoryRead).ReadFile(device);
    if (!result || !exportPath)
        return result;
    request.FilePath = *exportPath;
    const ExportHeading heading = ComposeExportHeading(device, g, false, g_HistoryTexts.ColumnTemplate);
    return History(request, HistoryCreate).ExportText(device, heading, NumberText::SystemDecimalSeparator());
}

HistoryResult ReadOrExport(const std::string& path, HistoryGeneration g, CDevice& device, const std::string* out) {
    if (g == GenerationV181)
        return Run<CHistoryOLD2, HISTOLD2_ID>(path, device, out, g);
    if (g == GenerationOldest)
        return Run<CHistoryOld, HISTOLD_ID>(path, device, out, g);
    return Run<CHistory, HIST_ID>(path, device, out, g);
}

std::string StampText(TDateTime t) {
    if (!DelphiTime::IsValid(t))
        return "(no date-time)";
    return DelphiTime::DateToStr(t) + " " + DelphiTime::TimeToStr(t);
}

std::string ValueText(float value, int decimals) {
    if (value == hst::MissingValue)
        return "????";
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, static_cast<double>(value), std::chars_format::fixed,
                                   std::min(decimals, 6)).ptr;
    return std::string(text, end);
}

void PrintDescription(std::ostream& out, const std::string& path, HistoryGeneration g) {
    const hst::Layout& layout = LayoutOf(g);
    std::vector<unsigned char> bytes(layout.DataStart());
    std::ifstream file(path, std::ios::binary);
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const hst::Header h = hst::DecodeHeader(layout, bytes.data());
    out << "generation: " << GenerationName(g) << "\n";
    if (layout.VersionWidth)
        out << "version: " << h.Version << "\n";
    out << "model: " << h.Model << "\ntitle: " << h.Title << "\nfirmware: " << h.Firmware / 100 << "."
        << (h.Firmware % 100 < 10 ? "0" : "") << h.Firmware % 100 << "\nserial: " << h.Serial
        << "\nbase interval: " << h.Hours << " h " << h.Minutes << " min " << h.Seconds << " s " << h.Milliseconds
        << " ms\n";
    for (size_t k = 0; k < layout.Slots; ++k) {
        const hst::ChannelRecord r =
            hst::DecodeChannelRecord(bytes.data() + layout.HeaderSize() + k * hst::ChannelRecordSize);
        out << "channel " << k << ": present " << int(r.Present) << ", model \"" << r.Model << "\", device \""
            << r.Device << "\", channel \"" << r.Channel << "\", tag \"" << r.Tag << "\", unit \"" << r.Unit
            << "\", decimals " << int(r.Decimals) << ", input type " << r.InputType << ", low " << r.LowLimit
            << ", high " << r.HighLimit << ", multiplier " << r.Multiplier << "\n";
    }
}

void PrintSamples(std::ostream& out, const CDevice& d) {
    std::vector<size_t> shown;
    size_t rows = 0;
    for (size_t k = 0; k < d.Values.size(); ++k)
        if (!d.Values[k].empty()) {
            shown.push_back(k);
            rows = std::max(rows, d.Values[k].size());
        }
    out << "samples: " << rows << "\n";
    for (size_t i = 0; i < rows; ++i) {
        out << i << " " << StampText(d.Times[shown.front()][i]);
        for (size_t k : shown)
            if (i < d.Values[k].size())
                out << " | " << k << ": " << ValueText(d.Values[k][i], d.Decimals[k]) << " " << d.States[k][i];
        out << "\n";
    }
}

// The table window's sheet for the recording, written as .xls.
int WriteXls(const CDevice& device, const std::string& path, HistoryGeneration g, const std::string& out) {
    OpenedChart chart(device, path, g == GenerationOldest);
    Workbook book;
    BuildPresetTable(book, chart);
    std::string error;
    if (!WriteXlsFile(book, out, error)) {
        std::cerr << "hstdump: " << out << ": " << error << "\n";
        return 1;
    }
    return 0;
}

// Why a file gives no generation: its open's failure (a missing file, a FIFO...), or a plain one.
HistoryResult NoGenerationReason(const std::string& path) {
    InputFile file;
    if (HistoryResult opened = file.Open(path); !opened)
        return opened;
    return HistoryResult::Failure(HistoryResult::Kind::FileError, "Cannot open file \"" + path + "\".");
}

int Usage() {
    std::cerr << "usage: hstdump FILE\n       hstdump --export OUT FILE\n       hstdump --xls OUT FILE\n"
                 "       hstdump --report OUT.pdf FILE\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    IgnoreFileSizeLimitSignal();
    const std::vector<std::string> args(argv + 1, argv + argc);
    const bool exporting = !args.empty() && args[0] == "--export";
    const bool xls = !args.empty() && args[0] == "--xls";
    const bool report = !args.empty() && args[0] == "--report";
    if (exporting || xls || report ? args.size() != 3 : args.size() != 1)
        return Usage();
    const std::string& path = args.back();
    const auto generation = GenerationOfFile(path);
    CDevice device(DEV_ID{});
    const HistoryResult result = generation ? ReadOrExport(path, *generation, device, exporting ? &args[1] : nullptr)
                                            : NoGenerationReason(path);
    if (!result) {
        std::cerr << "hstdump: " << path << ": " << result.Message << "\n";
        return 1;
    }
    if (xls)
        return WriteXls(device, path, *generation, args[1]);
    if (report)
        return WriteReportPdfOf(path, *generation, args[1], argc, argv);
    if (!exporting) {
        std::ostringstream text;
        PrintDescription(text, path, *generation);
        PrintSamples(text, device);
        std::cout << Cp1252::ToUtf8(text.str());
    }
    return 0;
}
