#pragma once

// The logger the write tests send to: its registers 0..200, the edits made on it and the
// registers a channel write then sends, in order.

#include "configurator/channel_editing.h"
#include "configurator/logger_config.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vironde::write_fixture {

using Writes = std::vector<std::pair<int, uint16_t>>;

// Firmware 1.99. Channel 1 thermocouple J with one decimal flagged; channel 2 linear 4-20 mA, one
// decimal, scale -10.0 .. 500.0, alarm 1 low at 50.0; channel 3 a reserved type code 25 whose
// limits lie outside every sensor range; channels 4..8 inactive J. Base interval 1 s, multipliers
// 1, memory of 296608 acquisitions, title "Vireon". Register 152 and 154 carry bits of channels
// whose types do not use them.
inline LoggerRegisters Image()
{
    LoggerRegisters r;
    const auto set = [&](int reg, int value) { r.Words[static_cast<size_t>(reg)] = static_cast<uint16_t>(value); };
    set(17, 0x80);
    set(18, 0x80 | 18 | 0x100);
    set(19, 0x80 | 25);
    set(28, 500);
    set(50, 1);
    for (int c = 0; c < 8; ++c)
        set(52 + c, 1);
    set(62, -100);
    set(63, 5000);
    set(64, -5000);
    set(65, 20000);
    set(76, 0x5669);
    set(77, 0x7265);
    set(78, 0x6F6E);
    set(152, 0x0007);
    set(154, 0x0003);
    set(180, 4);
    set(196, 0x86A0);
    set(199, 199);
    set(200, 32);
    return r;
}

// The registers as a devsim map.
inline std::string MapText(const LoggerRegisters& r)
{
    std::string text = "0";
    for (uint16_t w : r.Words)
        text += " " + std::to_string(w);
    return text + "\n";
}

// The edits of the channel write: channel 1 to Fahrenheit, tag 3 "Sala".
inline void EditChannels(ChannelEditor& editor)
{
    editor.RadioSelChClick(0);
    editor.RadioUEngClick(1);
    editor.EditTagChange(2, "Sala");
}

// What the channel write sends after EditChannels, in order.
inline Writes ChannelWrites()
{
    Writes w = {{17, 0xA0}, {18, 0x0192}, {19, 0x0099}, {20, 0}, {21, 0}, {22, 0}, {23, 0}, {24, 0},
                {63, 5000}, {62, 0xFF9C}, {28, 500},
                {76, 0x5669}, {77, 0x7265}, {78, 0x6F6E}, {79, 0}, {80, 0}, {81, 0}, {82, 0}, {83, 0}};
    for (int t = 0; t < 8; ++t)
        for (int r = 0; r < 4; ++r)
            w.push_back({84 + 4 * t + r, t == 2 && r == 0 ? 0x5361 : t == 2 && r == 1 ? 0x6C61 : 0});
    for (int u = 0; u < 8; ++u)
        for (int r = 0; r < 4; ++r)
            w.push_back({116 + 4 * u + r, r != 0 || u == 1 || u == 2 ? 0 : u == 0 ? 0xB046 : 0xB043});
    w.insert(w.end(), {{152, 0x0004}, {154, 0x0001}, {25, 0}});
    return w;
}

}  // namespace vironde::write_fixture
