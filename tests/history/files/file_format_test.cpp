#include "main/history/file_format.h"
#include "fixture_bytes.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(FileFormat, TheFirstNineBytesTellTheGeneration) {
    const std::pair<std::string, HistoryGeneration> cases[] = {
        {"Vers\xE3o : 1.99", GenerationCurrent},
        {"Vers\xE3o : ", GenerationCurrent},
        {"Vers\xE3o - 1.81", GenerationV181},
        {"Vers\xE3o - 1.60", GenerationV181},
        {"Vers\xE3o :X", GenerationOldest},
        {"Vers\xE3o :", GenerationOldest},
        {"Vers\xC3\xA3o : 1.99", GenerationOldest},  // the mark in UTF-8 is not the mark
        {"Vers\xC3\xA3o - 1.81", GenerationOldest},
        {std::string("Vers\xE3o\0: ", 9), GenerationOldest},
        {"Vireon(Sulmara)", GenerationOldest},
        {"", GenerationOldest},
    };
    for (const auto& [start, generation] : cases)
        EXPECT_EQ(GenerationOfHeader(start), generation) << start;
}

TEST(FileFormat, FilesAreToldByTheirStart) {
    TempDir dir;
    EXPECT_EQ(GenerationOfFile(dir.write("a.hst", std::string("Vers\xE3o : 1.99") + std::string(200, 'x'))),
              GenerationCurrent);
    EXPECT_EQ(GenerationOfFile(dir.write("b.hst", "Vers\xE3o - 1.81")), GenerationV181);
    EXPECT_EQ(GenerationOfFile(dir.write("c.hst", std::string(10, '\0'))), GenerationOldest);
    EXPECT_EQ(GenerationOfFile(dir.write("d.hst", "Vers")), GenerationOldest);
    EXPECT_FALSE(GenerationOfFile(dir.file("missing.hst")));
}

// A read that stops short of the bytes the file says it holds tells no generation by the few it
// gave: a kernel file says 4096 bytes and gives a handful.
TEST(FileFormat, AFileReadShortOfItsSizeHasNoGeneration) {
    const std::string path = "/sys/devices/system/cpu/online";
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error) ||
        std::filesystem::file_size(path, error) <= ReadAll(path).size())
        GTEST_SKIP() << path << " reads as long as its size";
    EXPECT_FALSE(GenerationOfFile(path));
}
