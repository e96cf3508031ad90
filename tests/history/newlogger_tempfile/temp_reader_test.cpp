// Reading the temporary text file back: names, values, missing values, the interval, and the
// refusal of a damaged file.

#include "main/history/historyvirn.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>

namespace {
struct TempFile {
    QTemporaryDir dir;
    // Members initialise in declaration order, so dir already exists when its path is read here.
    std::string path = dir.path().toStdString() + "/out.hsttemp";
    // Binary mode keeps the "\n" endings exactly as given, which the damaged-file test later
    // compares byte for byte.
    explicit TempFile(const std::string& content) { std::ofstream(path, std::ios::binary) << content; }
};

const std::string kHeader = ";TIMESTAMP;T1;T2;\n";
}  // namespace

TEST(NewLoggerTempReader, ReadsNamesValuesAndMissingValues) {
    // The first row uses a comma decimal and a NAN text; the second row comes 90 seconds later,
    // from 10:00:00 to 10:01:30.
    TempFile file(kHeader + ";2024/01/02 10:00:00.000000;23,456;NAN;\n;2024/01/02 10:01:30.000001;-1.500;7.000;\n");
    CHistoryVIRN conversion;
    ASSERT_TRUE(conversion.ReadTextFile(file.path)) << conversion.ReadError();
    EXPECT_EQ(conversion.Names(), (std::vector<std::string>{"T1", "T2"}));
    ASSERT_EQ(conversion.Records().size(), 2u);
    const auto& first = conversion.Records()[0];
    EXPECT_EQ(first.cells[0].value, 23.456f);
    // Both the NAN text and the cell past the two named channels read back as -9999.
    EXPECT_EQ(first.cells[1].value, -9999.0f);
    EXPECT_EQ(first.cells[2].value, -9999.0f);
    EXPECT_EQ(conversion.Records()[1].cells[0].value, -1.5f);
    EXPECT_EQ(conversion.IntervalSeconds(), 90);
}

TEST(NewLoggerTempReader, IntervalIsTheTimeOfDayStepInWholeSeconds) {
    const struct {
        const char* second;
        int interval;
    } table[] = {{"2024/01/02 10:00:00.500000", 0},
                 {"2024/01/02 11:02:03.900000", 3723},
                 {"2024/01/03 10:00:05.000000", 5},
                 {"2024/01/01 10:00:05.000000", 1}};
    // Only the first step counts, since the third line at 12:00 never changes the result; 0.5 s
    // truncates to 0, 1:02:03.9 gives 3723, and a row on the next day at 10:00:05 gives 5 because
    // only the time of day is compared.
    for (const auto& row : table) {
        TempFile file(";TIMESTAMP;T1;\n;2024/01/02 10:00:00.000000;1.000;\n;" + std::string(row.second) +
                      ";2.000;\n;2024/01/02 12:00:00.000000;3.000;\n");
        CHistoryVIRN conversion;
        ASSERT_TRUE(conversion.ReadTextFile(file.path));
        EXPECT_EQ(conversion.IntervalSeconds(), row.interval) << row.second;
    }
}

TEST(NewLoggerTempReader, EmptyFileHoldsNoChannelsAndNoSamples) {
    TempFile file("");
    CHistoryVIRN conversion;
    ASSERT_TRUE(conversion.ReadTextFile(file.path));
    EXPECT_TRUE(conversion.Names().empty());
    EXPECT_TRUE(conversion.Records().empty());
}

TEST(NewLoggerTempReader, DamagedFileIsRefusedWithTheLineAndLeftAsItWas) {
    std::string manyPieces = ";2024/01/02 10:00:00.000000;";
    for (int i = 0; i < 24; ++i)
        manyPieces += "1.000;";
    const struct {
        std::string content;
        int line;
    } table[] = {
        {kHeader + manyPieces + "\n", 2},
        {kHeader + ";2024/01/02 10:00:00.000000;1.000;\n", 2},
        {kHeader + ";2024/01/02 10:00:00.000000;1.000;2.000;\n;2024/01/02 25:00:00.000000;1.000;2.000;\n", 3},
        {kHeader + ";2024/01/02 10:00:00.000000;1.000;abc;\n", 2},
        {kHeader + ";2024/01/02 10:00:00.000000;1.000;" + std::string(3000, '9') + ";\n", 2},
        {";TIMESTAMP;A;B;C;D;E;F;G;H;I;\n", 1},
        {kHeader + "\n", 2},
    };
    for (const auto& row : table) {
        TempFile file(row.content);
        CHistoryVIRN conversion;
        EXPECT_FALSE(conversion.ReadTextFile(file.path));
        EXPECT_EQ(conversion.ReadError(),
                  "Arquivo temporário danificado na linha " + std::to_string(row.line) + ".");
        // A refused read keeps no partial records, and the byte comparison shows the file itself
        // is left untouched.
        EXPECT_TRUE(conversion.Records().empty());
        std::ifstream in(file.path, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), row.content);
    }
    CHistoryVIRN conversion;
    // A path that cannot be opened also fails with some message, whose wording is not checked.
    EXPECT_FALSE(conversion.ReadTextFile("/nonexistent/out.hsttemp"));
    EXPECT_FALSE(conversion.ReadError().empty());
}
