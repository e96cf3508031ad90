#pragma once

#include "configurator/comm_progress.h"
#include "configurator/logger_config.h"
#include "configurator/rtu_master.h"
#include "configurator/string_table.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vironde {

// The logger keeps one offset word per channel for each of four input families. Family 0: the
// thermocouples J..S (types 0-6); 8: Pt100; 18: the 4-20 mA types (9-18); 19: every other type,
// thermocouple B (7) and 0-50 mV (19) among them.
constexpr std::array<int, 4> OffsetFamilies = {0, 8, 18, 19};
int OffsetFamily(int inputType);
// The word's address for functions 0x70 and 0x71: channel x 8 + 8, 10, 12 or 6 by family.
int OffsetAddress(int channel, int family);

// A channel's status list shows ChannelStatusLines (configurator/status_texts.h).

// One line of an offset file.
struct OffsetLine {
    int Channel = 0;
    int Family = 0;
    int Value = 0;
};
// The offset file of the values read: 32 lines "c, f, v\n", channels 0..7, families 0, 8, 18, 19.
std::string OffsetFileText(const std::array<std::array<int16_t, LoggerChannels>, 4>& read);
// Every line of a file, checked before anything is sent. LF, CR LF or a lone CR ends a line; a last
// line without one counts. A line's first three comma-separated fields each begin with a decimal
// number (after blanks, with an optional sign), read up to the first character that is not a digit;
// the rest of the line is not read. The numbers are a channel 0..7, a family and a value that fits
// 16 bits; a family other than 0, 8 and 18 addresses the word at channel x 8 + 6, as family 19
// does. No word is addressed twice (so at most the 32 lines the save writes). Nothing when any line
// is wrong, an empty line among them: it holds no number.
std::optional<std::vector<OffsetLine>> ParseOffsetFile(const std::string& bytes);

// The "Calibração" tab: reads, steps, sends, restores, saves and loads the channels' offsets.
class OffsetCalibration {
public:
    // The button code of a channel: 2c Down, 2c + 1 Up.
    static int ButtonCode(int channel, bool up) { return 2 * channel + (up ? 1 : 0); }
    static constexpr int RestIntervalMs = 500;
    static constexpr int RepeatIntervalMs = 50;

    OffsetCalibration(RtuMaster& master, const LoggerConfig& config, const StringTable& texts, CommProgress& progress);

    // The 32 words, three tries each; the first that cannot be read ends it with its status.
    uint8_t ReadOffsets();
    // take: each channel's current offset becomes the value read for its family.
    void ShowOffsets(bool take);
    // The key chord, Apply on the tab and the end of a load: all words read again under the progress
    // dialog. False, with the box shown, when the reading failed.
    bool ReloadOffsets();
    // Whether the channel's Up and Down buttons are usable.
    bool OffsetButtonEnabled(int channel, bool on) const;
    // Sends the channel's current offset (three tries) and reads it back.
    void WriteOffset(int channel);
    // 1..8: the first channel whose current offset is not its value read; 0 when none.
    int FirstChangedOffset() const;
    void RestoreOffsets();
    void SendOffset(int channel, int family, int value);

    // The buttons. A click steps once and sends; a held button steps every repeat tick without
    // sending and sends once when released, and the click that ends it steps no further.
    void ButtonDown(int code);
    // Returns the interval the repeat timer runs at next.
    int RepeatTick();
    void ButtonUp(int code);
    // True when the click stepped (the window then enables Apply).
    bool ButtonClick(int code);

    // Leaving the tab: with changed offsets, asks whether to keep them; No restores.
    void LeaveTab();
    // Saves the values read; the user may cancel. A file that cannot be written is named in an error
    // box with the system's reason, and an older file there stays as it was.
    void SaveOffsetFile();
    // What a load did: nothing sent (cancelled, or the file refused with its box shown); every word
    // sent and all read again; or sent, and not read again (the box shown).
    enum class OffsetLoad { NotSent, Reloaded, ReloadFailed };
    // Loads a file chosen by the user: checked whole, then every word sent and all read again.
    OffsetLoad LoadOffsetFile();

    int16_t Current(int channel) const { return current_[static_cast<size_t>(channel)]; }
    int16_t ReadValue(int channel, int family) const;
    const std::array<std::array<int16_t, LoggerChannels>, 4>& ReadValues() const { return read_; }

private:
    RtuMaster& master_;
    const LoggerConfig& config_;
    const StringTable& texts_;
    CommProgress& progress_;
    std::array<std::array<int16_t, LoggerChannels>, 4> read_{};  // by family 0, 8, 18, 19
    std::array<int16_t, LoggerChannels> current_{};
    int held_ = -1;
    int interval_ = RestIntervalMs;
    bool repeated_ = false;
};

}  // namespace vironde
