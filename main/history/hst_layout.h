#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// Byte layout of the three .hst generations: little-endian numbers, cp1252 texts in fixed fields
// ended by a NUL inside the field, a header, one 98-byte record per channel slot, then fixed-size
// sample records up to the end of the file.
namespace hst {

constexpr float MissingValue = -9999.0f;       // bits 0xC61C3C00
constexpr int16_t MissingState = -9999;        // bits 0xD8F1
constexpr double MissingAbove = 4294967296.0;  // stored values above 2^32 read as missing
constexpr size_t ChannelRecordSize = 98;
constexpr size_t TimeStampSize = 8;
constexpr size_t VersionWidth = 14;

// The first nine bytes that tell a file's generation, and the version texts the writers put.
constexpr std::string_view CurrentMark = "Vers\xE3o : ";
constexpr std::string_view V181Mark = "Vers\xE3o - ";
constexpr std::string_view CurrentVersion = "Vers\xE3o : 1.99";
constexpr std::string_view V181Version = "Vers\xE3o - 1.81";
constexpr std::string_view V160Version = "Vers\xE3o - 1.60";

enum class SampleKind {
    FloatWithState,  // 8 bytes per slot: float value, int16 state, 2 unused
    Int16WithState,  // 4 bytes per slot: int16 value, int16 state ("Versão - 1.60")
    Int16Only,       // 4 bytes per slot: int16 value, 2 unused (oldest generation)
};

// Where one generation puts things. Header: [version text] model title firmware serial h min s ms.
struct Layout {
    size_t VersionWidth;  // 14, or 0 when the header has no version text
    size_t ModelWidth;
    size_t Slots;         // channel records and sample slots
    SampleKind Samples;   // the generation's own sample records

    size_t HeaderSize() const { return VersionWidth + ModelWidth + 20 + 2 + 20 + 8; }
    size_t DataStart() const { return HeaderSize() + Slots * ChannelRecordSize; }
    size_t SampleSize(SampleKind kind) const {
        return TimeStampSize + Slots * (kind == SampleKind::FloatWithState ? 8 : 4);
    }
};

constexpr Layout CurrentLayout{VersionWidth, 30, 20, SampleKind::FloatWithState};  // 94 + 1960
constexpr Layout V181Layout{VersionWidth, 20, 20, SampleKind::FloatWithState};     // 84 + 1960
constexpr Layout OldestLayout{0, 20, 16, SampleKind::Int16Only};                    // 70 + 1568

struct Header {
    std::string Version;  // empty in the oldest generation
    std::string Model;
    std::string Title;
    uint16_t Firmware = 0;  // version x 100
    std::string Serial;
    uint16_t Hours = 0, Minutes = 0, Seconds = 0, Milliseconds = 0;  // base interval

    // The base interval as whole hours, minutes and seconds of `seconds`.
    void SetIntervalSeconds(uint32_t seconds) {
        Hours = static_cast<uint16_t>(seconds / 3600);
        Minutes = static_cast<uint16_t>(seconds / 60 % 60);
        Seconds = static_cast<uint16_t>(seconds % 60);
    }
};

struct ChannelRecord {
    uint8_t Present = 0;
    std::string Model;    // model of the recorded device
    std::string Device;   // device label of the slot
    std::string Channel;  // parameter name
    std::string Tag;
    std::string Unit;
    std::array<int16_t, 2> Reserved16{};
    std::array<uint8_t, 2> Reserved8{};
    uint8_t Decimals = 0;
    int16_t InputType = 99;
    int16_t LowLimit = 0;
    int16_t HighLimit = 0;
    int16_t Multiplier = 0;
};

// Little-endian field access on a byte buffer (inline: the readers take millions of them).
inline uint16_t GetU16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
inline int16_t GetI16(const unsigned char* p) {
    return static_cast<int16_t>(GetU16(p));
}
inline float GetF32(const unsigned char* p) {
    const uint32_t bits = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    return std::bit_cast<float>(bits);
}
inline double GetF64(const unsigned char* p) {
    uint64_t bits = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&bits, p, sizeof bits);  // one load where the host is little-endian too
    } else {
        for (int i = 7; i >= 0; --i)
            bits = bits << 8 | p[i];
    }
    return std::bit_cast<double>(bits);
}
// The text of a field: up to its first NUL, never beyond the field.
std::string GetText(const unsigned char* p, size_t width);

// Appends little-endian fields to a byte string.
class ByteWriter {
public:
    explicit ByteWriter(std::string& out) : out_(out) {}
    void U8(uint8_t v) { out_.push_back(static_cast<char>(v)); }
    void U16(uint16_t v);
    void I16(int16_t v) { U16(static_cast<uint16_t>(v)); }
    void F32(float v);
    void F64(double v);
    // The text cut to width - 1 bytes, then NULs up to the field's width.
    void Text(std::string_view text, size_t width);
    void Zeros(size_t n) { out_.append(n, '\0'); }

private:
    std::string& out_;
};

Header DecodeHeader(const Layout& layout, const unsigned char* p);
void EncodeHeader(const Layout& layout, const Header& header, std::string& out);
ChannelRecord DecodeChannelRecord(const unsigned char* p);
void EncodeChannelRecord(const ChannelRecord& record, std::string& out);

}  // namespace hst
