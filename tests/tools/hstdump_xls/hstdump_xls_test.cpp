#include "sample_fixtures.h"
#include "xls_read_back.h"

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

// The workbook of the table window's export: frozen date and time columns, the hidden caption
// column, and value cells that are numbers on a "." desktop and on a "," one alike.
TEST(HstdumpXls, TheTableOfTheOpenedChartAsAWorkbookOnEitherDesktop) {
    TempDir dir;
    const std::string file = dir.write("a.hst", FloatFile({Current}));
    const std::string xls = dir.file("a.xls"), err = dir.file("err.txt");
    for (const char* locale : {"C", "pt_BR.UTF-8"}) {
        SCOPED_TRACE(locale);
        ASSERT_EQ(Shell(std::string("env -u LANG -u LC_NUMERIC LC_ALL=") + locale + " " + PLOTMIRA_TOOLS_DIR +
                        "/hstdump --xls " + xls + " " + file + " 2>" + err),
                  0)
            << ReadAll(err);
        const auto lines = ReadXlsBack(xls);
        EXPECT_TRUE(HasLine(lines, "text|0|0|" + file));
        for (const char* line : {"frozen|3|0", "text|0|1|Data", "text|1|1|29/02/2024", "width|0|0|1",
                                 "number|1|3|23.45", "text|2|3|????", "number|3|3|24.0", "number|2|4|-1.2",
                                 "number|1|5|7.0", "number|3|5|123.0"})
            EXPECT_TRUE(HasLine(lines, line)) << line;
    }

    EXPECT_EQ(Shell(std::string(PLOTMIRA_TOOLS_DIR) + "/hstdump --xls " + dir.file("no/such/dir.xls") + " " + file +
                  " 2>" + err),
              1);
    EXPECT_FALSE(ReadAll(err).empty());
}
