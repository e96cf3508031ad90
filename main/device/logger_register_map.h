#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// Register map of the classic data logger (model "Vireon"): the configuration registers 0 to 200,
// the clock and control registers, and how they describe a recording. "Low" and "high" are the low
// and high byte of a 16-bit register. Both the main program (downloads, pens) and the configurator
// Vironde read the logger through this one map.
namespace LoggerReg {
constexpr int LiveValues = 0;          // 0..7: live value of each channel, fixed point
constexpr int Alarms = 8;              // bit 2c low alarm, bit 2c + 1 high alarm of channel c
// Status word. The download reads bit 0 as memories not found and bit 1 as clock not found; the
// configurator shows bit i as its own status text (bit 0 clock not found, bit 1 memories not found).
constexpr int Status = 9;
constexpr int ChannelStatus = 10;      // 10..13: two channel status bytes each, odd channel high
constexpr int Clock = 14;              // 14..16: [s|min], [h|day], [month|year - 1998]
constexpr int ChannelWords = 17;       // 17..24: bit 7 enabled, bit 5 Fahrenheit, bits 0-4 input type
constexpr int Mode = 25;               // logging type; bits 3-4: acquisition (start) mode (2 = marked)
constexpr int SetPoints = 26;          // 26 + 2c alarm 1, 27 + 2c alarm 2
constexpr int Start = 42;              // 42..44, laid out as Clock
constexpr int Stop = 45;               // 45..47, laid out as Clock
constexpr int ProgrammedLow = 48;      // programmed number of base intervals, low 16 bits
constexpr int Control = 49;            // written only: 15 starts the acquisitions, 0 stops them
constexpr int IntervalSeconds = 50;    // low seconds, high tenths
constexpr int IntervalHours = 51;      // low hours, high minutes
constexpr int Multipliers = 52;        // 52..59
constexpr int Limits = 60;             // 60 + 2i low, 61 + 2i high
constexpr int Title = 76;              // 76..83, 16 characters
constexpr int Tags = 84;               // 84 + 4i, 8 characters each
constexpr int Units = 116;             // 116 + 4i, 8 characters each
constexpr int Filters = 148;           // 148..151: one byte a channel, odd channel high
constexpr int DecimalBits = 152;       // 2 bits per channel, input types 18 and 19
constexpr int Erase = 153;             // 15 arms the erase, 0 finishes it
constexpr int ChannelFlags = 154;      // bit i for channel i + 1
constexpr int FirstAcquisition = 174;  // 174..176
constexpr int MainsFrequency = 177;    // 50 or 60 Hz
constexpr int Parity = 178;            // the logger's serial parity: 0 none, 1 odd, 2 even
constexpr int ProgrammedHigh = 179;
constexpr int SizeHigh = 180;
constexpr int PointerHigh = 182;       // also the stored-acquisitions count, high 16 bits
constexpr int WrittenHigh = 183;       // firmware below 2.00: words written, 183 high, 184 low
constexpr int WrittenLow = 184;
constexpr int SlaveAddress = 186;      // 1..247
constexpr int BaudCode = 187;          // 0..5: 1200, 2400, 4800, 9600, 19200, 57600
constexpr int ClockTime = 189;         // 189..191, firmware 2.00 and later
constexpr int ClockPositionHigh = 192; // 192..193
constexpr int LastAcquisition = 192;   // 192..194, firmware below 2.00
constexpr int PointerLow = 195;        // also the stored-acquisitions count, low 16 bits
constexpr int SizeLow = 196;
constexpr int Serial = 197;            // 197, 198
constexpr int Firmware = 199;
constexpr int Identity = 200;
constexpr int Count = 201;             // registers 0..200

constexpr int ClassicIdentity = 32;    // register 200 of the classic logger
}  // namespace LoggerReg

constexpr int LoggerChannels = 8;
constexpr int16_t MemoryStampMarker = -30584;  // 0x8888
constexpr int MarkedMode = 2;

// The line speeds of the logger's bit-rate codes (register 187).
constexpr std::array<int, 6> LoggerBaudRates = {1200, 2400, 4800, 9600, 19200, 57600};

// The configuration registers 0..200 as one block.
class LoggerRegisters {
public:
    std::array<uint16_t, LoggerReg::Count> Words{};

    uint16_t Word(int reg) const { return Words.at(static_cast<size_t>(reg)); }
    int16_t Signed(int reg) const { return static_cast<int16_t>(Word(reg)); }
    uint8_t Low(int reg) const { return static_cast<uint8_t>(Word(reg) & 0xFF); }
    uint8_t High(int reg) const { return static_cast<uint8_t>(Word(reg) >> 8); }
    uint32_t Pair(int highReg, int lowReg) const {
        return (static_cast<uint32_t>(Word(highReg)) << 16) | Word(lowReg);
    }

    // The characters held two per register from first on, high byte first, up to the first NUL.
    std::string Text(int first, int registers) const {
        std::string text;
        for (int r = first; r < first + registers; ++r) {
            for (const uint8_t c : {High(r), Low(r)}) {
                if (c == 0)
                    return text;
                text.push_back(static_cast<char>(c));
            }
        }
        return text;
    }

    uint16_t FirmwareVersion() const { return Word(LoggerReg::Firmware); }
    bool FirmwareFrom200() const { return FirmwareVersion() >= 200; }
    int AcquisitionMode() const { return (Word(LoggerReg::Mode) >> 3) & 3; }
    bool ChannelEnabled(int channel) const { return Word(LoggerReg::ChannelWords + channel) & 0x80; }
    // The memory write pointer and the memory size, in words.
    uint32_t WritePointer() const { return Pair(LoggerReg::PointerHigh, LoggerReg::PointerLow); }
    uint32_t MemorySize() const { return Pair(LoggerReg::SizeHigh, LoggerReg::SizeLow); }
};
