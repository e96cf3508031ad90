#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Builds what a classic data logger (model "Vireon") holds after a known series of acquisitions:
// its configuration registers 0..200 and its acquisition memory of 16-bit words, laid out as the
// logger writes them. Each acquisition opens with a time-stamp record (0x8888, [s|tenths],
// [h|min], [month|day]) and then one word per sample in the tick model: at every tick of one base
// interval the enabled channels 1..8 are visited in order, and a channel takes a sample every
// `multiplier` ticks, starting at the acquisition's first tick.
//
// When more words are written than the memory holds, the memory has wrapped: it keeps the newest
// `size` words, oldest first, which is what function 114 serves. The registers then give the
// write pointer as the count of all words written, and (firmware 2.00 and later) the logger clock
// 189..193 as the start of the acquisition the oldest kept word belongs to (whole seconds).
//
// The images load into tools/devsim: RegisterMapText is its register-map text (with the
// calibration words), MemoryImageBytes its binary memory image (words high byte first).
class ClassicLoggerImage {
public:
    static constexpr int Channels = 8;
    static constexpr int RegisterCount = 201;

    struct StampTime {
        int Year = 2026;  // only the first acquisition's year reaches a register (174..176)
        int Month = 1;
        int Day = 1;
        int Hour = 0;
        int Minute = 0;
        int Second = 0;
        int Tenths = 0;
    };

    // One entry the logger's memory implies for one channel at one tick: a raw sample, or none
    // when the channel was not due at that tick.
    struct TickEntry {
        int Channel = 0;
        int Acquisition = 0;
        int Tick = 0;  // counted from the acquisition's start
        std::optional<int16_t> Raw;
    };

    // Firmware 2.10, base interval 1 s, memory of 4096 words, every channel off.
    ClassicLoggerImage();

    void SetFirmware(uint16_t hundredths);
    void SetMode(int mode);
    void SetBaseInterval(int hours, int minutes, int seconds, int tenths);
    // Enables the channel (0..7) with its multiplier and input type (20: raw value, 0 decimals).
    void SetChannel(int channel, uint16_t multiplier, uint8_t inputType = 20, const std::string& tag = "",
                    const std::string& unit = "");
    void SetMemorySize(uint32_t words);
    void SetTitle(const std::string& title);
    void SetSerial(uint16_t high, uint16_t low);
    void SetRegister(int reg, uint16_t value);
    // The calibration words 0..75 (the maker's function 112).
    void SetCalibration(const std::vector<uint16_t>& words) { calibration_ = words; }

    // Starts an acquisition at `start`: writes its time-stamp record unless `withRecord` is false
    // (a logger may begin its memory without one). The first acquisition sets registers 174..176.
    void BeginAcquisition(const StampTime& start, bool withRecord = true);
    // Runs `ticks` ticks of the current acquisition; `raw(channel, sampleIndex)` gives each
    // sample, sampleIndex counting that channel's samples over the whole image.
    void AddTicks(int ticks, const std::function<int16_t(int channel, int sampleIndex)>& raw);

    uint32_t WordsWritten() const { return static_cast<uint32_t>(stream_.size()); }
    bool Wrapped() const { return WordsWritten() > memorySize_; }
    const std::vector<StampTime>& Acquisitions() const { return starts_; }
    // True when the acquisition's time-stamp record is still wholly in memory.
    bool RecordKept(int acquisition) const;

    // Registers 0..200 with pointers, size, words written and clock filled in.
    std::array<uint16_t, RegisterCount> Registers() const;
    // The words function 114 serves: the whole memory, unwritten words 0xFFFF.
    std::vector<uint16_t> Memory() const;
    // The entries of every enabled channel at every tick still wholly held in memory, in order.
    std::vector<TickEntry> KeptEntries() const;

    // What tools/devsim loads for the logger.
    std::string RegisterMapText(const std::string& model = "Vireon") const;
    std::vector<uint8_t> MemoryImageBytes() const;

private:
    struct Acquisition {
        uint32_t RecordAt = 0;  // position of its time-stamp record (= DataAt without one)
        uint32_t DataAt = 0;    // position of its first sample
        bool HasRecord = false;
    };
    struct Tick {
        int Acquisition = 0;
        int Number = 0;
        uint32_t FirstWord = 0;  // position of the tick's first sample (or where it would be)
        std::array<std::optional<int16_t>, Channels> Raw;
    };

    uint32_t OldestKept() const { return Wrapped() ? WordsWritten() - memorySize_ : 0; }
    void PutStamp(int firstRegister, const StampTime& t);

    std::array<uint16_t, RegisterCount> regs_{};
    std::array<bool, Channels> enabled_{};
    std::array<uint16_t, Channels> multipliers_{};
    std::array<int, Channels> samplesTaken_{};
    uint32_t memorySize_ = 4096;
    std::vector<uint16_t> calibration_;
    std::vector<int16_t> stream_;  // every word written, oldest first
    std::vector<StampTime> starts_;
    std::vector<Acquisition> acquisitions_;
    std::vector<Tick> ticks_;
    std::array<uint32_t, Channels> countdown_{};
    int ticksInAcquisition_ = 0;
};
