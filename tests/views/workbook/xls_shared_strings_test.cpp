// The shared strings' records as the format has them: SST and its CONTINUE records of at most 8224
// bytes, and an EXTSST index whose every entry points at the header of its bucket's first string.
#include "main/views/xls_shared_strings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Record {
    std::uint16_t type;
    std::size_t start;  // of its header, in the records' bytes
    std::string data;
};

unsigned At16(const std::string& s, std::size_t at) {
    return static_cast<unsigned char>(s[at]) | static_cast<unsigned>(static_cast<unsigned char>(s[at + 1])) << 8;
}
unsigned long At32(const std::string& s, std::size_t at) { return At16(s, at) | static_cast<unsigned long>(At16(s, at + 2)) << 16; }

std::vector<Record> Split(const std::string& bytes) {
    std::vector<Record> records;
    for (std::size_t at = 0; at + 4 <= bytes.size();) {
        const std::size_t length = At16(bytes, at + 2);
        records.push_back({static_cast<std::uint16_t>(At16(bytes, at)), at, bytes.substr(at + 4, length)});
        at += 4 + length;
    }
    return records;
}

TEST(XlsSharedStrings, RecordsAndTheirIndexPointAtEveryBucketsFirstString) {
    XlsSharedStrings shared;
    std::vector<std::u16string> strings;
    for (int i = 0; i < 20; ++i)
        strings.push_back(std::u16string(static_cast<std::size_t>(300 + 700 * i), i % 2 ? u'\u0416' : u'a'));
    for (const auto& s : strings)
        EXPECT_EQ(shared.Add(s), static_cast<std::uint32_t>(&s - strings.data()));
    EXPECT_EQ(shared.Add(strings[3]), 3u);  // a second cell of the same text
    EXPECT_EQ(shared.IndexOf(strings[7]), 7u);

    constexpr std::size_t kAt = 1000;  // where the records lie in the workbook stream
    const std::string bytes = shared.Records(kAt);
    const std::vector<Record> records = Split(bytes);
    ASSERT_GE(records.size(), 3u);
    EXPECT_EQ(records.front().type, 0x00FC);
    EXPECT_EQ(At32(records.front().data, 0), 21u);  // cells
    EXPECT_EQ(At32(records.front().data, 4), 20u);  // strings
    for (std::size_t i = 1; i + 1 < records.size(); ++i)
        EXPECT_EQ(records[i].type, 0x003C);
    for (const Record& record : records)
        EXPECT_LE(record.data.size(), 8224u);

    const Record& index = records.back();
    ASSERT_EQ(index.type, 0x00FF);
    EXPECT_EQ(At16(index.data, 0), 8u);
    ASSERT_EQ(index.data.size(), 2u + 3 * 8);
    for (std::size_t bucket = 0; bucket < 3; ++bucket) {
        const std::size_t position = At32(index.data, 2 + 8 * bucket) - kAt;
        const std::size_t inRecord = At16(index.data, 6 + 8 * bucket);
        EXPECT_EQ(At16(bytes, position), strings[bucket * 8].size()) << bucket;
        EXPECT_EQ(static_cast<unsigned char>(bytes[position + 2]), bucket * 8 % 2) << "option byte, bucket " << bucket;
        bool inSomeRecord = false;
        for (const Record& record : records)
            inSomeRecord = inSomeRecord || (record.start + inRecord == position && inRecord >= 4);
        EXPECT_TRUE(inSomeRecord) << bucket;
    }
}

}  // namespace
