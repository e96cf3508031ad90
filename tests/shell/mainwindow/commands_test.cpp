/*
 * Drives the main window built by ShellTest and its fakes. It covers command enabling, the status
 * label and closing an idle link, window-kind queries and the pen menu, Play and Stop, tool
 * buttons, F1 help and the Window menu. Tests call TimerMainTimer or a command's click handler
 * directly, so results follow without the real timer. Each FakeGraph has confirmed set before its
 * window is closed or the test ends. A thread holding LinkMutex stands for a pass in progress.
 */
#include "shell_fakes.h"

#include "main/device/link_state.h"
#include "platform/settings_store.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>

namespace {

using CommandsTest = ShellTest;

// Automatic communication off: the Play and Stop buttons are shown.
void StoreAutoCommOff() {
    // Called before Start in the tests that need it, so the window starts with Play and Stop
    // shown.
    SettingsStore store;
    ASSERT_TRUE(store.OpenKey("\\Software\\Kelvane\\Plotmira\\Settings\\Preferences", true));
    store.WriteBool("AutoComm", false);
}

struct Expected {
    bool save, exportReport, configure;
};

// One status-timer tick recomputes the enabling, then every action of the three groups is looked
// up by object name and checked; the test argument is unused.
void ExpectCommands(CommandsTest& test, TFormMain& window, Expected expected, const char* situation) {
    window.TimerMainTimer();
    for (const char* name : {"SpeedButtonSave", "SpeedButtonPrint", "ItemSave", "ItemSaveAs", "Fechar1",
                             "FecharTodos1", "ItemPrint"})
        EXPECT_EQ(window.findChild<QAction*>(name)->isEnabled(), expected.save) << name << ", " << situation;
    for (const char* name : {"SpeedButtonExport", "ItemExport", "ItemExpSel", "Relatrios1", "ItemExpXLS"})
        EXPECT_EQ(window.findChild<QAction*>(name)->isEnabled(), expected.exportReport) << name << ", " << situation;
    for (const char* name :
         {"ItemDeviceConfigure", "SpeedButtonDeviceConfigure", "SpeedButtonCfg", "ItemConfiguradores"})
        EXPECT_EQ(window.findChild<QAction*>(name)->isEnabled(), expected.configure) << name << ", " << situation;
    (void)test;
}

TEST_F(CommandsTest, EnablingFollowsNoChildAMonitoringChildAndAFileChild) {
    auto window = Start();
    ExpectCommands(*this, *window, {false, false, true}, "no child");

    auto* graph = new FakeGraph("?");
    QMdiSubWindow* graphWindow = AddChild(*window, graph);
    EXPECT_EQ(window->MonitorWindowCount, 1);
    ExpectCommands(*this, *window, {true, false, false}, "monitoring child");
    graph->confirmed = true;
    graphWindow->close();
    EXPECT_EQ(window->MonitorWindowCount, 0);

    // With the monitoring child gone, a file child enables all three groups.
    QMdiSubWindow* fileWindow = AddChild(*window, new FakeFileWindow(ChildKind::File));
    ExpectCommands(*this, *window, {true, true, true}, "file child");

    // A download in progress disables configuring even while a file child is open.
    window->CollectCount = 1;
    ExpectCommands(*this, *window, {true, true, false}, "file child while downloading");
    window->CollectCount = 0;

    // Deleting the subwindow removes the file child, and the enabling returns to the no-child
    // state.
    delete fileWindow;
    ExpectCommands(*this, *window, {false, false, true}, "table window only");
}

TEST_F(CommandsTest, StatusTimerShowsTheStatusAndClosesAnIdleLinkOnlyWhenFree) {
    auto window = Start();
    // The status text is held as Latin-1 bytes, and the label must show the matching accented
    // text.
    link.status = "Erro de comunica\xE7\xE3o C\xF3" "digo 3";
    link.open = true;
    auto* graph = new FakeGraph("?");
    AddChild(*window, graph);
    window->TimerMainTimer();
    EXPECT_EQ(window->StatusLabel()->text(), QString::fromUtf8("Erro de comunicação Código 3"));
    EXPECT_TRUE(link.open);  // monitoring: the link stays

    graph->confirmed = true;
    // This removes the only monitoring child, so from now on a tick may close the link.
    delete graph->parentWidget();
    std::promise<void> locked, unlock;
    // This holds LinkMutex until unlock is set, as a pass would, so the tick below finds the link
    // busy.
    std::thread pass([&] {
        std::lock_guard lock(LinkMutex());
        locked.set_value();
        unlock.get_future().wait();
    });
    locked.get_future().wait();
    window->TimerMainTimer();
    EXPECT_TRUE(link.open);  // a pass holds the link: closed at a later tick
    unlock.set_value();
    pass.join();
    window->TimerMainTimer();
    EXPECT_FALSE(link.open);
}

TEST_F(CommandsTest, WindowKindQueriesAndPenMenu) {
    auto window = Start();
    EXPECT_FALSE(window->HasOtherMonitorWindow(nullptr));
    auto* graph = new FakeGraph("?");
    AddChild(*window, graph);
    EXPECT_TRUE(window->HasOtherMonitorWindow(nullptr));
    EXPECT_FALSE(window->HasOtherMonitorWindow(graph));

    auto* file = new FakeFileWindow(ChildKind::File);
    AddChild(*window, file);
    AddChild(*window, new FakeFileWindow(ChildKind::FileOld));
    AddChild(*window, new FakeFileWindow(ChildKind::FileOLD2));
    EXPECT_TRUE(window->HasOtherFileWindow(nullptr));
    EXPECT_FALSE(window->HasOtherFileWindow(file));
    EXPECT_FALSE(window->HasOtherFileWindow2(file));
    EXPECT_FALSE(window->HasOtherFileWindow3(file, 7));
    EXPECT_EQ(window->ActiveChild()->Kind(), ChildKind::FileOLD2);

    for (QAction* pen : window->PenMenuItems) {
        pen->setVisible(true);
        pen->setEnabled(true);
    }
    window->findChild<QMenu*>("PenasMenuItem")->setEnabled(true);
    window->HidePenMenu();
    for (QAction* pen : window->PenMenuItems)
        EXPECT_FALSE(pen->isVisible() || pen->isEnabled());
    EXPECT_FALSE(window->findChild<QMenu*>("PenasMenuItem")->isEnabled());
    graph->confirmed = true;
}

TEST_F(CommandsTest, PlayRunsTheAcquisitionAndStopWaitsForThePass) {
    std::atomic<int> passes{0};
    // Counts the passes the acquisition thread runs through the monitor fake.
    monitor.pollPass = [&] { ++passes; };
    StoreAutoCommOff();
    auto window = Start();
    // A 1 ms interval makes the first pass come soon; the loop below waits up to about five
    // seconds for it.
    window->ThreadMain->SetInterval(1);
    window->SButtonPlayCommClick();
    EXPECT_TRUE(window->ThreadMain->GetActive());
    EXPECT_FALSE(Action(*window, "SButtonPlayComm")->isEnabled());
    EXPECT_TRUE(Action(*window, "SButtonStopComm")->isEnabled());
    for (int i = 0; i < 5000 && passes == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    window->SButtonStopCommClick();
    EXPECT_FALSE(window->ThreadMain->GetActive());
    EXPECT_TRUE(window->PollDone());
    const int after = passes;
    EXPECT_TRUE(Action(*window, "SButtonPlayComm")->isEnabled());
    EXPECT_FALSE(Action(*window, "SButtonStopComm")->isEnabled());
    EXPECT_TRUE(ui.MessageTexts().empty());
    // After the thread stops, the last call the fakes logged is stopping the recorders.
    EXPECT_EQ(log.back(), "recorders.stop");
    EXPECT_GT(after, 0);
}

TEST_F(CommandsTest, StopGivesUpOnAPassThatDoesNotEndAndTheWindowStaysUsable) {
    std::promise<void> entered, release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> first{true};
    // Only the first pass blocks until release. The 20 ms AcquisitionWaitLimit makes Stop give up
    // on it, show one message and re-enable Play.
    monitor.pollPass = [&] {
        if (first.exchange(false)) {
            entered.set_value();
            released.wait();
        }
    };
    StoreAutoCommOff();
    auto window = Start();
    window->AcquisitionWaitLimit = std::chrono::milliseconds(20);
    window->ThreadMain->SetInterval(1);
    window->SButtonPlayCommClick();
    entered.get_future().wait();
    window->SButtonStopCommClick();
    ASSERT_EQ(ui.MessageTexts().size(), 1u);
    EXPECT_TRUE(ui.MessageTexts()[0].contains(QString::fromUtf8("não responde")));
    EXPECT_TRUE(Action(*window, "SButtonPlayComm")->isEnabled());
    release.set_value();
    // The blocked pass is released and must end before the window is destroyed when the test ends.
    EXPECT_TRUE(window->HandOver.WaitPassDone(std::chrono::seconds(10)));
}

}  // namespace

namespace {

TEST_F(CommandsTest, AToolButtonRunsTheCommandOfItsMenuItem) {
    auto window = Start();
    int opened = 0;
    QObject::connect(Action(*window, "ItemOpen"), &QAction::triggered, [&] { ++opened; });
    // The open command shows a file dialog; the scripted answer cancels it, so the trigger
    // returns.
    ui.AnswerOpenFile(std::nullopt);  // the open dialog, cancelled
    Action(*window, "SpeedButtonOpen")->trigger();
    EXPECT_EQ(opened, 1);
}

}  // namespace

namespace {

TEST_F(CommandsTest, F1OpensTheHelpFileAndSaysSoWhenItIsMissing) {
    auto window = Start();
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &f1);
    ASSERT_EQ(ui.MessageTexts().size(), 1u);
    EXPECT_TRUE(ui.MessageTexts()[0].contains("Plotmir.chm")) << ui.MessageTexts()[0].toStdString();
}

TEST_F(CommandsTest, TheWindowMenuListsTheChildrenAndMarksTheActiveOne) {
    auto window = Start();
    auto* first = new FakeFileWindow(ChildKind::File);
    first->setWindowTitle("um.hst");
    AddChild(*window, first);
    auto* second = new FakeFileWindow(ChildKind::FileOld);
    second->setWindowTitle("dois.hst");
    AddChild(*window, second);
    QMenu* menu = window->findChild<QMenu*>("Janela1");
    for (int round = 0; round < 2; ++round) {  // rebuilt, not appended, each time it opens
        emit menu->aboutToShow();
        QStringList entries;
        QString checked;
        for (QAction* action : menu->actions())
            if (action->property("windowListEntry").toBool() && !action->isSeparator()) {
                entries << action->text();
                if (action->isChecked())
                    checked = action->text();
            }
        EXPECT_EQ(entries, QStringList({"&1 um.hst", "&2 dois.hst"}));
        // The child added last is the active one, so its entry is the checked one.
        EXPECT_EQ(checked, "&2 dois.hst");
    }
}

}  // namespace
