#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class CDevice;

// What the monitoring configuration dialog reads from a classic data logger (model "Vireon") for its
// pens: a channel's tag, unit and decimal places, the logger's title, which channels are enabled.
// Failures are shown (texts cp1252) and leave the dialog's fields as they were.
//
// The reads may run as a job the user cancels (the Cancel of their progress): asked before each
// read of the logger, a Cancel given meanwhile stops the job there. That read and every read after
// it are not made and show nothing; what was read before stays.

struct LoggerReadTexts {
    std::string NoDevice, NoTags, PortInUse, InputTypeError, TagsError, TitleError;
};
LoggerReadTexts BuiltinLoggerReadTexts();

// The logger's reads (the device layer's by default; tests give their own).
struct LoggerReader {
    std::function<int(CDevice*, uint8_t, uint8_t&)> InputType;
    std::function<int(CDevice*, int, std::string&, std::string&, uint8_t&)> Tags;
    std::function<int(CDevice*, std::string&)> Title;
    std::function<int(CDevice*, uint8_t[8])> Enables;
    static LoggerReader DeviceLayer();
};

// What a pen read gives the pen's fields; Decimals only when the input type tells them.
struct PenFieldsRead {
    std::string Tag;
    std::string Unit;
    std::optional<std::string> Decimals;
};

// The decimal places a channel's input type and two-bit field give: "1" for types 8 and 17, the
// field for types from 18 on when it is not 0; nothing otherwise.
std::optional<std::string> DecimalsOfInputType(uint8_t type, uint8_t field);

// The arguments common to the reads: the pen's model (its panel), its device label, the link,
// opened when none is (false when it cannot be), whether the user cancelled the job the read
// belongs to (none: a read that takes no Cancel), and what is around a failure's box while it waits
// (none: the box alone).
struct LoggerPen {
    std::string Model;
    std::string Label;
    std::function<bool()> EnsureLink;
    std::function<bool()> Cancelled = {};
    std::function<void(const std::function<void()>& box)> AroundBox = {};
};

// A pen's tag, unit and decimal places from the logger's channel (the index of the pen's channel
// list: a channel outside 0-7, or none, is a failed read of the input type). Nothing when the pen
// has no model, a read failed or the job was cancelled.
std::optional<PenFieldsRead> ReadLoggerPenTags(const LoggerPen& pen, int channel, const LoggerReader& reader,
                                               const LoggerReadTexts& texts);
// The logger's title; nothing when the pen is no classic logger, the read failed or the job was
// cancelled.
std::optional<std::string> ReadLoggerTitle(const LoggerPen& pen, const LoggerReader& reader,
                                           const LoggerReadTexts& texts);
// Which of the logger's 8 channels are enabled; all clear when not read, nothing when the job was
// cancelled before the read.
std::optional<std::array<bool, 8>> ReadLoggerChannelFlags(const LoggerPen& pen, const LoggerReader& reader,
                                                          const LoggerReadTexts& texts);
