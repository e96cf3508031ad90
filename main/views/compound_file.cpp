/*
 * Writes a complete compound file in memory holding one stream. The layout is a 512-byte header,
 * the stream's sectors, one directory sector, then the FAT and DIFAT sectors. Sector numbers count
 * from the first sector after the header, so the stream starts at sector 0. The FAT and DIFAT
 * counts are settled before anything is written, because the FAT must also map its own sectors and
 * those of the DIFAT.
 */
#include "main/views/compound_file.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr std::size_t kSector = 512;
constexpr std::size_t kMiniCutoff = 4096;
constexpr std::uint32_t kFree = 0xFFFFFFFF, kEndOfChain = 0xFFFFFFFE, kFatSect = 0xFFFFFFFD, kDifSect = 0xFFFFFFFC,
                        kNoStream = 0xFFFFFFFF;
constexpr std::size_t kHeaderDifat = 109;
constexpr std::size_t kPerSector = kSector / 4;

// Both write little-endian into bytes that must already exist in out.
void Put16(std::string& out, std::size_t at, std::uint16_t v) {
    out[at] = static_cast<char>(v & 0xFF);
    out[at + 1] = static_cast<char>(v >> 8);
}
void Put32(std::string& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A directory entry of 128 bytes.
std::string DirectoryEntry(const std::u16string& name, std::uint8_t type, std::uint32_t child, std::uint32_t start,
                           std::uint32_t size) {
    std::string e(128, '\0');
    // Type 0 is an unused entry: all zeros except the sibling and child links, which hold
    // no-stream.
    if (type == 0) {
        Put32(e, 68, kNoStream);
        Put32(e, 72, kNoStream);
        Put32(e, 76, kNoStream);
        return e;
    }
    const std::size_t n = std::min<std::size_t>(name.size(), 31);
    for (std::size_t i = 0; i < n; ++i)
        Put16(e, 2 * i, static_cast<std::uint16_t>(name[i]));
    // The name is UTF-16, at most 31 characters, and the length field counts bytes with the
    // terminator: "Root Entry" gives 22.
    Put16(e, 64, static_cast<std::uint16_t>(2 * (n + 1)));
    e[66] = static_cast<char>(type);
    e[67] = 1;  // black
    Put32(e, 68, kNoStream);
    Put32(e, 72, kNoStream);
    Put32(e, 76, child);
    Put32(e, 116, start);
    Put32(e, 120, size);
    return e;
}

}  // namespace

std::string CompoundFileWithStream(const std::u16string& streamName, std::string data) {
    // A shorter stream would belong in a mini stream, which is never written, so it is padded up
    // to the cutoff; the directory then reports the padded size.
    if (data.size() < kMiniCutoff)
        data.resize(kMiniCutoff, '\0');
    const std::size_t streamSize = data.size();
    data.resize((data.size() + kSector - 1) / kSector * kSector, '\0');
    const std::size_t streamSectors = data.size() / kSector;

    // Sectors: the stream, one directory sector, the FAT sectors, the DIFAT sectors.
    std::size_t fat = 1, difat = 0;
    // A larger fat can require more DIFAT and so more FAT sectors, so this repeats until the count
    // covers every sector; fat only grows, so the loop ends. Example: 200 stream sectors need
    // ceil(202 / 128) = 2, and ceil(203 / 128) = 2 confirms it.
    for (;;) {
        // The header holds the first 109 FAT sector numbers; each DIFAT sector holds 127 more, its
        // last slot linking to the next.
        difat = fat > kHeaderDifat ? (fat - kHeaderDifat + kPerSector - 2) / (kPerSector - 1) : 0;
        const std::size_t needed = (streamSectors + 1 + fat + difat + kPerSector - 1) / kPerSector;
        if (needed <= fat)
            break;
        fat = needed;
    }
    const std::size_t dirSector = streamSectors;
    const std::size_t firstFat = dirSector + 1;
    const std::size_t firstDifat = firstFat + fat;

    // The table spans fat whole sectors of 128 entries, so slots past the last used sector stay
    // free.
    std::vector<std::uint32_t> table(fat * kPerSector, kFree);
    for (std::size_t s = 0; s < streamSectors; ++s)
        table[s] = s + 1 < streamSectors ? static_cast<std::uint32_t>(s + 1) : kEndOfChain;
    table[dirSector] = kEndOfChain;
    for (std::size_t f = 0; f < fat; ++f)
        table[firstFat + f] = kFatSect;
    for (std::size_t d = 0; d < difat; ++d)
        table[firstDifat + d] = kDifSect;

    std::string out(kSector, '\0');
    out.reserve(kSector * (1 + streamSectors + 1 + fat + difat));
    const unsigned char signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    for (std::size_t i = 0; i < 8; ++i)
        out[i] = static_cast<char>(signature[i]);
    Put16(out, 24, 0x003E);
    Put16(out, 26, 0x0003);
    Put16(out, 28, 0xFFFE);
    Put16(out, 30, 9);
    Put16(out, 32, 6);
    Put32(out, 44, static_cast<std::uint32_t>(fat));
    Put32(out, 48, static_cast<std::uint32_t>(dirSector));
    Put32(out, 56, static_cast<std::uint32_t>(kMiniCutoff));
    // No mini FAT: its first sector is end of chain and its count stays 0, matching the padding of
    // short streams.
    Put32(out, 60, kEndOfChain);
    Put32(out, 68, difat ? static_cast<std::uint32_t>(firstDifat) : kEndOfChain);
    Put32(out, 72, static_cast<std::uint32_t>(difat));
    for (std::size_t i = 0; i < kHeaderDifat; ++i)
        Put32(out, 76 + 4 * i, i < fat ? static_cast<std::uint32_t>(firstFat + i) : kFree);

    out += data;
    // The root's child 1 is the stream's entry, the second in the directory; its start of end of
    // chain and size 0 mean no mini stream. The two unused entries fill the directory sector, as
    // four entries of 128 bytes make 512.
    std::string directory = DirectoryEntry(u"Root Entry", 5, 1, kEndOfChain, 0);
    directory += DirectoryEntry(streamName, 2, kNoStream, 0, static_cast<std::uint32_t>(streamSize));
    directory += DirectoryEntry(u"", 0, 0, 0, 0);
    directory += DirectoryEntry(u"", 0, 0, 0, 0);
    out += directory;

    std::string fatBytes(fat * kSector, '\0');
    for (std::size_t i = 0; i < table.size(); ++i)
        Put32(fatBytes, 4 * i, table[i]);
    out += fatBytes;

    // DIFAT sectors: 127 further FAT sector numbers each, then the next DIFAT sector.
    for (std::size_t d = 0; d < difat; ++d) {
        std::string sector(kSector, '\0');
        for (std::size_t i = 0; i < kPerSector - 1; ++i) {
            const std::size_t f = kHeaderDifat + d * (kPerSector - 1) + i;
            Put32(sector, 4 * i, f < fat ? static_cast<std::uint32_t>(firstFat + f) : kFree);
        }
        // The last four bytes link to the next DIFAT sector, with end of chain on the last.
        Put32(sector, kSector - 4, d + 1 < difat ? static_cast<std::uint32_t>(firstDifat + d + 1) : kEndOfChain);
        out += sector;
    }
    return out;
}
