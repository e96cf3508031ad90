/*
 * Implements the image builder: the setters write configuration straight into regs_, and
 * SetChannel also keeps the enabled flag and multiplier that the tick model reads.
 * BeginAcquisition and AddTicks append words to stream_ and note where each acquisition and tick
 * lies in it, so BeginAcquisition must come first or AddTicks throws. The readers Registers,
 * Memory and KeptEntries work out wrapping from the stream's length and memorySize_ each time they
 * are called, through OldestKept. RegisterMapText and MemoryImageBytes turn Registers and Memory
 * into tools/devsim's inputs.
 */
#include "classic_logger_image.h"

#include <sstream>
#include <stdexcept>

namespace {
// Register numbers of the classic logger.
constexpr int ChannelWords = 17, Mode = 25, IntervalSeconds = 50, IntervalHours = 51, Multipliers = 52,
              Title = 76, Tags = 84, Units = 116, FirstAcquisition = 174, SizeHigh = 180, PointerHigh = 182,
              WrittenHigh = 183, WrittenLow = 184, Clock = 189, ClockPositionHigh = 192, ClockPositionLow = 193,
              LastAcquisition = 192, PointerLow = 195, SizeLow = 196, Serial = 197, Firmware = 199;
// AddTicks throws on any sample equal to this word, so each marker in the stream opens a
// time-stamp record.
constexpr int16_t Marker = -30584;  // 0x8888

// Both arguments are masked to 8 bits, low in bits 0..7 and high in 8..15, e.g. Bytes(1, 0) =
// 0x0001 and Bytes(28, 1) = 0x011C.
uint16_t Bytes(int low, int high) { return static_cast<uint16_t>((high & 0xFF) << 8 | (low & 0xFF)); }
}  // namespace

// Every register not set here stays 0 from regs_'s initializer.
ClassicLoggerImage::ClassicLoggerImage() {
    SetFirmware(210);
    SetBaseInterval(0, 0, 1, 0);
    SetSerial(1, 2);
    regs_[200] = 0x56;
}

void ClassicLoggerImage::SetFirmware(uint16_t hundredths) { regs_[Firmware] = hundredths; }

// Keeps only the mode's low two bits, in bits 3..4 of an otherwise cleared register: mode 2 gives
// 0x10, and mode 5 gives the same as mode 1, 0x08.
void ClassicLoggerImage::SetMode(int mode) { regs_[Mode] = static_cast<uint16_t>((mode & 3) << 3); }

// Register 50 holds seconds in its low byte and tenths in its high byte; register 51 holds hours
// low and minutes high.
void ClassicLoggerImage::SetBaseInterval(int hours, int minutes, int seconds, int tenths) {
    regs_[IntervalSeconds] = Bytes(seconds, tenths);
    regs_[IntervalHours] = Bytes(hours, minutes);
}

// enabled_.at throws for a channel outside 0..7 before anything is written. The input type keeps
// its low 5 bits with bit 7 set, so type 20 gives 0x94. Tag and unit fill four registers each, at
// most 8 characters: characters 2r and 2r+1 go to the high and low byte of register r, missing
// ones are 0 and longer text is cut.
void ClassicLoggerImage::SetChannel(int channel, uint16_t multiplier, uint8_t inputType, const std::string& tag,
                                    const std::string& unit) {
    enabled_.at(static_cast<size_t>(channel)) = true;
    multipliers_[channel] = multiplier;
    regs_[ChannelWords + channel] = static_cast<uint16_t>(0x80 | (inputType & 0x1F));
    regs_[Multipliers + channel] = multiplier;
    for (int r = 0; r < 4; ++r) {
        const auto at = [](const std::string& s, size_t i) { return i < s.size() ? static_cast<uint8_t>(s[i]) : 0; };
        regs_[Tags + 4 * channel + r] = Bytes(at(tag, 2 * r + 1), at(tag, 2 * r));
        regs_[Units + 4 * channel + r] = Bytes(at(unit, 2 * r + 1), at(unit, 2 * r));
    }
}

// Only stored: whether the memory has wrapped is worked out when it is read, so this may come
// before or after the ticks.
void ClassicLoggerImage::SetMemorySize(uint32_t words) { memorySize_ = words; }

