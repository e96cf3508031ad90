/*
 * Checks ComputeCommandEnabling against a table of window counts. Each case gives the monitoring
 * windows, file windows and downloads in progress, and the state expected for the save, export and
 * configure groups and for closing an idle link.
 */
#include "main/shell/command_enabling.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandEnabling, FollowsOpenWindowsAndDownloads) {
    struct Case {
        WindowCounts counts;
        bool save, exportReport, configure, closeLink;
    };
    // From the rows: save follows any open window, export needs a file window, and configuring and
    // closing the idle link need no monitoring window and no download. {0,1,0} enables all four.
    const Case cases[] = {
        {{0, 0, 0}, false, false, true, true},
        {{1, 0, 0}, true, false, false, false},
        {{0, 1, 0}, true, true, true, true},
        {{2, 3, 0}, true, true, false, false},
        {{0, 0, 1}, false, false, false, false},
        {{0, 2, 1}, true, true, false, false},
    };
    for (const Case& c : cases) {
        const CommandEnabling e = ComputeCommandEnabling(c.counts);
        // Joined as monitor/file/collects, so a failing check names its case.
        const std::string where = std::to_string(c.counts.monitorWindows) + "/" +
                                  std::to_string(c.counts.fileWindows) + "/" + std::to_string(c.counts.collects);
        for (const char* name : {"SpeedButtonSave", "SpeedButtonPrint", "ItemSave", "ItemSaveAs", "Fechar1",
                                 "FecharTodos1", "ItemPrint"})
            EXPECT_EQ(e.IsEnabled(name), c.save) << name << " " << where;
        for (const char* name : {"SpeedButtonExport", "ItemExport", "ItemExpSel", "Relatrios1", "ItemExpXLS"})
            EXPECT_EQ(e.IsEnabled(name), c.exportReport) << name << " " << where;
        for (const char* name : {"ItemDeviceConfigure", "SpeedButtonDeviceConfigure", "SpeedButtonCfg",
                                 "ItemConfiguradores"})
            EXPECT_EQ(e.IsEnabled(name), c.configure) << name << " " << where;
        EXPECT_EQ(e.closeIdleLink, c.closeLink) << where;
    }
}

}  // namespace
