/*
 * Encodes and decodes the .hst header and channel records field by field, in the order and widths
 * Layout and ChannelRecordSize give. Decoders read a raw buffer through GetU16, GetI16 and
 * GetText. Encoders append through ByteWriter, so each Encode writes exactly the bytes its Decode
 * reads, e.g. a header of HeaderSize bytes and a channel record of 98.
 */
#include "main/history/hst_layout.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace hst {

std::string GetText(const unsigned char* p, size_t width) {
    const void* nul = std::memchr(p, 0, width);
    // With no NUL the whole field is the text: a 20-byte field filled with characters gives 20 of
    // them.
    const size_t length = nul ? static_cast<size_t>(static_cast<const unsigned char*>(nul) - p) : width;
    return std::string(reinterpret_cast<const char*>(p), length);
}

void ByteWriter::U16(uint16_t v) {
    out_.push_back(static_cast<char>(v & 0xFF));
    out_.push_back(static_cast<char>(v >> 8));
}

void ByteWriter::F32(float v) {
    // bit_cast keeps the float's exact bits, which are stored low byte first on any host.
    const auto bits = std::bit_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        out_.push_back(static_cast<char>(bits >> (8 * i)));
}

void ByteWriter::F64(double v) {
    const auto bits = std::bit_cast<uint64_t>(v);
    for (int i = 0; i < 8; ++i)
        out_.push_back(static_cast<char>(bits >> (8 * i)));
}

void ByteWriter::Text(std::string_view text, size_t width) {
    // Cutting to width - 1 leaves at least one NUL: "ABC" in width 5 becomes ABC plus two NULs,
    // and a 25-character text in width 20 keeps 19 characters.
    const size_t length = std::min(text.size(), width - 1);
    out_.append(text.data(), length);
    out_.append(width - length, '\0');
}

Header DecodeHeader(const Layout& layout, const unsigned char* p) {
    Header h;
    if (layout.VersionWidth) {
        h.Version = GetText(p, layout.VersionWidth);
        p += layout.VersionWidth;
    }
    h.Model = GetText(p, layout.ModelWidth);
    p += layout.ModelWidth;
    // After the model the offsets are fixed: title 0, firmware 20, serial 22, then the hours,
    // minutes, seconds and milliseconds of the interval at 42, 44, 46 and 48.
    h.Title = GetText(p, 20);
    h.Firmware = GetU16(p + 20);
    h.Serial = GetText(p + 22, 20);
    h.Hours = GetU16(p + 42);
    h.Minutes = GetU16(p + 44);
    h.Seconds = GetU16(p + 46);
    h.Milliseconds = GetU16(p + 48);
    return h;
}

void EncodeHeader(const Layout& layout, const Header& h, std::string& out) {
    ByteWriter w(out);
    if (layout.VersionWidth)
        w.Text(h.Version, layout.VersionWidth);
    w.Text(h.Model, layout.ModelWidth);
    w.Text(h.Title, 20);
    w.U16(h.Firmware);
    w.Text(h.Serial, 20);
    w.U16(h.Hours);
    w.U16(h.Minutes);
    w.U16(h.Seconds);
    w.U16(h.Milliseconds);
}

ChannelRecord DecodeChannelRecord(const unsigned char* p) {
    ChannelRecord r;
    r.Present = p[0];
    r.Model = GetText(p + 1, 20);
    r.Device = GetText(p + 21, 20);
    r.Channel = GetText(p + 41, 20);
    r.Tag = GetText(p + 61, 10);
    r.Unit = GetText(p + 71, 11);
    r.Reserved16 = {GetI16(p + 82), GetI16(p + 84)};
    r.Reserved8 = {p[86], p[87]};
    r.Decimals = p[88];
    r.InputType = GetI16(p + 90);
    r.LowLimit = GetI16(p + 92);
    r.HighLimit = GetI16(p + 94);
    r.Multiplier = GetI16(p + 96);
    return r;
}

void EncodeChannelRecord(const ChannelRecord& r, std::string& out) {
    ByteWriter w(out);
    w.U8(r.Present);
    w.Text(r.Model, 20);
    w.Text(r.Device, 20);
    w.Text(r.Channel, 20);
    w.Text(r.Tag, 10);
    w.Text(r.Unit, 11);
    w.I16(r.Reserved16[0]);
    w.I16(r.Reserved16[1]);
    w.U8(r.Reserved8[0]);
    w.U8(r.Reserved8[1]);
    w.U8(r.Decimals);
    // The pad byte at offset 89 puts InputType at 90, where DecodeChannelRecord reads it; the four
    // limits end the record at byte 98.
    w.Zeros(1);
    w.I16(r.InputType);
    w.I16(r.LowLimit);
    w.I16(r.HighLimit);
    w.I16(r.Multiplier);
}

}  // namespace hst