// Same packing as the tags: 8 registers, at most 16 characters, the even character in the high
// byte.
void ClassicLoggerImage::SetTitle(const std::string& title) {
    for (int r = 0; r < 8; ++r) {
        const auto at = [&](size_t i) { return i < title.size() ? static_cast<uint8_t>(title[i]) : 0; };
        regs_[Title + r] = Bytes(at(2 * r + 1), at(2 * r));
    }
}

void ClassicLoggerImage::SetSerial(uint16_t high, uint16_t low) {
    regs_[Serial] = high;
    regs_[Serial + 1] = low;
}

void ClassicLoggerImage::SetRegister(int reg, uint16_t value) { regs_.at(static_cast<size_t>(reg)) = value; }

// Three registers from firstRegister: minute|second, day|hour, then year-1998|month, so year 2026
// stores 28.
void ClassicLoggerImage::PutStamp(int first, const StampTime& t) {
    regs_[first + 2] = Bytes(t.Year - 1998, t.Month);
    regs_[first + 1] = Bytes(t.Day, t.Hour);
    regs_[first] = Bytes(t.Minute, t.Second);
}

// RecordAt is the stream length before the record and DataAt after it, 4 words later or equal
// without one. Filling countdown_ with 1 makes every enabled channel sample on the acquisition's
// first tick; samplesTaken_ is not reset, so sample indices run over the whole image.
void ClassicLoggerImage::BeginAcquisition(const StampTime& start, bool withRecord) {
    if (starts_.empty())
        PutStamp(FirstAcquisition, start);
    Acquisition a;
    a.RecordAt = WordsWritten();
    if (withRecord) {
        stream_.push_back(Marker);
        stream_.push_back(static_cast<int16_t>(Bytes(start.Second, start.Tenths)));
        stream_.push_back(static_cast<int16_t>(Bytes(start.Hour, start.Minute)));
        stream_.push_back(static_cast<int16_t>(Bytes(start.Month, start.Day)));
    }
    a.DataAt = WordsWritten();
    a.HasRecord = withRecord;
    acquisitions_.push_back(a);
    starts_.push_back(start);
    countdown_.fill(1);
    ticksInAcquisition_ = 0;
}

// Each tick decrements a channel's countdown and samples only when it reaches 0, then reloads it
// with the multiplier (0 counts as 1). With multiplier 3 a channel samples at ticks 0, 3, 6.
// FirstWord is taken before the tick's samples, so a tick with no sample points at the next word
// written.
void ClassicLoggerImage::AddTicks(int ticks, const std::function<int16_t(int, int)>& raw) {
    if (acquisitions_.empty())
        throw std::logic_error("AddTicks before BeginAcquisition");
    for (int k = 0; k < ticks; ++k) {
        Tick tick;
        tick.Acquisition = static_cast<int>(acquisitions_.size()) - 1;
        tick.Number = ticksInAcquisition_++;
        tick.FirstWord = WordsWritten();
        for (int ch = 0; ch < Channels; ++ch) {
            if (!enabled_[ch] || --countdown_[ch] > 0)
                continue;
            countdown_[ch] = multipliers_[ch] == 0 ? 1 : multipliers_[ch];
            const int16_t value = raw(ch, samplesTaken_[ch]++);
            if (value == Marker)
                throw std::logic_error("a sample may not look like a time-stamp record");
            stream_.push_back(value);
            tick.Raw[ch] = value;
        }
        ticks_.push_back(tick);
    }
}

// The record's four words follow RecordAt, so if RecordAt is kept the whole record is; an
// acquisition without one gives false.
bool ClassicLoggerImage::RecordKept(int acquisition) const {
    const Acquisition& a = acquisitions_.at(static_cast<size_t>(acquisition));
    return a.HasRecord && a.RecordAt >= OldestKept();
}

