#include "configurator/offset_calibration.h"

#include "configurator/ui_text.h"
#include "platform/cp1252.h"
#include "platform/output_file.h"
#include "platform/regular_file.h"
#include "platform/ui.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>

namespace vironde {

namespace {

constexpr int Tries = 3;
constexpr int WordCount = 4 * LoggerChannels;
constexpr size_t LongestLine = 250;
// No offset file is longer: one line per word, each of the longest with CR LF. A longer file is
// refused before it is read whole.
constexpr size_t LongestFile = WordCount * (LongestLine + 2);

// Entries of the string table.
constexpr int ReadingOffsets = 196;
constexpr int RestoringOffsets = 197;
constexpr int FileMissing = 198;
constexpr int BadFile = 199;
constexpr int ConfirmOffsets = 200;
constexpr int CommError = 201;
constexpr int SendingOffsets = 202;

Ui::FileRequest OffsetFileRequest()
{
    Ui::FileRequest request;
    request.filter = QStringLiteral("Offset files (*.csv)|*.csv");
    request.defaultExt = QStringLiteral("csv");
    return request;
}

// One number of a line: a decimal integer after leading blanks, with an optional sign, read up to
// the first character that is not a digit; what follows in the field is not looked at. Nothing when
// no digit stands there.
std::optional<int> Field(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '+' || negative))
        text.remove_prefix(1);
    const char* digits = text.data();
    const char* last = digits + text.size();
    const char* end = std::find_if(digits, last, [](char c) { return c < '0' || c > '9'; });
    if (end == digits)
        return std::nullopt;
    // A run of digits past int's range is refused, not wrapped.
    int value = 0;
    if (std::from_chars(digits, end, value).ec != std::errc())
        return std::nullopt;
    return negative ? -value : value;
}

// Where a family stands in OffsetFamilies; nothing for a number that names no family.
std::optional<size_t> FamilyIndex(int family)
{
    const auto at = std::find(OffsetFamilies.begin(), OffsetFamilies.end(), family);
    if (at == OffsetFamilies.end())
        return std::nullopt;
    return static_cast<size_t>(at - OffsetFamilies.begin());
}

// The row of the words read that holds a family's words; a number that names no family takes the
// last, the family of every other input type.
size_t ReadRow(int family) { return FamilyIndex(family).value_or(OffsetFamilies.size() - 1); }

std::optional<OffsetLine> ParseLine(std::string_view line)
{
    if (line.size() > LongestLine)
        return std::nullopt;
    // Channel, family and offset from the first three fields; whatever follows them (further
    // numbers, a note column, blank columns a spreadsheet adds) is not read.
    std::array<int, 3> numbers{};
    bool more = true;
    for (int& number : numbers) {
        if (!more)
            return std::nullopt;  // fewer than three fields
        const size_t comma = line.find(',');
        more = comma != std::string_view::npos;
        const std::optional<int> n = Field(line.substr(0, comma));
        if (!n)
            return std::nullopt;
        number = *n;
        line.remove_prefix(more ? comma + 1 : line.size());
    }
    const OffsetLine parsed{numbers[0], numbers[1], numbers[2]};
    if (parsed.Channel < 0 || parsed.Channel >= LoggerChannels || parsed.Value < INT16_MIN || parsed.Value > UINT16_MAX)
        return std::nullopt;
    return parsed;
}

}  // namespace

int OffsetFamily(int inputType)
{
    if (inputType >= 0 && inputType <= 6)
        return 0;
    if (inputType == 8)
        return 8;
    if (inputType >= 9 && inputType <= 18)
        return 18;
    return 19;
}

int OffsetAddress(int channel, int family)
{
    switch (family) {
    case 0: return channel * 8 + 8;
    case 8: return channel * 8 + 10;
    case 18: return channel * 8 + 12;
    default: return channel * 8 + 6;
    }
}

std::string OffsetFileText(const std::array<std::array<int16_t, LoggerChannels>, 4>& read)
{
    std::string text;
    for (int c = 0; c < LoggerChannels; ++c)
        for (size_t f = 0; f < OffsetFamilies.size(); ++f)
            text += std::to_string(c) + ", " + std::to_string(OffsetFamilies[f]) + ", " +
                    std::to_string(read[f][static_cast<size_t>(c)]) + "\n";
    return text;
}

