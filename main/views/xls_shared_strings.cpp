/*
 * Collects distinct cell texts in first-added order and writes them as BIFF8 shared string
 * records. Add is called once per cell before Records, which writes the cell count and the
 * distinct count. It then splits the strings over SST and CONTINUE records of at most MaxData
 * bytes, and ends with an EXTSST index of where bucket-leading strings start.
 */
#include "main/views/xls_shared_strings.h"

#include "main/views/xls_records.h"

#include <QChar>

#include <algorithm>

namespace {

constexpr std::uint16_t kSst = 0x00FC, kContinue = 0x003C, kExtSst = 0x00FF;
constexpr std::size_t kHeader = 3;      // character count and option byte
constexpr std::size_t kMaxBuckets = 128;  // of the EXTSST index

}  // namespace

std::uint32_t XlsSharedStrings::Add(const std::u16string& text) {
    ++cells_;
    // try_emplace keeps the first index for a repeated text, so duplicates share one entry while
    // cells_ still counts every cell.
    const auto [at, added] = index_.try_emplace(text, static_cast<std::uint32_t>(strings_.size()));
    if (added)
        strings_.push_back(text);
    return at->second;
}

std::string XlsSharedStrings::Records(std::size_t streamPosition) const {
    using namespace XlsRecords;
    std::string out;
    std::string data;
    std::uint16_t type = kSst;
    // Every record after the first one written becomes a CONTINUE record.
    auto endRecord = [&] {
        XlsRecords::Add(out, type, data);
        data.clear();
        type = kContinue;
    };
    U32(data, cells_);
    U32(data, static_cast<std::uint32_t>(strings_.size()));
    // The index tells where every perBucket-th string starts: in the stream, and in its record
    // counting the record's header.
    const std::size_t perBucket = std::max<std::size_t>(8, (strings_.size() + kMaxBuckets - 1) / kMaxBuckets);
    std::string index;
    U16(index, static_cast<std::uint16_t>(perBucket));
    for (std::size_t i = 0; i < strings_.size(); ++i) {
        const std::u16string& chars = strings_[i];
        const bool wide = Wide(chars);
        const std::size_t unit = wide ? 2 : 1;
        // The header stays with the string's first character (a surrogate pair whole).
        const std::size_t first = chars.empty() ? 0 : wide && QChar::isHighSurrogate(chars[0]) ? 4 : unit;
        // Starts a new record when the header and first character do not fit, e.g. with 8222 bytes
        // used a narrow string needs 3 + 1, and 8226 exceeds 8224.
        if (data.size() + kHeader + first > MaxData)
            endRecord();
        if (i % perBucket == 0) {
            // The 4 counts the type and length fields of the record still being filled.
            U32(index, static_cast<std::uint32_t>(streamPosition + out.size() + 4 + data.size()));
            U16(index, static_cast<std::uint16_t>(4 + data.size()));
            U16(index, 0);
        }
        U16(data, static_cast<std::uint16_t>(chars.size()));
        U8(data, wide ? 1 : 0);
        for (std::size_t done = 0;;) {
            std::size_t end = std::min(chars.size(), done + (MaxData - data.size()) / unit);
            // Leaves a high surrogate that would close the record for the next one.
            if (end < chars.size() && end > done && QChar::isHighSurrogate(chars[end - 1]))
                --end;
            AppendChars(data, chars, done, end, wide);
            done = end;
            if (done == chars.size())
                break;
            endRecord();
            // The continuation repeats the width option byte at the start of the new record's
            // data.
            U8(data, wide ? 1 : 0);
        }
    }
    endRecord();
    XlsRecords::Add(out, kExtSst, index);
    return out;
}
