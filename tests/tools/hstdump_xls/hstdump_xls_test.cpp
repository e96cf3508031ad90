#include "sample_fixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>

using namespace fixture;

namespace {
int Shell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

TEST(HstdumpXls, TheTableOfTheOpenedChartAsAWorkbook) {
    TempDir dir;
    const std::string file = dir.write("a.hst", FloatFile({Current}));
    const std::string xls = dir.file("a.xls"), read = dir.file("read.txt"), err = dir.file("err.txt");
    ASSERT_EQ(Shell("LC_ALL=C " + std::string(PLOTMIRA_TOOLS_DIR) + "/hstdump --xls " + xls + " " + file + " 2>" + err), 0)
        << ReadAll(err);
    ASSERT_EQ(Shell("/usr/bin/python3 " + std::string(TEST_DATA_DIR) + "/../../views/workbook/read_xls.py " + xls + " >" +
                  read + " 2>" + err),
              0)
        << ReadAll(err);
    const std::string text = ReadAll(read);
    EXPECT_NE(text.find("sheet|a.hst|4|"), std::string::npos) << text;
    EXPECT_NE(text.find("text|0|0|" + file + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find("text|0|1|Data\n"), std::string::npos);
    EXPECT_NE(text.find("text|1|1|29/02/2024\n"), std::string::npos) << text;
    EXPECT_NE(text.find("width|0|0|1\n"), std::string::npos);
    EXPECT_NE(text.find("|????\n"), std::string::npos) << text;

    EXPECT_EQ(Shell(std::string(PLOTMIRA_TOOLS_DIR) + "/hstdump --xls " + dir.file("no/such/dir.xls") + " " + file +
                  " 2>" + err),
              1);
    EXPECT_FALSE(ReadAll(err).empty());
}
