/*
 * Fills the channel arrays of the newer logger from its registers: each search reads the enable
 * bits of its block, then for each enabled channel the tag, the unit and the decimals, and turns
 * off a channel whose decimals fall outside 0..3. All four searches share SearchBlock, differing
 * only in the register block and in the fill step that names a channel and finds its decimals.
 */
#include "main/device/canais_habilitados.h"

#include <algorithm>
#include <functional>

namespace {

// Where one kind of channel keeps its enable bits, tags and units.
struct ChannelBlock {
    int enableRegister;
    int16_t enableCount;
    int tagBase;   // 8 registers a channel
    int unitBase;  // 5 registers a channel
};

// enableCount counts 16-bit registers: 1 covers the 8 analog or 8 digital channels, 4 covers 64
// remote and 8 covers 128 virtual.
constexpr ChannelBlock AnalogBlock{1466, 1, 2528, 4192};
constexpr ChannelBlock DigitalBlock{1467, 1, 2592, 4232};
constexpr ChannelBlock RemoteBlock{1468, 4, 2656, 4272};
constexpr ChannelBlock VirtualBlock{1472, 8, 3168, 4592};
constexpr int DigitalDirectionRegister = 737;
constexpr int16_t TagRegisters = 8;
constexpr int16_t UnitRegisters = 5;

// Pads with leading zeros up to width: Numbered("Remote_", 5, 2) gives "Remote_05", and a number
// already as wide or wider is left as is.
std::string Numbered(const std::string& prefix, int n, int width)
{
    std::string digits = std::to_string(n);
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, width - digits.size(), '0');
    return prefix + digits;
}

bool UsableDecimals(int decimals) { return decimals >= 0 && decimals <= MaxChannelDecimals; }

// The common steps: every element starts disabled; the enable bits decide which channels are read;
// fill(i, channel) then sets the name and the decimals of an enabled channel.
template <typename Channels, typename Fill>
void SearchBlock(ChannelRegisterSource& source, const ChannelBlock& block, Channels& channels, Fill fill,
                 const std::function<void(const std::vector<bool>&)>& afterEnableBits = {})
{
    // A fresh default array, not the caller's, so a channel that was enabled before but is off now
    // comes out cleared.
    Channels found{};
    const std::vector<bool> enabled = source.ReadBits(block.enableRegister, block.enableCount);
    // A failed bit read leaves found all default: every channel disabled, with empty tags, names
    // and units.
    if (!enabled.empty()) {
        if (afterEnableBits)
            afterEnableBits(enabled);
        // Stops at the shorter of array and bits: analog reads 16 bits for 8 channels, so bits
        // 8..15 are ignored.
        for (std::size_t i = 0; i < found.size() && i < enabled.size(); ++i) {
            if (!enabled[i])
                continue;
            auto& channel = found[i];
            const int index = static_cast<int>(i);
            channel.enabled = true;
            channel.tag = source.ReadText(block.tagBase + TagRegisters * index, TagRegisters);
            channel.unit = source.ReadText(block.unitBase + UnitRegisters * index, UnitRegisters);
            fill(index, channel);
            // Checked after fill, so the tag and unit stay in the element even when it is turned
            // off.
            if (!UsableDecimals(channel.decimals))
                channel.enabled = false;
        }
    }
    channels = found;
}

}  // namespace

// Example: BitField(0xA000, 13, 3) shifts to 0b101 and masks with 7, giving 5.
int BitField(uint16_t value, int first, int count) { return (value >> first) & ((1 << count) - 1); }

bool AnyChannelEnabled(const T_canais_VIRN2& catalogue)
{
    const auto on = [](const auto& channel) { return channel.enabled; };
    return std::any_of(catalogue.analog.begin(), catalogue.analog.end(), on) ||
           std::any_of(catalogue.digital.begin(), catalogue.digital.end(), on) ||
           std::any_of(catalogue.remote.begin(), catalogue.remote.end(), on) ||
           std::any_of(catalogue.virtual_.begin(), catalogue.virtual_.end(), on);
}

void SearchAnalogChannels(ChannelRegisterSource& source, T_canais_analogicos& channels)
{
    SearchBlock(source, AnalogBlock, channels, [&](int i, T_canal_analogico& channel) {
        channel.name = Numbered("Analog_", i + 1, 1);
        // Read as a signed register, so a negative value or one above 3 disables the channel at
        // SearchBlock's check; a failed read gives 0 decimals.
        channel.decimals = source.ReadRegister(1025 + i);
    });
}

void SearchDigitalChannels(ChannelRegisterSource& source, T_canais_digitais& channels)
{
    // A failed direction read leaves every channel an input (no direction bit set).
    std::vector<bool> outputs;
    // The direction bits are read by the second lambda, only once the enable bits came back
    // non-empty and before any channel is filled.
    SearchBlock(
        source, DigitalBlock, channels,
        [&](int i, T_canal_digital& channel) {
            // A channel beyond the direction bits read counts as an input.
            const bool output = static_cast<std::size_t>(i) < outputs.size() && outputs[i];
            channel.input = !output;
            channel.name = Numbered(output ? "DigitalOut_" : "DigitalIn_", i + 1, 1);
            channel.decimals = 0;
        },
        [&](const std::vector<bool>&) { outputs = source.ReadBits(DigitalDirectionRegister, 1); });
}

void SearchRemoteChannels(ChannelRegisterSource& source, T_canais_remotos& channels)
{
    SearchBlock(source, RemoteBlock, channels, [&](int i, T_canal_remoto& channel) {
        channel.name = Numbered("Remote_", i + 1, 2);
        // Decimals sit in the top three bits: a register of 0xA000 gives 5, which then fails the
        // 0..3 check.
        channel.decimals = BitField(static_cast<uint16_t>(source.ReadRegister(2265 + 4 * i)), 13, 3);
    });
}

void SearchVirtualChannels(ChannelRegisterSource& source, T_canais_virtuais& channels)
{
    SearchBlock(source, VirtualBlock, channels, [&](int i, T_canal_virtual& channel) {
        channel.name = Numbered("Virtual_", i + 1, 3);
        // Decimals are the register's high byte, so 0..255 before the 0..3 check.
        channel.decimals = BitField(static_cast<uint16_t>(source.ReadRegister(1845 + 3 * i)), 8, 8);
    });
}
