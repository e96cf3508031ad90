/*
 * Converts a semicolon-separated temporary text recording into a current-generation .hst file.
 * ReadTextFile parses a channel-name line and timed data lines into names_, records_ and
 * interval_. On any fault it empties them and leaves a line-numbered message in readError_.
 * OpenStream accepts only create mode and keeps the path. WriteFile encodes everything through
 * EncodeFile before opening the output, then writes and commits it.
 */
#include "main/history/historyvirn.h"

#include "platform/cp1252.h"

#include "main/history/constant_lines.h"
#include "main/history/hst_file.h"
#include "main/history/hst_layout.h"
#include "main/history/sample_values.h"
#include "main/history/stringutils.h"
#include "main/history/temptextfile.h"

#include <cmath>
#include <filesystem>
#include <fstream>

namespace {
constexpr int64_t kMsPerDay = 86400000;
constexpr size_t kSlots = 20;
constexpr size_t kFirstConstantSlot = 8;
constexpr size_t kConstantSlots = 2;

// Whole seconds of the time-of-day part of the step between the first two samples; 1 when
// the step runs backwards.
int IntervalFromStep(TDateTime first, TDateTime second) {
    // If the first sample is at 10:00:00 and the second at 10:00:05, the step is 5000 ms and the
    // interval 5. A step of one day plus 5 s also gives 5.
    const int64_t step = WholeMilliseconds(second) - WholeMilliseconds(first);
    if (step < 0)
        return 1;
    return static_cast<int>(step % kMsPerDay / 1000);
}
}  // namespace

bool CHistoryVIRN::Fail(size_t lineNumber) {
    // Clears the parsed data so a failed read leaves no partial recording; a lineNumber of 0 means
    // the file was not found or not opened.
    names_.clear();
    records_.clear();
    readError_ = lineNumber == 0 ? "Arquivo temporário não encontrado."
                                 : "Arquivo temporário danificado na linha " + std::to_string(lineNumber) + ".";
    return false;
}

bool CHistoryVIRN::ReadTextFile(const std::string& fileName) {
    // Everything is reset first so a second read never mixes with the first.
    names_.clear();
    records_.clear();
    readError_.clear();
    interval_ = 0;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fileName, ec))
        return Fail(0);
    std::ifstream in(fileName, std::ios::binary);
    if (!in)
        return Fail(0);
    TDateTime firstTime = 0;
    size_t lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        // Dropping a trailing '\r' makes CRLF and LF files parse alike.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() > temptext::kMaxLineLength)
            return Fail(lineNumber);
        const std::vector<std::string> pieces = SplitText(line, ';');
        if (lineNumber == 1) {
            // The empty check comes first so size() - 1 cannot wrap; the first piece is skipped
            // and the rest are channel names.
            if (pieces.empty() || pieces.size() - 1 > kMaxChannels)
                return Fail(lineNumber);
            names_.assign(pieces.begin() + 1, pieces.end());
            continue;
        }
        // A data line: the time, then exactly one value per channel.
        if (pieces.size() != names_.size() + 1)
            return Fail(lineNumber);
        const auto time = ParseSampleTimeText(pieces[0]);
        if (!time)
            return Fail(lineNumber);
        HIST_FILERECORD1 record;
        record.time = time->time;
        for (size_t k = 0; k < names_.size(); ++k) {
            const std::string& piece = pieces[k + 1];
            // The missing marker is not parsed as a number.
            if (piece == temptext::kMissing) {
                record.cells[k] = {-9999.0f, 0};
                continue;
            }
            const auto value = temptext::ReadValueText(piece);
            if (!value)
                return Fail(lineNumber);
            record.cells[k] = {*value, 0};
        }
        // Only the first two records set interval_, so a file with one data line keeps interval 0.
        if (records_.empty())
            firstTime = record.time;
        else if (records_.size() == 1)
            interval_ = IntervalFromStep(firstTime, record.time);
        records_.push_back(record);
    }
    // bad() tells a read error from the normal end; the error is reported one past the last line
    // read.
    if (in.bad())
        return Fail(lineNumber + 1);
    return true;
}

bool CHistoryVIRN::OpenStream(int mode, const std::string& fileName) {
    // Nothing is opened here; WriteFile uses the kept path.
    if (mode != 2)
        return false;
    outputPath_ = fileName;
    return true;
}

std::optional<std::string> CHistoryVIRN::EncodeFile() const {
    std::string out;
    hst::Header header;
    header.Version = hst::CurrentVersion;
    header.Model = "Vireon(Sulmara)";
    // The file system names files in UTF-8; the file holds cp1252, cut by whole characters.
    header.Title = Cp1252::FromUtf8(std::filesystem::path(fileName_).stem().string());
    header.Firmware = static_cast<uint16_t>(firmwareVersion_);
    header.Serial = std::to_string(serialNumber_);
    // A negative interval is written as 0.
    header.SetIntervalSeconds(static_cast<uint32_t>(std::max(interval_, 0)));
    hst::EncodeHeader(hst::CurrentLayout, header, out);

    const size_t channels = std::min(names_.size(), kMaxChannels);
    for (size_t k = 0; k < kSlots; ++k) {
        hst::ChannelRecord record;
        if (k < channels) {
            record.Present = 1;
            record.Model = "Vireon";
            record.Device = "Vireon-1";
            record.Channel = names_[k];
            record.Tag = names_[k];
            record.Unit = "C";
            record.Decimals = static_cast<uint8_t>(decimals_);
        } else if (k >= kFirstConstantSlot && k < kFirstConstantSlot + kConstantSlots) {
            NameConstantLine(record);
        }
        hst::EncodeChannelRecord(record, out);
    }
    // With no channels the file holds only the header and channel records, no samples.
    if (channels == 0)
        return out;

    hst::ByteWriter w(out);
    for (const HIST_FILERECORD1& record : records_) {
        w.F64(record.time);
        for (size_t k = 0; k < kSlots; ++k) {
            const HIST_FILERECORD1::Slot& cell = record.cells[k];
            // A slot past the channels, or one holding hst::MissingValue, is written with the
            // missing value and state. Any other value goes through FloatForFile, and one it
            // refuses fails the whole encode.
            const bool missing = k >= channels || cell.value == hst::MissingValue;
            const std::optional<float> stored =
                missing ? std::optional<float>(hst::MissingValue) : hst::FloatForFile(cell.value, decimals_);
            if (!stored)
                return std::nullopt;
            w.F32(*stored);
            w.I16(missing ? hst::MissingState : cell.state);
            w.Zeros(2);
        }
    }
    return out;
}

bool CHistoryVIRN::WriteFile() {
    // Cleared first so writeError_ describes only this call; when ready_ is unset it stays empty.
    writeError_.clear();
    if (!ready_)
        return false;
    // Without OpenStream the recording is written to fileName_, the name its title comes from.
    if (outputPath_.empty())
        outputPath_ = fileName_;
    const std::optional<std::string> bytes = EncodeFile();
    // Encoding fails before anything is opened, so an out-of-range value leaves the existing file
    // as it was.
    if (!bytes) {
        writeError_ = "Valor fora da faixa do arquivo de histórico.";
        return false;
    }
    OutputFile out;
    HistoryResult result = OpenOutput(out, outputPath_, OutputFile::Mode::Replace);
    if (result) {
        out.Write(*bytes);
        // The content is complete only once CommitOutput succeeds; a failure of the open or the
        // commit lands in writeError_.
        result = CommitOutput(out);
    }
    if (!result) {
        writeError_ = result.Message;
        return false;
    }
    // done_ is set only after a successful commit.
    done_ = true;
    return true;
}
