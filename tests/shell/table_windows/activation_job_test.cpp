// A table window activated with a sheet to fill builds it as a job (its date filter, its messages
// and the reading of the recording), as the Leituras command does.

#include "platform/ui/user_job.h"
#include "tests/shell/table_windows/table_harness.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

class ActivationJobTest : public TableHarness {
protected:
    static void Activate(TFormMain& main, QWidget* w) {
        main.mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
    }
};

TEST_F(ActivationJobTest, ASheetBuiltOnActivationIsAJob) {
    auto main = StartWithFilter();
    FileChartWindow* first = Open(*main, "forno.hst", GenerationCurrent, 2, 10);
    ASSERT_NE(first, nullptr);
    std::vector<bool> jobAtFilter;
    filter.OnChoose = [&] { jobAtFilter.push_back(UserJob::Running()); };
    TFormList* table = ShowTable(*main);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(jobAtFilter, std::vector<bool>{true});  // the Leituras command is a job

    // What makes the next activation of the table build a sheet, done while a chart window is active.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"a recording opened since the last build",
         [&] { ASSERT_NE(Open(*main, "secador.hst", GenerationCurrent, 3, 4), nullptr); }},
        {"a chart window zoomed",
         [&] {
             Activate(*main, first);
             first->ZoomIn();
         }},
    };
    for (const auto& [what, change] : cases) {
        SCOPED_TRACE(what);
        change();
        jobAtFilter.clear();
        Activate(*main, table);
        ASSERT_FALSE(jobAtFilter.empty());
        EXPECT_EQ(jobAtFilter, std::vector<bool>(jobAtFilter.size(), true));
        EXPECT_FALSE(UserJob::Running());
    }
}

}  // namespace
