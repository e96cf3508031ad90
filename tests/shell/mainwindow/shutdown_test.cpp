/*
 * Tests how closing the main window shuts the program down: which monitoring windows are asked,
 * the order in which the acquisition thread, link, devices, history thread and device lists go,
 * and how a pass that never returns bounds the wait. Order is checked through positions in the
 * event log the fakes write.
 */
#include "shell_fakes.h"

#include "main/device/link_state.h"
#include "main/frame/language.h"
#include "platform/settings_store.h"
#include "platform/ui/poll_timer.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <mutex>

namespace {

using ShutdownTest = ShellTest;

// Gives the position of the first occurrence; a missing event is a non-fatal failure and yields
// log.size(), which sorts after every real position.
std::size_t IndexOf(const EventLog& log, const std::string& event) {
    const auto found = std::find(log.begin(), log.end(), event);
    EXPECT_NE(found, log.end()) << event;
    return static_cast<std::size_t>(found - log.begin());
}

TEST_F(ShutdownTest, ClosingWithoutChildrenAsksNothing) {
    auto window = Start();
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(ui.Calls().empty());
}

TEST_F(ShutdownTest, OnlyTheFirstUnconfirmedMonitoringWindowIsAskedAndNoKeepsTheProgram) {
    auto window = Start();
    auto* second = new FakeGraph("Segunda?");
    AddChild(*window, second);
    auto* first = new FakeGraph("Primeira?");
    AddChild(*window, first);  // active: first in index order

    // One scripted No answers the only question asked: the close is refused, first stays
    // unconfirmed and both graphs stay counted.
    ui.AnswerQuestion(Ui::Answer::No);
    EXPECT_FALSE(window->close());
    ASSERT_EQ(ui.Calls().size(), 1u);
    EXPECT_EQ(ui.Calls()[0].text, "Primeira?");
    EXPECT_FALSE(first->confirmed);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->MonitorWindowCount, 2);

    // Yes: the program closes, and the second window closes as confirmed without asking.
    ui.AnswerQuestion(Ui::Answer::Yes);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(ui.Calls().size(), 2u);
    EXPECT_EQ(window->MonitorWindowCount, 0);
    // Closed subwindows may remain listed until deleted, so either an empty list or one with no
    // visible window passes.
    EXPECT_TRUE(window->mdiArea()->subWindowList().isEmpty() ||
                std::none_of(window->mdiArea()->subWindowList().begin(), window->mdiArea()->subWindowList().end(),
                             [](QMdiSubWindow* w) { return w->isVisible(); }));
}

TEST_F(ShutdownTest, RunningAcquisitionStopsBeforeTheLinkClosesAndListsAreFreedLast) {
    std::atomic<int> passes{0};
    // Each pass takes LinkMutex and counts itself; the test waits for the first pass before
    // closing.
    monitor.pollPass = [&] {
        std::lock_guard lock(LinkMutex());
        ++passes;
    };
    {
        SettingsStore store;
        // The Settings key is created before start; after the close, the Debug subkey's Enabled
        // value is read back from under it.
        ASSERT_TRUE(store.OpenKey("\\Software\\Kelvane\\Plotmira\\Settings", true));
    }
    auto window = Start();
    window->DebugEnabled = true;
    window->ThreadMain->SetInterval(1);
    window->ThreadMain->SetActive(true);
    // Waits up to about 5 s for one pass, so the close meets an acquisition that is really
    // running.
    for (int i = 0; i < 5000 && passes == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The link is marked open only now, so link.close in the log can come only from the shutdown.
    link.open = true;
    ASSERT_TRUE(window->close());
    EXPECT_EQ(window->ThreadMain, nullptr);
    EXPECT_EQ(window->ThreadHist, nullptr);
    EXPECT_FALSE(window->TimerMain()->isActive());
    EXPECT_FALSE(g_LanguageLoaded);
    // The chain of comparisons fixes the full order: acquisition deleted, link closed, devices
    // deleted, history deleted, lists freed.
    EXPECT_LT(IndexOf(log, "acquisition.deleted"), IndexOf(log, "link.close"));
    EXPECT_LT(IndexOf(log, "link.close"), IndexOf(log, "devices.delete"));
    EXPECT_LT(IndexOf(log, "devices.delete"), IndexOf(log, "history.deleted"));
    EXPECT_LT(IndexOf(log, "history.deleted"), IndexOf(log, "lists.free"));
    // A thread that stopped in time is not let go, unlike the stuck case below.
    EXPECT_FALSE(window->WorkerThreadLetGo());
    SettingsStore store;
    ASSERT_TRUE(store.OpenKey("\\Software\\Kelvane\\Plotmira\\Settings\\Debug", false));
    EXPECT_EQ(store.ReadBool("Enabled"), true);
}

TEST_F(ShutdownTest, AnAcquisitionStuckInAPassEndsTheShutdownWithinItsBound) {
    std::promise<void> entered, release;
    // Shared so the blocked pass can wait on it while the test releases it later through the
    // promise.
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> first{true};
    monitor.pollPass = [&] {
        std::lock_guard lock(LinkMutex());
        // Only the first pass blocks: it signals entered, then waits while still holding
        // LinkMutex.
        if (first.exchange(false)) {
            entered.set_value();
            released.wait();
        }
    };
    auto window = Start();
    // With a 50 ms limit the shutdown gives up on the blocked pass quickly.
    window->AcquisitionWaitLimit = std::chrono::milliseconds(50);
    window->ThreadMain->SetInterval(1);
    // A raw pointer is kept because the window drops ThreadMain without deleting it when the wait
    // runs out; the test deletes it once it stops.
    AcquisitionThread* stuck = window->ThreadMain.get();
    window->ThreadMain->SetActive(true);
    entered.get_future().wait();
    link.open = true;

    ASSERT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->ThreadMain, nullptr);
    // The pass still holds the link and the devices: neither is touched under it.
    EXPECT_TRUE(link.open);
    EXPECT_EQ(std::count(log.begin(), log.end(), "devices.delete"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "lists.free"), 0);
    EXPECT_TRUE(window->WorkerThreadLetGo());

    // Releasing the pass lets the thread finish; up to about 10 s is allowed for it to report
    // stopped before it is deleted here.
    release.set_value();
    for (int i = 0; i < 10000 && !stuck->GetStopped(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(stuck->GetStopped());
    delete stuck;
}

}  // namespace