std::optional<std::vector<OffsetLine>> ParseOffsetFile(const std::string& bytes)
{
    std::vector<OffsetLine> lines;
    std::array<bool, WordCount> given{};  // by channel and family
    std::string_view rest(bytes);
    while (!rest.empty()) {
        // LF, CR LF and a lone CR each end a line.
        const size_t end = rest.find_first_of("\r\n");
        const std::string_view line = rest.substr(0, end);
        size_t next = end == std::string_view::npos ? rest.size() : end + 1;
        if (end != std::string_view::npos && rest[end] == '\r' && next < rest.size() && rest[next] == '\n')
            ++next;
        rest.remove_prefix(next);
        const std::optional<OffsetLine> parsed = ParseLine(line);
        if (!parsed)
            return std::nullopt;
        // Each word at most once, by the word the line addresses (a family of no input type names the
        // word of family 19): a file repeating one would send it again and again.
        bool& word = given[static_cast<size_t>(parsed->Channel) * OffsetFamilies.size() + ReadRow(parsed->Family)];
        if (word)
            return std::nullopt;
        word = true;
        lines.push_back(*parsed);
    }
    return lines;
}

OffsetCalibration::OffsetCalibration(RtuMaster& master, const LoggerConfig& config, const StringTable& texts,
                                     CommProgress& progress)
    : master_(master), config_(config), texts_(texts), progress_(progress)
{
}

int16_t OffsetCalibration::ReadValue(int channel, int family) const
{
    return read_[ReadRow(family)][static_cast<size_t>(channel)];
}

uint8_t OffsetCalibration::ReadOffsets()
{
    // Within a channel the words go by address: families 19, 0, 8, 18.
    for (int c = 0; c < LoggerChannels; ++c) {
        for (const int family : {19, 0, 8, 18}) {
            int16_t word = 0;
            master_.Request.Function = RtuReadOffsetWord;
            master_.Request.Start = static_cast<uint32_t>(OffsetAddress(c, family));
            master_.Request.Count = 1;
            master_.Request.Destination = &word;
            bool failed = true;
            for (int attempt = 0; attempt < Tries && failed; ++attempt)
                failed = master_.RtuReadRequest();
            if (failed)
                return master_.Status;
            read_[ReadRow(family)][static_cast<size_t>(c)] = word;
            progress_.StepCommProgress(1);
        }
    }
    progress_.SetCommPosition(WordCount);
    return RtuNoError;
}

void OffsetCalibration::ShowOffsets(bool take)
{
    if (!take)
        return;
    for (int c = 0; c < LoggerChannels; ++c)
        current_[static_cast<size_t>(c)] = ReadValue(c, OffsetFamily(config_.Channels[static_cast<size_t>(c)].InputType));
}

bool OffsetCalibration::ReloadOffsets()
{
    uint8_t status = RtuNoError;
    {
        const ShownCommProgress shown(progress_, texts_.Entry(StringTable::CommunicationCaption),
                                      texts_.Entry(ReadingOffsets), WordCount);
        status = ReadOffsets();
    }
    if (status != RtuNoError) {
        Ui::Get().Message(Ui::Icon::None, QString(), UiText(texts_, CommError));
        return false;
    }
    ShowOffsets(true);
    return true;
}

bool OffsetCalibration::OffsetButtonEnabled(int channel, bool on) const
{
    return on && config_.Channels[static_cast<size_t>(channel)].Active;
}

void OffsetCalibration::WriteOffset(int channel)
{
    const int address = OffsetAddress(channel, OffsetFamily(config_.Channels[static_cast<size_t>(channel)].InputType));
    bool failed = true;
    for (int attempt = 0; attempt < Tries && failed; ++attempt) {
        master_.Request.Function = RtuWriteOffsetWord;
        master_.Request.Start = static_cast<uint32_t>(address);
        master_.Request.Value = current_[static_cast<size_t>(channel)];
        failed = master_.RtuWriteRequest();
    }
    if (failed) {
        progress_.CloseCommProgress();
        Ui::Get().Warning(UiText(texts_, StringTable::Attention), UiText(texts_, CommError));
        return;
    }
    // The word read back is a sign of life only: it is not compared with the one sent.
    int16_t word = 0;
    failed = true;
    for (int attempt = 0; attempt < Tries && failed; ++attempt) {
        master_.Request.Function = RtuReadOffsetWord;
        master_.Request.Start = static_cast<uint32_t>(address);
        master_.Request.Count = 1;
        master_.Request.Destination = &word;
        failed = master_.RtuReadRequest();
    }
    if (failed)
        Ui::Get().Message(Ui::Icon::None, QString(), UiText(texts_, CommError));
}

int OffsetCalibration::FirstChangedOffset() const
{
    for (int c = 0; c < LoggerChannels; ++c)
        if (current_[static_cast<size_t>(c)] != ReadValue(c, OffsetFamily(config_.Channels[static_cast<size_t>(c)].InputType)))
            return c + 1;
    return 0;
}

