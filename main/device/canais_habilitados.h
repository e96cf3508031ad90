#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The channel catalogue of the newer data logger: which of its 8 analog, 8 digital, 64 remote and
// 128 virtual channels are enabled, with each enabled channel's tag, engineering unit and number of
// decimals, read from the logger's holding registers. Texts are cp1252 bytes.

struct T_canal_analogico {
    bool enabled = false;  // enabled in the logger, with a usable number of decimals (0..3)
    std::string tag;       // at most 16 characters
    std::string name;      // fixed channel name, "Analog_1"
    std::string unit;      // at most 10 characters
    int decimals = 0;
};

struct T_canal_digital {
    bool enabled = false;
    std::string tag;
    std::string name;    // "DigitalIn_1" or "DigitalOut_1"
    bool input = false;  // true for an input, false for an output
    std::string unit;
    int decimals = 0;
};

using T_canal_remoto = T_canal_analogico;
using T_canal_virtual = T_canal_analogico;

using T_canais_analogicos = std::array<T_canal_analogico, 8>;
using T_canais_digitais = std::array<T_canal_digital, 8>;
using T_canais_remotos = std::array<T_canal_remoto, 64>;
using T_canais_virtuais = std::array<T_canal_virtual, 128>;

// One logger's catalogue as the monitor configuration keeps it.
struct T_canais_VIRN2 {
    std::string label;        // device label of the logger
    bool hasEnabled = false;  // at least one channel of the four arrays is enabled
    bool Loaded = false;      // the search reached the logger and at least one channel has a tag
    T_canais_analogicos analog;
    T_canais_digitais digital;
    T_canais_remotos remote;
    T_canais_virtuais virtual_;
};

// Whether at least one channel of the catalogue is enabled.
bool AnyChannelEnabled(const T_canais_VIRN2& catalogue);

// The holding-register reads the searches use (function 3 to the logger's address).
class ChannelRegisterSource {
public:
    virtual ~ChannelRegisterSource() = default;
    // 16 flags per register, bit 0 of the first register first; empty when the request fails.
    virtual std::vector<bool> ReadBits(int start, int16_t count) = 0;
    // Two characters per register, high byte first, up to the first zero byte; " " when the request
    // fails or the text is empty.
    virtual std::string ReadText(int start, int16_t count) = 0;
    // The register as a signed number; 0 when the request fails.
    virtual int16_t ReadRegister(int start) = 0;
};

// Each search overwrites every element of its array.
void SearchAnalogChannels(ChannelRegisterSource& source, T_canais_analogicos& channels);
void SearchDigitalChannels(ChannelRegisterSource& source, T_canais_digitais& channels);
void SearchRemoteChannels(ChannelRegisterSource& source, T_canais_remotos& channels);
void SearchVirtualChannels(ChannelRegisterSource& source, T_canais_virtuais& channels);

// The `count` bits of value from bit `first` on, as a number (bit `first` becomes bit 0).
int BitField(uint16_t value, int first, int count);

// Highest number of decimals a channel may have and still be shown.
constexpr int MaxChannelDecimals = 3;
