/*
 * Does the periodic work of the live tabs over the RTU master. Each Diagnostics tick reads the
 * live block and shows channel values, status, channel states and alarms. It then writes back any
 * filter or mains frequency the user changed, asking Abort/Retry/Ignore when a write fails.
 * Calibration ticks only read values. LiveTabs updates the shared LoggerConfig's status, alarm,
 * filter and mains fields in place, and ConfigurationRead must run after each configuration read
 * so its last-written copies match the logger.
 */
#include "configurator/live_tabs.h"

#include "configurator/fixed_point.h"
#include "configurator/input_types.h"
#include "configurator/offset_calibration.h"
#include "configurator/register_reads.h"
#include "configurator/status_texts.h"
#include "configurator/ui_text.h"
#include "platform/cp1252.h"
#include "platform/ui.h"

#include <cstdio>

namespace vironde {

namespace R = LoggerReg;

namespace {

// Entries of the string table.
constexpr int WriteErrorCaption = 49;
constexpr int ClockMissing = 95;
constexpr int MemoriesMissing = 96;
constexpr int BothMissing = 97;
constexpr int StartRemoteError = 98;
constexpr int StopRemoteError = 99;
constexpr int FilterWriteError = 170;
constexpr int MainsWriteError = 171;

// These are bits of the status word, set when the clock or the memories are missing.
constexpr uint16_t ClockMissingBit = 1;
constexpr uint16_t MemoriesMissingBit = 2;
constexpr int16_t StartCommand = 15;
constexpr int16_t StopCommand = 0;
constexpr uint32_t ClockBlockStart = 9;   // 9..23: status word, channel states, clock, channel words
constexpr uint32_t ClockBlockCount = 15;

}  // namespace

std::array<std::string, LoggerChannels> LiveValueTexts(const std::array<int16_t, 25>& live,
                                                      const LoggerConfig& config, bool calibrationTab)
{
    std::array<std::string, LoggerChannels> texts;
    for (int c = 0; c < LoggerChannels; ++c) {
        const auto i = static_cast<size_t>(c);
        const ChannelConfig& ch = config.Channels[i];
        const int16_t v = live[i];
        // Bit 0x80 of a channel's word marks it active; an inactive channel shows "----" whatever
        // its value.
        if (!(static_cast<uint16_t>(live[static_cast<size_t>(R::ChannelWords + c)]) & 0x80)) {
            texts[i] = LiveTabs::Inactive;
            continue;
        }
        // Pt100 types use one decimal and the two linear types their configured decimal position.
        // Thermocouples use one decimal only on Diagnostics with the decimal flag set. Every other
        // case passes 0 decimals.
        int decimals = 0;
        if (ch.InputType == 8 || ch.InputType == 17)
            decimals = 1;
        else if (ch.InputType == 18 || ch.InputType == 19)
            decimals = ch.DecimalPosition;
        else if (!calibrationTab && IsThermocoupleType(ch.InputType) && ch.TcDecimal)
            decimals = 1;
        texts[i] = FormatFixed(v, decimals);
    }
    return texts;
}

std::string LoggerClockTextOf(uint16_t reg14, uint16_t reg15, uint16_t reg16)
{
    char text[32];
    // Day is the low byte of reg15, month the high byte of reg16, year 1998 plus the low byte of
    // reg16, hour the high byte of reg15, and minutes and seconds the low and high bytes of reg14.
    // For example, reg16 = 0x0C1A gives month 12 and year 2024.
    std::snprintf(text, sizeof text, "%02d/%02d/%04d  %02d:%02d:%02d", reg15 & 0xFF, reg16 >> 8, 1998 + (reg16 & 0xFF),
                  reg15 >> 8, reg14 & 0xFF, reg14 >> 8);
    return text;
}

LiveTabs::LiveTabs(RtuMaster& master, LoggerConfig& config, const StringTable& texts)
    : master_(master), config_(config), texts_(texts)
{
    // Seeds the last-written filters and frequency from the configuration, so the first tick
    // writes nothing unless the user changed them.
    ConfigurationRead();
}

void LiveTabs::ConfigurationRead()
{
    for (int c = 0; c < LoggerChannels; ++c)
        filterWritten_[static_cast<size_t>(c)] = config_.Channels[static_cast<size_t>(c)].Filter;
    mainsWritten_ = MainsFrequencyShown(config_.MainsFrequency);
}

int LiveTabs::TimerIntervalOnEnter(ConfigTab tab)
{
    switch (tab) {
    case ConfigTab::Acquisitions: return 500;
    case ConfigTab::Diagnostics:
    case ConfigTab::Calibration: return 1000;
    default: return 0;
    }
}

bool LiveTabs::AcquisitionsBlocked()
{
    // missing is 1, 2 or 3, which picks the clock, memories or combined message.
    const uint16_t missing = config_.StatusWord & (ClockMissingBit | MemoriesMissingBit);
    if (missing == 0)
        return false;
    if (!clockWarningShown_) {
        clockWarningShown_ = true;
        const int entry = missing == ClockMissingBit ? ClockMissing : missing == MemoriesMissingBit ? MemoriesMissing : BothMissing;
        Ui::Get().Warning(UiText(texts_, StringTable::Attention), UiText(texts_, entry));
    }
    return true;
}

void LiveTabs::DiagnosticsTick(DiagnosticsView& view)
{
    std::array<int16_t, 25> live{};
    if (ReadLiveBlock(master_, live) != RtuNoError) {
        for (int c = 0; c < LoggerChannels; ++c)
            view.ShowValue(c, Unread);
    } else {
        const auto values = LiveValueTexts(live, config_, false);
        for (int c = 0; c < LoggerChannels; ++c)
            view.ShowValue(c, values[static_cast<size_t>(c)]);

        const auto status = static_cast<uint16_t>(live[R::Status]);
        if (status != config_.StatusWord) {
            const std::vector<std::string> items = StatusLines(status, texts_);
            // The last status item is selected when some bit became set since the previous word,
            // and item 0 when bits only cleared.
            const bool newlySet = (status & ~config_.StatusWord) != 0;
            view.ShowStatusField(items, newlySet ? static_cast<int>(items.size()) - 1 : 0);
            config_.StatusWord = status;
        }
        for (int c = 0; c < LoggerChannels; ++c) {
            // Two channels share each status word: the even channel takes the high byte and the
            // odd one the low byte, so channel 3 reads the low byte of ChannelStatus + 1.
            const auto word = static_cast<uint16_t>(live[static_cast<size_t>(R::ChannelStatus + c / 2)]);
            const auto byte = static_cast<uint8_t>(c % 2 == 0 ? word >> 8 : word & 0xFF);
            ChannelConfig& ch = config_.Channels[static_cast<size_t>(c)];
            if (byte != ch.Status) {
                ch.Status = byte;
                view.ShowChannelStatus(c, ChannelStatusLines(byte, texts_));
            }
        }
        const auto alarms = static_cast<uint16_t>(live[R::Alarms]);
        if (alarms != config_.AlarmWord) {
            config_.AlarmWord = alarms;
            view.ShowAlarmMarks(alarms);
        }

        // A tick that comes while a box of these writes is open leaves them to the first.
        if (!writing_) {
            writing_ = true;
            struct Release {
                bool& flag;
                ~Release() { flag = false; }
            } release{writing_};
            // An Abort in the filters also skips the mains write, and any Abort returns before
            // secondTick_ flips and the stored count is read.
            if (!WriteFilters(view) || !WriteMains(view))
                return;
        }
    }

    // secondTick_ flips on every tick that reaches here, so the stored count is read on every
    // other one.
    secondTick_ = !secondTick_;
    const bool missing = config_.StatusWord & (ClockMissingBit | MemoriesMissingBit);
    if (secondTick_ && !missing) {
        const int64_t count = ReadStoredCount(master_, config_.MemorySize);
        view.ShowStoredCount(count < 0 ? Unread : std::to_string(count));
    }
    if (missing)
        view.ShowStoredCount("0");
}

bool LiveTabs::WriteFilters(DiagnosticsView& view)
{
    for (int c = 0; c < LoggerChannels; ++c) {
        const auto i = static_cast<size_t>(c);
        const std::string text = view.FilterText(c);
        // An emptied field is skipped and writes nothing until it holds text again.
        if (text.empty())
            continue;
        int64_t digit = 0;
        try {
            digit = ParseCountField(text);
        } catch (...) {
            // The field takes back the filter last written before the conversion error is shown:
            // the ticks that come while its box is open, and after it, find nothing more to tell.
            view.SetFilterText(c, std::to_string(filterWritten_[i]));
            throw;
        }
        config_.Channels[i].Filter = static_cast<uint8_t>(digit);
        if (config_.Channels[i].Filter == filterWritten_[i])
            continue;
        // Filters are stored two to a register: the even channel of the pair in the high byte and
        // the odd one in the low byte. For channel 5, odd is 4, and register Filters + 2 gets
        // Filter4 << 8 | Filter5.
        const int odd = c - c % 2;
        const auto word = static_cast<int16_t>((config_.Channels[static_cast<size_t>(odd)].Filter << 8) |
                                               config_.Channels[static_cast<size_t>(odd + 1)].Filter);
        for (;;) {
            const uint8_t status = master_.RtuWriteRegister(static_cast<uint16_t>(R::Filters + c / 2), word);
            if (status == RtuNoError) {
                filterWritten_[i] = config_.Channels[i].Filter;
                break;
            }
            const QString message = QString("%1 %2 (%3)").arg(UiText(texts_, FilterWriteError)).arg(c + 1).arg(
                Cp1252::ToQString(texts_.StatusText(status)));
            const Ui::Answer answer =
                Ui::Get().Ask(Ui::Icon::Warning, UiText(texts_, WriteErrorCaption), message, Ui::Buttons::AbortRetryIgnore);
            // Retry repeats the same write. Ignore and Abort put the last written filter back into
            // the configuration and the field, and Ignore then moves on to the next channel.
            if (answer == Ui::Answer::Retry)
                continue;
            config_.Channels[i].Filter = filterWritten_[i];
            view.SetFilterText(c, std::to_string(filterWritten_[i]));
            if (answer == Ui::Answer::Abort)
                return false;
            break;
        }
    }
    return true;
}

bool LiveTabs::WriteMains(DiagnosticsView& view)
{
    const int16_t frequency = view.Mains60Hz() ? 60 : 50;
    config_.MainsFrequency = frequency;
    if (frequency == mainsWritten_)
        return true;
    for (;;) {
        const uint8_t status = master_.RtuWriteRegister(R::MainsFrequency, frequency);
        if (status == RtuNoError) {
            mainsWritten_ = frequency;
            return true;
        }
        const QString message =
            QString("%1 (%2)").arg(UiText(texts_, MainsWriteError), Cp1252::ToQString(texts_.StatusText(status)));
        const Ui::Answer answer =
            Ui::Get().Ask(Ui::Icon::Warning, UiText(texts_, WriteErrorCaption), message, Ui::Buttons::AbortRetryIgnore);
        if (answer == Ui::Answer::Retry)
            continue;
        config_.MainsFrequency = mainsWritten_;
        view.SetMains(mainsWritten_);
        // Ignore keeps the tick going and Abort ends it, both after restoring the last written
        // frequency.
        return answer != Ui::Answer::Abort;
    }
}

std::array<std::string, LoggerChannels> LiveTabs::CalibrationTick()
{
    std::array<int16_t, 25> live{};
    if (ReadLiveBlock(master_, live) != RtuNoError) {
        std::array<std::string, LoggerChannels> unread;
        unread.fill(Unread);
        return unread;
    }
    return LiveValueTexts(live, config_, true);
}

std::string LiveTabs::ShowLoggerClock()
{
    std::array<int16_t, ClockBlockCount> words{};
    // Registers 9..23 are read at once; words[0] is the status word, and its clock bit means the
    // clock is missing.
    if (ReadRegisters(master_, ClockBlockStart, ClockBlockCount, words.data()) != RtuNoError ||
        (words[0] & ClockMissingBit))
        return Inactive;
    // Maps a register number to its index in the block by subtracting ClockBlockStart, so register
    // 14 is words[5].
    const auto reg = [&words](int r) { return static_cast<uint16_t>(words[static_cast<size_t>(r) - ClockBlockStart]); };
    return LoggerClockTextOf(reg(R::Clock), reg(R::Clock + 1), reg(R::Clock + 2));
}

void LiveTabs::RemoteWrite(int16_t value, int messageEntry)
{
    // Only one attempt is made: a failed write shows the entry's warning with no retry.
    if (master_.RtuWriteRegister(R::Control, value) != RtuNoError)
        Ui::Get().Warning(UiText(texts_, WriteErrorCaption), UiText(texts_, messageEntry));
}

void LiveTabs::ButtonStartRemoteClick() { RemoteWrite(StartCommand, StartRemoteError); }

void LiveTabs::ButtonStopRemoteClick() { RemoteWrite(StopCommand, StopRemoteError); }

}  // namespace vironde
