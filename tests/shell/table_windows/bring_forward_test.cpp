// File > Open and the collected files with a table window in front: the first chart window of a
// stored recording comes forward first, in the state "[Grafico] Maximized" asks for.

#include "main/frame/preferences.h"
#include "tests/shell/table_windows/table_harness.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <filesystem>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace {

class BringForwardTest : public TableHarness {
protected:
    static QMdiSubWindow* Frame(QWidget* w) { return qobject_cast<QMdiSubWindow*>(w->parentWidget()); }
};

// The state the preference asks for, maximized or normal, and never the minimised one it had.
TEST_F(BringForwardTest, WithATableInFrontTheFirstChartComesForwardInThePreferredStateBeforeAFileOpens) {
    // The preference as "Preferencias.ini" holds it; none: the file is not there.
    for (const std::optional<bool> preference : {std::optional<bool>(true), std::optional<bool>(false), std::optional<bool>()}) {
        SCOPED_TRACE(!preference ? "no preferences file" : *preference ? "Maximized=1" : "Maximized=0");
        const bool maximized = preference.value_or(false);
        std::filesystem::remove(PrefsIniPath());
        if (preference) {
            ASSERT_TRUE(WriteIniDisplayOptions(PrefsIniPath(), false, *preference, false));
        }
        // Each activation of a chart window, with the state its frame had then (the main window's
        // closing activates windows too: the list outlives it).
        std::vector<std::pair<QWidget*, Qt::WindowStates>> activated;
        auto main = StartWithFilter();
        ASSERT_NE(Open(*main, "a.hst", GenerationCurrent), nullptr);
        TFormList* table = ShowTable(*main);
        ASSERT_NE(table, nullptr);
        QObject::connect(main->mdiArea(), &QMdiArea::subWindowActivated, main.get(), [&](QMdiSubWindow* frame) {
            if (frame && dynamic_cast<FileChartWindow*>(frame->widget()))
                activated.emplace_back(frame->widget(), frame->windowState());
        });
        const std::pair<const char*, std::function<void(const std::string&)>> commands[] = {
            {"File > Open", [&](const std::string& path) { OpenThroughMenu(*main, path); }},
            {"collected files", [&](const std::string& path) { main->OpenCollectedFiles({path}); }},
        };
        int n = 0;
        for (const auto& [what, open] : commands) {
            SCOPED_TRACE(what);
            // The chart windows minimized and the table in front.
            for (QMdiSubWindow* frame : main->ChildrenInIndexOrder())
                if (dynamic_cast<FileChartWindow*>(frame->widget()))
                    frame->showMinimized();
            main->mdiArea()->setActiveSubWindow(Frame(table));
            ASSERT_EQ(main->ActiveChildWidget(), table);
            QWidget* first = nullptr;
            for (QMdiSubWindow* frame : main->ChildrenInIndexOrder())
                if (!first && dynamic_cast<FileChartWindow*>(frame->widget()))
                    first = frame->widget();
            activated.clear();
            const std::string path = WriteFile("b" + std::to_string(++n) + ".hst", table_fixtures::Recording(2, 10), GenerationCurrent);
            open(path);
            ASSERT_FALSE(activated.empty());
            EXPECT_EQ(activated.back().first->windowTitle().toStdString(), path);
            EXPECT_EQ(activated.size(), 2u);
            EXPECT_EQ(activated.front().first, first);
            EXPECT_EQ(activated.front().second.testFlag(Qt::WindowMaximized), maximized);
            EXPECT_FALSE(activated.front().second.testFlag(Qt::WindowMinimized));
            EXPECT_FALSE(Frame(first)->isMinimized());
        }
        EXPECT_TRUE(ui.MessageTexts().empty());
    }
}

}  // namespace
