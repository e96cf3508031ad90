#pragma once

// Builds .hst fixtures byte by byte from the published layout, independently of the program's
// own codec.

#include "tests/support/temp_dir.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace fixture {

class Bytes {
public:
    Bytes& u8(uint8_t v) { return raw(&v, 1); }
    Bytes& i16(int16_t v) { return raw(&v, 2); }
    Bytes& u16(uint16_t v) { return raw(&v, 2); }
    Bytes& f32(float v) { return raw(&v, 4); }
    Bytes& f64(double v) { return raw(&v, 8); }
    Bytes& zeros(size_t n) { data_.append(n, '\0'); return *this; }
    // A text field: the text, then NULs to the width.
    Bytes& text(std::string_view t, size_t width) {
        data_.append(t);
        return zeros(width - t.size());
    }
    Bytes& append(const std::string& bytes) { data_ += bytes; return *this; }
    const std::string& str() const { return data_; }

private:
    Bytes& raw(const void* p, size_t n) {  // the test machines are little-endian
        data_.append(static_cast<const char*>(p), n);
        return *this;
    }
    std::string data_;
};

constexpr std::string_view Current = "Vers\xE3o : 1.99";
constexpr std::string_view V181 = "Vers\xE3o - 1.81";
constexpr std::string_view V160 = "Vers\xE3o - 1.60";

struct Channel {
    uint8_t present = 0;
    std::string device, channel, tag, unit;
    uint8_t decimals = 0;
    int16_t input = 99, low = 0, high = 0, multiplier = 0;
};

struct Header {
    std::string_view version;  // empty: the oldest generation's header
    std::string model = "Vireon(Sulmara)";
    size_t modelWidth = 30;
    std::string title = "Forno 3";
    uint16_t firmware = 203;
    std::string serial = "12345";
    std::array<uint16_t, 4> interval{0, 0, 5, 0};
};

inline std::string HeaderBytes(const Header& h) {
    Bytes b;
    if (!h.version.empty())
        b.text(h.version, 14);
    b.text(h.model, h.modelWidth).text(h.title, 20).u16(h.firmware).text(h.serial, 20);
    for (uint16_t v : h.interval)
        b.u16(v);
    return b.str();
}

inline std::string ChannelBytes(const std::string& model, const Channel& c) {
    Bytes b;
    b.u8(c.present).text(model, 20).text(c.device, 20).text(c.channel, 20).text(c.tag, 10).text(c.unit, 11);
    b.zeros(4).zeros(2).u8(c.decimals).zeros(1).i16(c.input).i16(c.low).i16(c.high).i16(c.multiplier);
    return b.str();
}

// One value and its alarm state, as stored.
struct Slot {
    float value = 0.0f;
    int16_t state = 0;
};

// 168-byte record: time, then per slot float value, int16 state, 2 unused bytes.
inline std::string FloatRecord(double time, const std::vector<Slot>& cells, size_t slotCount = 20) {
    Bytes b;
    b.f64(time);
    for (size_t k = 0; k < slotCount; ++k) {
        const Slot s = k < cells.size() ? cells[k] : Slot{};
        b.f32(s.value).i16(s.state).zeros(2);
    }
    return b.str();
}

// 88-byte ("Versão - 1.60") or 72-byte (oldest, withState false) record of 16-bit values.
inline std::string Int16Record(double time, const std::vector<std::pair<int16_t, int16_t>>& cells, size_t slotCount,
                               bool withState) {
    Bytes b;
    b.f64(time);
    for (size_t k = 0; k < slotCount; ++k) {
        const auto s = k < cells.size() ? cells[k] : std::pair<int16_t, int16_t>{0, 0};
        b.i16(s.first);
        if (withState)
            b.i16(s.second);
        else
            b.zeros(2);
    }
    return b.str();
}

// Header plus channel records, the model name of the header repeated in every channel record.
inline std::string FileStart(const Header& h, const std::vector<Channel>& channels, size_t slotCount) {
    std::string bytes = HeaderBytes(h);
    for (size_t k = 0; k < slotCount; ++k)
        bytes += ChannelBytes(h.model, k < channels.size() ? channels[k] : Channel{});
    return bytes;
}

}  // namespace fixture