// The write pointer counts every word written, past the memory's size too: 5000 written into 4096
// words gives 5000. Below firmware 200 the words written and the last acquisition's start are
// filled in instead of the clock.
std::array<uint16_t, ClassicLoggerImage::RegisterCount> ClassicLoggerImage::Registers() const {
    std::array<uint16_t, RegisterCount> regs = regs_;
    const uint32_t written = WordsWritten();
    regs[PointerHigh] = static_cast<uint16_t>(written >> 16);
    regs[PointerLow] = static_cast<uint16_t>(written);
    regs[SizeHigh] = static_cast<uint16_t>(memorySize_ >> 16);
    regs[SizeLow] = static_cast<uint16_t>(memorySize_);
    if (regs[Firmware] < 200) {
        regs[WrittenHigh] = static_cast<uint16_t>(written >> 16);
        regs[WrittenLow] = static_cast<uint16_t>(written);
        if (!starts_.empty()) {
            const int first = LastAcquisition;
            regs[first + 2] = Bytes(starts_.back().Year - 1998, starts_.back().Month);
            regs[first + 1] = Bytes(starts_.back().Day, starts_.back().Hour);
            regs[first] = Bytes(starts_.back().Minute, starts_.back().Second);
        }
    } else if (Wrapped() && !acquisitions_.empty()) {
        // The clock names the start of the acquisition that the oldest kept word belongs to.
        size_t a = 0;
        // Stops at the last acquisition whose record starts at or before the oldest kept word.
        // Acquisitions at 0 and 3000, size 4096: 5000 written gives oldest 904 and acquisition 0;
        // 8000 written gives oldest 3904 and acquisition 1.
        while (a + 1 < acquisitions_.size() && acquisitions_[a + 1].RecordAt <= OldestKept())
            ++a;
        const StampTime& t = starts_[a];
        regs[Clock] = Bytes(t.Second, t.Tenths);
        regs[Clock + 1] = Bytes(t.Hour, t.Minute);
        regs[Clock + 2] = Bytes(t.Month, t.Day);
        // The position is that acquisition's DataAt as a count of all words written, not an offset
        // into the kept memory.
        regs[ClockPositionHigh] = static_cast<uint16_t>(acquisitions_[a].DataAt >> 16);
        regs[ClockPositionLow] = static_cast<uint16_t>(acquisitions_[a].DataAt);
    }
    return regs;
}

// Unwrapped, the stream sits at the front and the rest stays 0xFFFF; wrapped, the newest
// memorySize_ words fill it from the oldest kept on.
std::vector<uint16_t> ClassicLoggerImage::Memory() const {
    std::vector<uint16_t> memory(memorySize_, 0xFFFF);
    const uint32_t first = OldestKept();
    for (uint32_t p = first; p < WordsWritten() && p - first < memorySize_; ++p)
        memory[p - first] = static_cast<uint16_t>(stream_[p]);
    return memory;
}

// A tick counts as kept when its FirstWord is; each enabled channel gets an entry, with Raw empty
// when it was not due. Channels are judged by enabled_ at call time, in tick then channel order.
std::vector<ClassicLoggerImage::TickEntry> ClassicLoggerImage::KeptEntries() const {
    std::vector<TickEntry> entries;
    for (const Tick& tick : ticks_) {
        if (tick.FirstWord < OldestKept())
            continue;
        for (int ch = 0; ch < Channels; ++ch)
            if (enabled_[ch])
                entries.push_back({ch, tick.Acquisition, tick.Number, tick.Raw[ch]});
    }
    return entries;
}

std::string ClassicLoggerImage::RegisterMapText(const std::string& model) const {
    std::ostringstream out;
    out << "# classic data logger: configuration registers 0..200\n";
    out << "model " << model << "\n";
    const auto regs = Registers();
    // Rows of 16 values after their first register's number; with 201 registers the last row,
    // "192", holds 9.
    for (int first = 0; first < RegisterCount; first += 16) {
        out << first;
        for (int r = first; r < first + 16 && r < RegisterCount; ++r)
            out << ' ' << regs[r];
        out << '\n';
    }
    // The "cal 0" line appears only after SetCalibration with a non-empty vector.
    if (!calibration_.empty()) {
        out << "cal 0";
        for (const uint16_t word : calibration_)
            out << ' ' << word;
        out << '\n';
    }
    return out.str();
}

// Two bytes per memory word, high byte first: 0x1234 gives 0x12, 0x34, and the image is 2 ×
// memorySize_ bytes.
std::vector<uint8_t> ClassicLoggerImage::MemoryImageBytes() const {
    std::vector<uint8_t> bytes;
    for (const uint16_t word : Memory()) {
        bytes.push_back(static_cast<uint8_t>(word >> 8));
        bytes.push_back(static_cast<uint8_t>(word & 0xFF));
    }
    return bytes;
}
