/*
 * Tests what the acquisition thread and the link rely on: PassHandOver's run flag and pass
 * bookkeeping, StopWorkerThread's bounded wait, and the services that close an idle link or reopen
 * Modbus TCP. A thread holding LinkMutex stands for a pass in progress, and promises order the
 * steps between threads.
 */
#include "main/device/link_state.h"
#include "main/shell/link_services.h"
#include "main/monitor/pass_hand_over.h"
#include "main/monitor/uthreadmain.h"
#include "main/shell/worker_threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

namespace {

using namespace std::chrono_literals;

TEST(PassHandOver, NoPassStartsWhileTheRunFlagIsClear) {
    PassHandOver handOver;
    EXPECT_TRUE(handOver.PollDone());
    EXPECT_TRUE(handOver.WaitPassDone(0ms));
    EXPECT_FALSE(handOver.TryBeginPass());
    handOver.SetActive(true);
    ASSERT_TRUE(handOver.TryBeginPass());
    EXPECT_FALSE(handOver.PollDone());
    // Clearing the run flag does not end a pass already begun: the wait times out until EndPass
    // runs on another thread, and after that no pass may begin.
    handOver.SetActive(false);
    EXPECT_FALSE(handOver.WaitPassDone(10ms));
    std::thread finisher([&] { handOver.EndPass(); });
    EXPECT_TRUE(handOver.WaitPassDone(10s));
    finisher.join();
    EXPECT_FALSE(handOver.TryBeginPass());
}

TEST(StopWorkerThread, GivesUpOnAPassThatDoesNotEnd) {
    PassHandOver handOver;
    std::promise<void> entered;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    bool first = true;
    // Only the first pass blocks, until release is set; later passes return at once, so the second
    // stop can succeed.
    uThreadMain thread(handOver, [&] {
        if (first) {
            first = false;
            entered.set_value();
            released.wait();
        }
    });
    thread.SetInterval(1);
    thread.SetActive(true);
    entered.get_future().wait();
    // The first pass is still blocked when the 30 ms run out, so the stop fails and the thread is
    // not marked stopped.
    EXPECT_FALSE(StopWorkerThread(thread, 30ms));
    EXPECT_FALSE(thread.GetStopped());
    release.set_value();
    EXPECT_TRUE(StopWorkerThread(thread, 10s));
}

// Records the settings it is opened with instead of opening anything; TcpChosen picks the serial
// or the TCP path.
class FakeLink : public NoLinkServices {
public:
    bool IsOpen() override { return open; }
    void CloseCurrent() override { open = false; }
    bool TcpChosen() override { return tcp; }
    void OpenTcp(const TcpLinkSettings& settings) override {
        opened = settings;
        open = true;
    }
    bool open = false;
    bool tcp = false;
    TcpLinkSettings opened;
};

TEST(CloseIdleLink, WaitsForTheLinkToBeFree) {
    FakeLink link;
    link.open = true;
    std::promise<void> locked;
    std::promise<void> unlock;
    std::thread pass([&] {
        std::lock_guard lock(LinkMutex());
        locked.set_value();
        unlock.get_future().wait();
    });
    locked.get_future().wait();
    // The other thread holds LinkMutex, so the close is refused. Once the mutex is free the link
    // closes, and an already closed link returns false.
    EXPECT_FALSE(CloseIdleLink(link));
    EXPECT_TRUE(link.open);
    unlock.set_value();
    pass.join();
    EXPECT_TRUE(CloseIdleLink(link));
    EXPECT_FALSE(link.open);
    EXPECT_FALSE(CloseIdleLink(link));
}

TEST(ReopenTcpLink, UsesTheLatestPublishedSettingsOnlyForModbusTcp) {
    FakeLink link;
    TcpSettingsSnapshot snapshot;
    snapshot.Publish({"127.0.0.1", "1502", "300"});
    ReopenTcpLink(link, snapshot);
    EXPECT_FALSE(link.open);  // serial chosen: nothing
    link.tcp = true;
    snapshot.Publish({"127.0.0.2", "1503", "400"});
    ReopenTcpLink(link, snapshot);
    ASSERT_TRUE(link.open);
    EXPECT_EQ(link.opened.ip, "127.0.0.2");
    EXPECT_EQ(link.opened.port, "1503");
    EXPECT_EQ(link.opened.timeout, "400");
}

}  // namespace
