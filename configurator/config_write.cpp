/*
 * Writes the configurator's logger image to the logger register by register, in two independent
 * groups: the channel settings and the acquisition programme. Each group first runs its checks
 * (CheckSuggestedInterval, then ValidateChannels or ValidateProgramme). These either adjust the
 * image or refuse with a warning before anything is sent. Every register then goes through
 * WriteRegister, whose Abort/Retry/Ignore box lets the user repeat it, skip it or end the write,
 * and the progress dialog is stepped as groups of registers finish. SendModified runs the channel
 * write before the acquisition write, because accepting a suggested interval in the first raises
 * the flag for the second.
 */
#include "configurator/config_write.h"

#include "configurator/input_types.h"
#include "platform/cp1252.h"
#include "platform/ui.h"

#include <algorithm>
#include <cstdio>

namespace vironde {

namespace R = LoggerReg;

namespace {

// Entries of the string table.
constexpr int EntryAttention = 48;
constexpr int EntryWriteError = 49;
constexpr int EntryChannel = 50;
constexpr int EntryLowNotBelowHigh = 51;
constexpr int EntryLowBelowSensor = 53;
constexpr int EntryHighAboveSensor = 54;
constexpr int EntrySetPoint1Low = 55;  // 55..58: set point 1 low, high; set point 2 low, high
constexpr int EntryChannelWord = 59;
constexpr int EntryScaleHigh = 60;
constexpr int EntryScaleLow = 61;
constexpr int EntrySetPoint1 = 62;
constexpr int EntrySetPoint2 = 63;
constexpr int EntryTitle = 64;
constexpr int EntryTag1 = 65;
constexpr int EntryUnit1 = 73;
constexpr int EntryDecimals = 81;
constexpr int EntryLoggingType = 82;
constexpr int EntryStartRange = 101;   // month, day, hour, minutes, seconds, then the past start
constexpr int EntryStopRange = 107;    // the same for the stop
constexpr int EntryStopBeforeStart = 113;
constexpr int EntryMemory = 114;
constexpr int EntryCountZero = 115;
constexpr int EntryCountMax = 116;
constexpr int EntryIntervalRange = 117;  // hours, minutes, seconds, tenths, zero
constexpr int EntryMultiplierRange = 122;
constexpr int EntryMultiplierOne = 123;
constexpr int EntryStopping = 124;
constexpr int EntryClock = 125;          // 125..127
constexpr int EntryStartRegs = 128;      // 128..130
constexpr int EntryStopRegs = 131;       // 131..133
constexpr int EntryProgrammed = 134;
constexpr int EntryInterval = 135;       // 135, 136
constexpr int EntryMultiplier = 137;
constexpr int EntryEnabling = 138;
constexpr int EntryCommunication = 173;
constexpr int EntrySendingChannels = 175;
constexpr int EntrySendingProgramme = 176;
constexpr int EntrySuggestion = 181;     // 181..183
constexpr int EntryTcDecimals = 203;

// Progress units of each write. The programme write steps 1 for stop, 3 for the clock, 1 for the
// mode, 3 for start/stop, 2 for the interval, 8 for the multipliers and 1 for the enable, which
// adds up to 19. The channel write steps 8+16+16+8+2 plus 4 per tag and 4 per unit, which is 114
// with eight channels.
constexpr int ChannelSteps = 114;
constexpr int ProgrammeSteps = 19;
constexpr uint16_t AcquisitionsOn = 15;
constexpr uint16_t AcquisitionsOff = 0;
constexpr uint8_t NoYearItem = 0xFF;  // the year lists' index -1

const std::string DegreesC = "\xB0" "C";
const std::string DegreesF = "\xB0" "F";

// Only these two types have their scale limits written to the logger, and only for them is a limit
// outside the sensor range refused instead of clamped.
bool IsWrittenLinear(int type) { return type == 18 || type == 19; }
// Type codes from InputTypeCount up have no sensor range, so ValidateChannels leaves their limits
// unclamped.
bool IsReservedType(int type) { return type >= InputTypeCount; }

std::string Num(int64_t n) { return std::to_string(n); }

// Register 152 with a contribution only from the channels whose type has a decimal position, and
// register 154 only from the thermocouples.
uint16_t DecimalPositionsWord(const LoggerConfig& config)
{
    // The masking is done on a copy, so the image keeps every channel's decimal position.
    LoggerConfig masked = config;
    for (ChannelConfig& ch : masked.Channels)
        if (ch.InputType < FirstLinearType)
            ch.DecimalPosition = 0;
    return EncodeDecimalPositions(masked);
}

uint16_t ThermocoupleDecimalsWord(const LoggerConfig& config)
{
    LoggerConfig masked = config;
    for (ChannelConfig& ch : masked.Channels)
        if (!IsThermocoupleType(ch.InputType))
            ch.TcDecimal = false;
    return EncodeThermocoupleDecimals(masked);
}

}  // namespace

void ConfigWriter::Refuse(const std::string& text)
{
    // Every refused rule ends in this warning box, captioned with the attention entry, and the
    // caller then stops before sending anything.
    Ui::Get().Message(Ui::Icon::Warning, Cp1252::ToQString(texts_.Entry(EntryAttention)), Cp1252::ToQString(text));
}

std::string ConfigWriter::WithStatus(const std::string& head, uint8_t status) const
{
    // Gives the head followed by the logger's status text in parentheses, so each failure box
    // names both the field and the reason.
    return head + " (" + texts_.StatusText(status) + ")";
}

std::string ConfigWriter::ChannelFailure(int channel, int entry, uint8_t status) const
{
    // Channel numbers are shown 1-based: index 2 gives "<channel entry> 3: <entry> (<status>)".
    return WithStatus(texts_.Entry(EntryChannel) + " " + Num(channel + 1) + ": " + texts_.Entry(entry), status);
}

bool ConfigWriter::CheckSuggestedInterval()
{
    // The need is 150 ms, plus 50 ms per active channel, plus another 50 ms per active channel of
    // type 8. For example, three active channels with one of type 8 need 150+150+50 = 350 ms.
    int active = 0;
    int pt100 = 0;
    for (const ChannelConfig& ch : config_.Channels) {
        if (!ch.Active)
            continue;
        ++active;
        if (ch.InputType == 8)
            ++pt100;
    }
    const int64_t minimumMs = 150 + 50 * active + 50 * pt100;
    const BaseInterval& i = config_.Interval;
    // The configured interval in milliseconds: 0 h 0 min 0 s and 3 tenths is 300 ms, short of the
    // 350 ms above.
    const int64_t configuredMs = (int64_t{i.Hours} * 3600 + i.Minutes * 60 + i.Seconds) * 1000 + int64_t{i.Tenths} * 100;
    if (configuredMs >= minimumMs)
        return false;
    // Rounds the minimum up to whole tenths: 350 ms gives 4 tenths and 0 seconds, so the
    // suggestion is 00:00:00.4. Hours are capped at 23, the largest the interval check allows.
    const int64_t tenths = (minimumMs + 99) / 100;
    const int64_t seconds = tenths / 10;
    BaseInterval suggested;
    suggested.Tenths = static_cast<uint8_t>(tenths % 10);
    suggested.Seconds = static_cast<uint8_t>(seconds % 60);
    suggested.Minutes = static_cast<uint8_t>(seconds / 60 % 60);
    suggested.Hours = static_cast<uint8_t>(std::min<int64_t>(seconds / 3600, 23));
    char parts[32];
    std::snprintf(parts, sizeof parts, "%02d:%02d:%02d.%01d", suggested.Hours, suggested.Minutes, suggested.Seconds,
                  suggested.Tenths);
    const std::string text = texts_.Entry(EntrySuggestion) + "\n\n " + texts_.Entry(EntrySuggestion + 1) + " " + parts +
                             " \n\n " + texts_.Entry(EntrySuggestion + 2) + "\n";
    const Ui::Answer answer = Ui::Get().Ask(Ui::Icon::Warning, Cp1252::ToQString(texts_.Entry(EntryAttention)),
                                            Cp1252::ToQString(text), Ui::Buttons::OkCancel);
    // Any answer but OK returns true, and the caller then sends nothing.
    if (answer != Ui::Answer::Ok)
        return true;
    // The accepted value replaces the image's interval and raises the acquisitions flag, so
    // SendModified also sends the programme even when only channels were edited.
    config_.Interval = suggested;
    edits_.AcquisitionsModified = true;
    // The tab callback is optional; without it only the image changes.
    if (Tab.ShowBaseInterval)
        Tab.ShowBaseInterval(suggested);
    return false;
}

ConfigWriter::Sent ConfigWriter::WriteRegister(int reg, uint16_t value, const FailureText& text, bool retryReturns)
{
    for (;;) {
        // The value is handed to the master as int16_t with the same 16 bits, so the signed limits
        // that callers cast to uint16_t keep their bit pattern through the round trip.
        const uint8_t status = master_.RtuWriteRegister(static_cast<uint16_t>(reg), static_cast<int16_t>(value));
        if (status == RtuNoError)
            return Sent::Done;
        // The failure text is built only when a write fails, from the status the master returned.
        const Ui::Answer answer =
            Ui::Get().Ask(Ui::Icon::Warning, Cp1252::ToQString(texts_.Entry(EntryWriteError)),
                          Cp1252::ToQString(text(status)), Ui::Buttons::AbortRetryIgnore);
        if (answer == Ui::Answer::Abort)
            return Sent::Aborted;
        if (answer == Ui::Answer::Ignore)
            return Sent::Ignored;
        // Without retryReturns, a Retry loops and sends the same value again. WriteClock asks for
        // Retry back so it can resend with a fresh time.
        if (retryReturns)
            return Sent::Retry;
    }
}

bool ConfigWriter::WriteText(int first, const std::string& text, int registers, const FailureText& failure)
{
    const std::vector<uint16_t> words = EncodeText(text, registers);
    // An Ignore ends this text with its remaining registers unsent but still returns true, so the
    // caller goes on to the next field; only Abort returns false.
    for (int r = 0; r < registers; ++r) {
        const Sent sent = WriteRegister(first + r, words[static_cast<size_t>(r)], failure);
        if (sent == Sent::Aborted)
            return false;
        if (sent == Sent::Ignored)
            break;
    }
    return true;
}

// The logger's clock from the PC: a Retry reads the PC clock again and starts over at register 14.
bool ConfigWriter::WriteClock()
{
    // Each pass reads the PC clock again, so after a Retry all three registers carry the new time
    // rather than a stale one.
    for (;;) {
        const std::array<uint16_t, 3> words = EncodeDateTime(DateTimeFields(now_()));
        bool again = false;
        // An Ignored register counts as done: it steps the progress and the next register follows.
        for (int r = 0; r < 3 && !again; ++r) {
            const int entry = EntryClock + r;
            const Sent sent = WriteRegister(R::Clock + r, words[static_cast<size_t>(r)],
                                            [&](uint8_t) { return texts_.Entry(entry); }, true);
            if (sent == Sent::Aborted)
                return false;
            again = sent == Sent::Retry;
            if (!again)
                progress_.StepCommProgress(1);
        }
        if (!again)
            return true;
    }
}

bool ConfigWriter::ValidateChannels()
{
    // Channels are checked in order, and the first broken rule stops the whole check. Channels
    // before it may already have had limits clamped.
    for (int c = 0; c < LoggerChannels; ++c) {
        const ChannelConfig& ch = config_.Channels[static_cast<size_t>(c)];
        const auto fail = [&](int entry) {
            // Shows "<channel> N: <rule>!" with N 1-based and yields false, so each failing check
            // can return fail(entry) directly.
            Refuse(texts_.Entry(EntryChannel) + " " + Num(c + 1) + ": " + texts_.Entry(entry) + "!");
            return false;
        };
        // The range follows ch.Fahrenheit, which WriteChannelConfig sets from the pending choice
        // before calling this.
        const SensorRange range = SensorRangeOf(ch.InputType, ch.Fahrenheit);
        // Scale low must be strictly below scale high, and this is checked before any clamping, so
        // equal limits are refused.
        if (edits_.Get(c, Limit::ScaleLow) >= edits_.Get(c, Limit::ScaleHigh))
            return fail(EntryLowNotBelowHigh);
        // A reserved type has no sensor range: its limits go back as they are.
        if (!IsReservedType(ch.InputType)) {
            // Types 18 and 19 are refused when a limit leaves the sensor range. Every other type
            // has the limit set to the range's bound, and the check goes on.
            if (edits_.Get(c, Limit::ScaleLow) < range.Low) {
                if (IsWrittenLinear(ch.InputType))
                    return fail(EntryLowBelowSensor);
                edits_.Set(config_, c, Limit::ScaleLow, range.Low);
            }
            if (edits_.Get(c, Limit::ScaleHigh) > range.High) {
                if (IsWrittenLinear(ch.InputType))
                    return fail(EntryHighAboveSensor);
                edits_.Set(config_, c, Limit::ScaleHigh, range.High);
            }
        }
        // Only alarms with a nonzero mode are checked, and their set point must lie strictly
        // between the scale limits. The entry is 55 + 2a when too low and one more when too high,
        // so alarm 2 above the scale gives 58.
        const std::pair<int, Limit> alarms[] = {{ch.Alarm1Mode, Limit::SetPoint1}, {ch.Alarm2Mode, Limit::SetPoint2}};
        for (int a = 0; a < 2; ++a) {
            if (alarms[a].first == 0)
                continue;
            const int32_t sp = edits_.Get(c, alarms[a].second);
            if (sp <= edits_.Get(c, Limit::ScaleLow))
                return fail(EntrySetPoint1Low + 2 * a);
            if (sp >= edits_.Get(c, Limit::ScaleHigh))
                return fail(EntrySetPoint1Low + 2 * a + 1);
        }
        // What passed the rules but does not fit a register is refused, never cut to 16 bits.
        for (Limit l : {Limit::ScaleLow, Limit::ScaleHigh, Limit::SetPoint1, Limit::SetPoint2}) {
            // A reserved type with scale high 40000 is refused with the high-above-sensor entry. A
            // set point out of range is refused only when its alarm is on, with the low entry for
            // a negative value and the high entry for a positive one.
            const int32_t v = edits_.Get(c, l);
            if (v < INT16_MIN || v > INT16_MAX) {
                if (l == Limit::ScaleLow)
                    return fail(EntryLowBelowSensor);
                if (l == Limit::ScaleHigh)
                    return fail(EntryHighAboveSensor);
                const bool on = (l == Limit::SetPoint1 ? ch.Alarm1Mode : ch.Alarm2Mode) != 0;
                if (on)
                    return fail(EntrySetPoint1Low + (l == Limit::SetPoint1 ? 0 : 2) + (v > 0 ? 1 : 0));
            }
        }
    }
    return true;
}

WriteOutcome ConfigWriter::WriteChannelConfig()
{
    for (ChannelConfig& ch : config_.Channels) {
        // The pending Fahrenheit choice is committed before any check, so validation uses the new
        // scale's sensor range, and it stays committed even if the write is refused. Types below
        // FirstLinearType get the matching degree unit text.
        ch.Fahrenheit = ch.PendingFahrenheit;
        if (ch.InputType < FirstLinearType)
            ch.Unit = ch.Fahrenheit ? DegreesF : DegreesC;
    }
    // The interval suggestion is offered here only when both low bits of StatusWord are clear;
    // declining it refuses the channel write.
    if ((config_.StatusWord & 3) == 0 && CheckSuggestedInterval())
        return WriteOutcome::Refused;
    if (!ValidateChannels())
        return WriteOutcome::Refused;

    // shown is held until the function returns, so the progress dialog covers every register
    // below.
    const ShownCommProgress shown(progress_, texts_.Entry(EntryCommunication), texts_.Entry(EntrySendingChannels),
                                  ChannelSteps);
    // The order is channel words for all channels, then limits, set points, title, tags, units,
    // the two decimal registers and the mode. An Abort at any register leaves the earlier
    // registers written and returns Aborted.
    for (int c = 0; c < LoggerChannels; ++c) {
        const auto failure = [&](uint8_t s) { return ChannelFailure(c, EntryChannelWord, s); };
        if (WriteRegister(R::ChannelWords + c, EncodeChannelWord(config_.Channels[static_cast<size_t>(c)]), failure) ==
            Sent::Aborted)
            return WriteOutcome::Aborted;
    }
    progress_.StepCommProgress(8);
    for (int c = 0; c < LoggerChannels; ++c) {
        const ChannelConfig& ch = config_.Channels[static_cast<size_t>(c)];
        // Only types 18 and 19 send scale limits: two registers per channel, with high at the odd
        // address, sent before low.
        if (!IsWrittenLinear(ch.InputType))
            continue;
        if (WriteRegister(R::Limits + 2 * c + 1, static_cast<uint16_t>(ch.ScaleHigh),
                          [&](uint8_t s) { return ChannelFailure(c, EntryScaleHigh, s); }) == Sent::Aborted ||
            WriteRegister(R::Limits + 2 * c, static_cast<uint16_t>(ch.ScaleLow),
                          [&](uint8_t s) { return ChannelFailure(c, EntryScaleLow, s); }) == Sent::Aborted)
            return WriteOutcome::Aborted;
    }
    progress_.StepCommProgress(16);
    for (int c = 0; c < LoggerChannels; ++c) {
        const ChannelConfig& ch = config_.Channels[static_cast<size_t>(c)];
        // A set point goes out only when its alarm mode is nonzero, matching ValidateChannels,
        // which checked only those.
        if (ch.Alarm1Mode != 0 &&
            WriteRegister(R::SetPoints + 2 * c, static_cast<uint16_t>(ch.SetPoint1),
                          [&](uint8_t s) { return ChannelFailure(c, EntrySetPoint1, s); }) == Sent::Aborted)
            return WriteOutcome::Aborted;
        if (ch.Alarm2Mode != 0 &&
            WriteRegister(R::SetPoints + 2 * c + 1, static_cast<uint16_t>(ch.SetPoint2),
                          [&](uint8_t s) { return ChannelFailure(c, EntrySetPoint2, s); }) == Sent::Aborted)
            return WriteOutcome::Aborted;
    }
    progress_.StepCommProgress(16);
    // The title spans 8 registers, and each tag and unit spans 4, at a stride of 4 registers per
    // channel.
    if (!WriteText(R::Title, config_.Title, 8, [&](uint8_t s) { return WithStatus(texts_.Entry(EntryTitle), s); }))
        return WriteOutcome::Aborted;
    progress_.StepCommProgress(8);
    for (int t = 0; t < LoggerChannels; ++t) {
        if (!WriteText(R::Tags + 4 * t, config_.Channels[static_cast<size_t>(t)].Tag, 4,
                       [&](uint8_t s) { return WithStatus(texts_.Entry(EntryTag1 + t), s); }))
            return WriteOutcome::Aborted;
        progress_.StepCommProgress(4);
    }
    for (int u = 0; u < LoggerChannels; ++u) {
        if (!WriteText(R::Units + 4 * u, config_.Channels[static_cast<size_t>(u)].Unit, 4,
                       [&](uint8_t s) { return WithStatus(texts_.Entry(EntryUnit1 + u), s); }))
            return WriteOutcome::Aborted;
        progress_.StepCommProgress(4);
    }
    if (WriteRegister(R::DecimalBits, DecimalPositionsWord(config_),
                      [&](uint8_t s) { return WithStatus(texts_.Entry(EntryDecimals), s); }) == Sent::Aborted)
        return WriteOutcome::Aborted;
    // The pending thermocouple decimals are adopted only once the decimal-position register was
    // sent or ignored. An Abort there leaves TcDecimal as it was.
    for (ChannelConfig& ch : config_.Channels)
        ch.TcDecimal = ch.PendingTcDecimal;
    if (WriteRegister(R::ChannelFlags, ThermocoupleDecimalsWord(config_),
                      [&](uint8_t s) { return WithStatus(texts_.Entry(EntryTcDecimals), s); }) == Sent::Aborted)
        return WriteOutcome::Aborted;
    // The mode register's failure text ends in "!" and carries no status.
    if (WriteRegister(R::Mode, EncodeLoggingType(config_), [&](uint8_t) { return texts_.Entry(EntryLoggingType) + "!"; }) ==
        Sent::Aborted)
        return WriteOutcome::Aborted;
    progress_.StepCommProgress(2);
    return WriteOutcome::Written;
}

bool ConfigWriter::ValidateProgramme()
{
    // The clock is read once, so start, stop and the past-date checks all compare against the same
    // instant.
    const TimeRecord now = now_();
    const auto fail = [&](int entry) {
        Refuse(texts_.Entry(entry));
        return false;
    };
    // Returns true on failure. Each limits row holds the value, its minimum and its maximum, and
    // the first field out of range refuses with first+k: month first, seconds fifth. Since fail
    // returns false, !fail(...) turns the refusal into true.
    const auto dateTimeFails = [&](const LoggerDateTime& t, const TimeRecord& at, int first) {
        const int limits[5][3] = {{t.Month, 1, 12}, {t.Day, 1, 31}, {t.Hour, 0, 23}, {t.Minute, 0, 59}, {t.Second, 0, 59}};
        for (int k = 0; k < 5; ++k)
            if (limits[k][0] < limits[k][1] || limits[k][0] > limits[k][2])
                return !fail(first + k);
        // A year typed into the list that is none of its items has no index: a year before the
        // first item, so always in the past.
        return (t.YearIndex == NoYearItem || CompareTimes(at, now) <= 0) && !fail(first + 5);
    };
    // Dates are checked only for mode 1 of start or stop. A date at or before now is refused with
    // the sixth entry of its range (106 or 112).
    if (config_.StartMode == 1 && dateTimeFails(config_.Start, GetStartTime(config_), EntryStartRange))
        return false;
    if (config_.StopMode == 1 && dateTimeFails(config_.Stop, GetStopTime(config_), EntryStopRange))
        return false;
    if (config_.StartMode == 1 && config_.StopMode == 1) {
        const TimeRecord start = GetStartTime(config_);
        const TimeRecord stop = GetStopTime(config_);
        // The stop must be strictly after the start; an equal time is refused.
        if (CompareTimes(stop, start) <= 0)
            return fail(EntryStopBeforeStart);
        // Samples add, per active channel, the base intervals in the span divided by its
        // multiplier: 1000 intervals with multipliers 1 and 4 need 1000 + 250 = 1250. A zero
        // multiplier is first set to 1 in the image, which keeps the division defined.
        const int64_t n = IntervalsBetween(start, stop, config_.Interval);
        int64_t samples = 0;
        for (ChannelConfig& ch : config_.Channels) {
            if (!ch.Active)
                continue;
            if (ch.Multiplier == 0)
                ch.Multiplier = 1;
            samples += n / ch.Multiplier;
        }
        if (samples > config_.MemorySize)
            return fail(EntryMemory);
    }
    // For stop mode 2 the count must be 1..MaxChannelIntervals. A larger count is replaced by the
    // maximum in the image and the tab, yet this attempt is still refused, and the next one passes
    // with the maximum.
    if (config_.StopMode == 2) {
        if (config_.ProgrammedNumber < 1)
            return fail(EntryCountZero);
        const int64_t most = MaxChannelIntervals(config_);
        if (config_.ProgrammedNumber > most) {
            Refuse(texts_.Entry(EntryCountMax) + " " + Num(most));
            config_.ProgrammedNumber = most;
            if (Tab.ShowStopNumber)
                Tab.ShowStopNumber(most);
            return false;
        }
    }
    const BaseInterval& i = config_.Interval;
    // Each interval field has only an upper bound. A field above its bound refuses with entries
    // 117 to 120 in the order hours, minutes, seconds, tenths, and an all-zero interval refuses
    // with 121.
    const int fields[4][2] = {{i.Hours, 23}, {i.Minutes, 59}, {i.Seconds, 59}, {i.Tenths, 9}};
    for (int k = 0; k < 4; ++k)
        if (fields[k][0] > fields[k][1])
            return fail(EntryIntervalRange + k);
    if (BaseIntervalTenths(i) == 0)
        return fail(EntryIntervalRange + 4);
    bool one = false;
    // Every channel, active or not, needs a multiplier in 1..255, and a failure is reported with
    // its 1-based number. At least one active channel must also have multiplier 1, or the
    // programme is refused.
    for (int c = 0; c < LoggerChannels; ++c) {
        const ChannelConfig& ch = config_.Channels[static_cast<size_t>(c)];
        if (ch.Multiplier < 1 || ch.Multiplier > 255) {
            Refuse(texts_.Entry(EntryMultiplierRange) + " " + Num(c + 1));
            return false;
        }
        one = one || (ch.Active && ch.Multiplier == 1);
    }
    return one || fail(EntryMultiplierOne);
}

WriteOutcome ConfigWriter::WriteAcqConfig()
{
    // Fields are read into the image first. A FieldConversionError from the callback leaves this
    // function before any check or register.
    if (Tab.ReadAcquisitionFields)
        Tab.ReadAcquisitionFields(config_);
    // Here the interval suggestion runs unconditionally and before ValidateProgramme, so the
    // programme is checked with an accepted suggestion in place.
    if (CheckSuggestedInterval() || !ValidateProgramme())
        return WriteOutcome::Refused;

    const ShownCommProgress shown(progress_, texts_.Entry(EntryCommunication), texts_.Entry(EntrySendingProgramme),
                                  ProgrammeSteps);
    // fixed builds a failure text that ignores the status and shows just the entry. send reduces
    // each write to "not aborted", so an Ignore carries on like a success.
    const auto fixed = [&](int entry) { return [this, entry](uint8_t) { return texts_.Entry(entry); }; };
    const auto send = [&](int reg, uint16_t value, int entry) { return WriteRegister(reg, value, fixed(entry)) != Sent::Aborted; };
    // Acquisitions are switched off before the clock and the programme are written. They are
    // switched on again only at the end, and only when the start mode is nonzero.
    if (!send(R::Control, AcquisitionsOff, EntryStopping))
        return WriteOutcome::Aborted;
    progress_.StepCommProgress(1);
    if (!WriteClock())
        return WriteOutcome::Aborted;
    if (WriteRegister(R::Mode, EncodeLoggingType(config_), [&](uint8_t) { return texts_.Entry(EntryLoggingType) + "!"; }) ==
        Sent::Aborted)
        return WriteOutcome::Aborted;
    progress_.StepCommProgress(1);
    // Start registers go out only for start mode 1 and stop registers only for stop mode 1. For
    // stop mode 2 the programmed count goes out instead, as a low and a high word.
    if (config_.StartMode == 1) {
        const auto words = EncodeDateTime(config_.Start);
        for (int r = 0; r < 3; ++r)
            if (!send(R::Start + r, words[static_cast<size_t>(r)], EntryStartRegs + r))
                return WriteOutcome::Aborted;
    }
    if (config_.StopMode == 1) {
        const auto words = EncodeDateTime(config_.Stop);
        for (int r = 0; r < 3; ++r)
            if (!send(R::Stop + r, words[static_cast<size_t>(r)], EntryStopRegs + r))
                return WriteOutcome::Aborted;
    } else if (config_.StopMode == 2) {
        const auto words = EncodeProgrammedNumber(config_.ProgrammedNumber);
        if (!send(R::ProgrammedLow, words[0], EntryProgrammed) || !send(R::ProgrammedHigh, words[1], EntryProgrammed))
            return WriteOutcome::Aborted;
    }
    progress_.StepCommProgress(3);
    const auto interval = EncodeBaseInterval(config_.Interval);
    for (int r = 0; r < 2; ++r) {
        if (!send(R::IntervalSeconds + r, interval[static_cast<size_t>(r)], EntryInterval + r))
            return WriteOutcome::Aborted;
        progress_.StepCommProgress(1);
    }
    // Multipliers are written only for active channels, one register per channel.
    for (int c = 0; c < LoggerChannels; ++c) {
        const ChannelConfig& ch = config_.Channels[static_cast<size_t>(c)];
        if (ch.Active && WriteRegister(R::Multipliers + c, static_cast<uint16_t>(ch.Multiplier), [&](uint8_t) {
                             return texts_.Entry(EntryMultiplier) + " " + Num(c + 1) + "!";
                         }) == Sent::Aborted)
            return WriteOutcome::Aborted;
    }
    progress_.StepCommProgress(8);
    if (config_.StartMode != 0 && !send(R::Control, AcquisitionsOn, EntryEnabling))
        return WriteOutcome::Aborted;
    progress_.StepCommProgress(1);
    return WriteOutcome::Written;
}

bool ConfigWriter::SendModified()
{
    bool complete = true;
    // Each group's flag stays raised unless its write returned Written, so a refused or aborted
    // group is offered again on the next OK or Apply. complete is false if any group that was
    // started fell short.
    if (edits_.ChannelsModified) {
        const bool written = WriteChannelConfig() == WriteOutcome::Written;
        edits_.ChannelsModified = !written;
        complete = written;
    }
    if (edits_.AcquisitionsModified) {
        const bool written = WriteAcqConfig() == WriteOutcome::Written;
        edits_.AcquisitionsModified = !written;
        complete = complete && written;
    }
    return complete;
}

}  // namespace vironde