void OffsetCalibration::RestoreOffsets()
{
    std::vector<int> noted;
    while (const int n = FirstChangedOffset()) {
        const int c = n - 1;
        current_[static_cast<size_t>(c)] = ReadValue(c, OffsetFamily(config_.Channels[static_cast<size_t>(c)].InputType));
        noted.push_back(c);
    }
    if (noted.empty()) {
        progress_.CloseCommProgress();
        return;
    }
    const ShownCommProgress shown(progress_, texts_.Entry(StringTable::CommunicationCaption),
                                  texts_.Entry(RestoringOffsets), static_cast<int>(noted.size()));
    for (const int c : noted) {
        WriteOffset(c);
        progress_.StepCommProgress(1);
    }
}

void OffsetCalibration::SendOffset(int channel, int family, int value)
{
    master_.Request.Function = RtuWriteOffsetWord;
    master_.Request.Start = static_cast<uint32_t>(OffsetAddress(channel, family));
    master_.Request.Value = static_cast<int16_t>(static_cast<uint16_t>(value));
    master_.RtuWriteRequest();
}

void OffsetCalibration::ButtonDown(int code)
{
    held_ = code;
    interval_ = RestIntervalMs;
    repeated_ = false;
}

int OffsetCalibration::RepeatTick()
{
    if (held_ < 0)
        return interval_;
    if (interval_ == RestIntervalMs) {
        interval_ = RepeatIntervalMs;
        return interval_;
    }
    int16_t& offset = current_[static_cast<size_t>(held_ / 2)];
    offset = static_cast<int16_t>(offset + (held_ % 2 ? 1 : -1));
    repeated_ = true;
    return interval_;
}

void OffsetCalibration::ButtonUp(int code)
{
    held_ = -1;
    interval_ = RestIntervalMs;
    // A held button sends what the repetition reached; a plain click sends at its click.
    if (repeated_)
        WriteOffset(code / 2);
}

bool OffsetCalibration::ButtonClick(int code)
{
    if (repeated_) {
        repeated_ = false;
        return true;
    }
    int16_t& offset = current_[static_cast<size_t>(code / 2)];
    offset = static_cast<int16_t>(offset + (code % 2 ? 1 : -1));
    WriteOffset(code / 2);
    return true;
}

void OffsetCalibration::LeaveTab()
{
    if (FirstChangedOffset() == 0)
        return;
    if (Ui::Get().Ask(Ui::Icon::Warning, UiText(texts_, StringTable::Attention), UiText(texts_, ConfirmOffsets), Ui::Buttons::YesNo) ==
        Ui::Answer::No)
        RestoreOffsets();
}

void OffsetCalibration::SaveOffsetFile()
{
    const std::optional<Ui::FileAnswer> answer = Ui::Get().SaveFile(OffsetFileRequest());
    if (!answer)
        return;
    const std::string path = answer->path.toStdString();
    if (const int error = WriteWholeFile(path, OffsetFileText(read_)))
        Ui::Get().Error(UiText(texts_, StringTable::Attention), QString::fromStdString(CannotWriteText(path, FileErrorText(error))));
}

OffsetCalibration::OffsetLoad OffsetCalibration::LoadOffsetFile()
{
    const std::optional<Ui::FileAnswer> answer = Ui::Get().OpenFile(OffsetFileRequest());
    if (!answer)
        return OffsetLoad::NotSent;
    const std::string path = answer->path.toStdString();
    const RegularFileBytes file = ReadRegularFile(path, LongestFile + 1);
    if (file.error != 0) {
        Ui::Get().Error(UiText(texts_, StringTable::Attention), file.error == ENOENT
                                                                    ? UiText(texts_, FileMissing)
                                                                    : QString::fromStdString(CannotReadText(path)));
        return OffsetLoad::NotSent;
    }
    const std::optional<std::vector<OffsetLine>> lines =
        file.bytes.size() > LongestFile ? std::nullopt : ParseOffsetFile(file.bytes);
    if (!lines) {
        Ui::Get().Error(UiText(texts_, StringTable::Attention), UiText(texts_, BadFile));
        return OffsetLoad::NotSent;
    }
    {
        const ShownCommProgress shown(progress_, texts_.Entry(StringTable::CommunicationCaption),
                                      texts_.Entry(SendingOffsets), WordCount);
        for (const OffsetLine& line : *lines) {
            SendOffset(line.Channel, line.Family, line.Value);
            progress_.StepCommProgress(1);
        }
    }
    return ReloadOffsets() ? OffsetLoad::Reloaded : OffsetLoad::ReloadFailed;
}

}  // namespace vironde
