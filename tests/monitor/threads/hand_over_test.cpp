/*
 * Checks the hand-over between the polling thread and a window. The thread, uThreadMain, runs
 * PollDevices over fake devices A, B and C through FakePollEnvironment. When a window clears the
 * run flag, WaitPassDone must return only after the pass in progress has made all its reads. No
 * pass may start again until the flag is set. A further test has a pass throw on every run and
 * checks that the thread reports it once and keeps going.
 */
#include "device_list_fixture.h"
#include "eventually.h"
#include "fake_poll_environment.h"

#include "main/device/link_state.h"
#include "main/monitor/poll_devices.h"
#include "main/monitor/uthreadmain.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace {

using namespace std::chrono_literals;

class HandOver : public DeviceListTest {
protected:
    HandOver() {
        Add("A");
        Add("B");
        Add("C");
    }
    // The interval of 1 makes passes follow each other quickly; index and readCount are the
    // fixture's own, and every pass receives them.
    std::unique_ptr<uThreadMain> Start(WorkerNotice::Show report = [](const std::string&) {}) {
        auto thread = std::make_unique<uThreadMain>(handOver, [this] { PollDevices(index, readCount, env); },
                                                    Clock::System(), std::move(report));
        thread->SetInterval(1);
        return thread;
    }

    PassHandOver handOver;
    FakePollEnvironment env;
    int index = 0;
    int readCount = 0;
};

TEST_F(HandOver, AWaiterReturnsOnlyOnceThePassInProgressHasEnded) {
    std::promise<void> entered, release;
    std::shared_future<void> released = release.get_future().share();
    bool blocked = false;  // touched by the pass only
    env.onRead = [&](CDevice& device) {
        // The first read of B parks the pass until release is set, holding it in the middle of its
        // three reads.
        if (device.Id.Label == "B" && !blocked) {
            blocked = true;
            entered.set_value();
            released.wait();
        }
    };
    auto thread = Start();
    thread->SetActive(true);
    entered.get_future().wait();  // the pass is in the middle of its reads

    thread->SetActive(false);
    std::size_t readsWhenDone = 0;
    auto waiter = std::async(std::launch::async, [&] {
        const bool done = handOver.WaitPassDone(30s);
        readsWhenDone = env.reads.size();  // the pass has ended: nothing else writes it now
        return done;
    });
    // After 50 ms the waiter is still blocked, because B's read has not returned.
    EXPECT_EQ(waiter.wait_for(50ms), std::future_status::timeout);
    EXPECT_FALSE(handOver.PollDone());
    {
        // The pass holds the link: an idle-link close or another exchange has to wait.
        std::unique_lock link(LinkMutex(), std::try_to_lock);
        EXPECT_FALSE(link.owns_lock());
    }
    // Releasing B lets the pass read C and end, and only then may the waiter return.
    release.set_value();
    ASSERT_TRUE(waiter.get());
    EXPECT_EQ(readsWhenDone, 3u);  // A, B and C: the pass was finished, not cut short
    EXPECT_EQ(env.TakeReads(), "ABC");
    thread->Terminate();
    EXPECT_TRUE(Eventually([&] { return thread->GetStopped(); }));
}

TEST_F(HandOver, AWindowThatWaitedHasTheLinkToItselfUntilItLetsTheThreadRunAgain) {
    std::atomic<int> onLink{0};
    std::atomic<int> overlaps{0};
    std::atomic<int> deviceReads{0};
    auto useLink = [&] {
        if (onLink.fetch_add(1) != 0)
            ++overlaps;
        std::this_thread::yield();
        onLink.fetch_sub(1);
    };
    env.onRead = [&](CDevice&) {
        useLink();
        ++deviceReads;
    };
    auto thread = Start();
    // A thousand rounds look for any pass that starts after WaitPassDone has returned and before
    // the flag is set again.
    for (int round = 0; round < 1000; ++round) {
        thread->SetActive(true);
        // Even rounds wait for a read, so that the wait meets a pass already running; odd rounds
        // clear the flag at once, possibly before any pass starts.
        if (round % 2 == 0) {
            const int before = deviceReads.load();
            ASSERT_TRUE(Eventually([&] { return deviceReads > before; }));
        }
        thread->SetActive(false);
        ASSERT_TRUE(handOver.WaitPassDone(30s));
        // The window's own transfer, without the link mutex: the hand-over alone keeps passes out.
        const int readsBefore = deviceReads.load();
        useLink();
        std::this_thread::yield();
        useLink();
        ASSERT_EQ(deviceReads.load(), readsBefore) << "a pass ran after the hand-over, round " << round;
    }
    // useLink counts an overlap whenever two users are inside it together, so zero means the
    // window and the passes never shared the link.
    EXPECT_EQ(overlaps.load(), 0);
    thread->Terminate();
    EXPECT_TRUE(Eventually([&] { return thread->GetStopped(); }));
}

TEST_F(HandOver, AnErrorThatEscapesAPassIsReportedOnceAndTheThreadGoesOn) {
    std::mutex reportsMutex;
    std::vector<std::string> reports;
    std::atomic<int> passes{0};
    auto thread = std::make_unique<uThreadMain>(
        handOver,
        [&] {
            ++passes;
            throw std::runtime_error("mem\xC3\xB3ria esgotada");  // exception texts are UTF-8
        },
        Clock::System(),
        [&](const std::string& text) {
            std::lock_guard lock(reportsMutex);
            reports.push_back(text);
        });
    thread->SetInterval(1);
    thread->SetActive(true);
    // Every pass throws, yet three or more passes must run, so the thread survives each error.
    ASSERT_TRUE(Eventually([&] { return passes >= 3; }));
    thread->SetActive(false);
    ASSERT_TRUE(handOver.WaitPassDone(30s));
    EXPECT_FALSE(thread->GetStopped());
    std::lock_guard lock(reportsMutex);
    // A single report holds a fixed prefix and the exception text converted out of UTF-8, even
    // though every pass failed.
    EXPECT_EQ(reports, std::vector<std::string>{"Erro na aquisi\xE7\xE3o dos dispositivos: mem\xF3ria esgotada"});
}

}  // namespace
