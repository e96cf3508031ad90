#include "live_fixture.h"
#include "main/history/history_pass.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace live;

namespace {

constexpr int64_t PassMs = 500;

// Recorders in the history-object list whose pens name no device: a due recorder that records
// runs its recording pass, which writes nothing, so the pass's count tells when records fall due.
class Schedule : public LiveRecording {
protected:
    CHistory* Idle(uint16_t interval) {
        HIST_ID request;
        request.FilePath = dir.file("never.hst");
        request.RecordInterval = interval;
        CHistory* h = CreateHistory(request, HistoryCreate, nullptr);
        h->Instantaneous = true;
        return h;
    }

    // Runs passes every 500 ms for `durationMs` from the clock's time; the clock times of the
    // passes that recorded. No pass may record twice.
    std::vector<int64_t> Run(FakeClock& clock, int64_t durationMs) {
        std::vector<int64_t> recorded;
        for (int64_t end = clock.NowMs() + durationMs; clock.NowMs() < end; clock.Advance(PassMs)) {
            const int count = RunHistoryPass(clock);
            EXPECT_LE(count, 1);
            if (count)
                recorded.push_back(clock.NowMs());
        }
        return recorded;
    }
};

std::vector<int64_t> Every(int64_t first, int64_t step, size_t count) {
    std::vector<int64_t> times;
    for (size_t i = 0; i < count; ++i)
        times.push_back(first + static_cast<int64_t>(i) * step);
    return times;
}

}  // namespace

TEST_F(Schedule, FirstRecordTwoSecondsAfterArmingThenOneIntervalApart) {
    for (const int64_t start : {int64_t{1}, int64_t{1} << 31, (int64_t{1} << 32) - 3000, int64_t{1} << 40}) {
        CHistory* h = Idle(5);
        RestartHistorySchedules();  // Play
        FakeClock clock(start);
        // Arming pass and the 2 s after it: nothing; then every 5 s from the start tick.
        EXPECT_EQ(Run(clock, 22'500), Every(start + 2000, 5000, 5)) << start;
        // Passes that came 20 s late record once, then at the next slot of the schedule: the slots
        // that went by are skipped, not made up half a second apart.
        clock.Advance(20'000);
        const int64_t late = clock.NowMs();
        EXPECT_EQ(Run(clock, 10'000), (std::vector<int64_t>{late, late + 4500, late + 9500})) << start;
        ReleaseHistory(h);
    }
}

// A recorder armed long before it records (its window waited for a device to answer): one record
// per interval from the first on, not a burst that makes up the time it waited.
TEST_F(Schedule, ARecorderThatStartsRecordingLateRecordsOncePerInterval) {
    CHistory* h = Idle(1);
    h->SetRecording(false);
    FakeClock clock(0);
    EXPECT_TRUE(Run(clock, 20'000).empty());
    h->SetRecording(true);
    EXPECT_EQ(Run(clock, 20'000), Every(20'000, 1000, 20));
}

TEST_F(Schedule, KeepsRecordingAfterThirtyDays) {
    CHistory* h = Idle(3600);
    RestartHistorySchedules();
    FakeClock clock(1000);
    const int64_t day = 86'400'000;
    const std::vector<int64_t> recorded = Run(clock, 30 * day + 2500);
    EXPECT_EQ(recorded, Every(3000, 3'600'000, 30 * 24 + 1));
    EXPECT_TRUE(h->IsRecording());
}

TEST_F(Schedule, NothingIsRecordedWhileRecordingIsOffAndStopAndPlayReArm) {
    CHistory* h = Idle(5);
    FakeClock clock(10'000);
    EXPECT_TRUE(Run(clock, 20'000).empty());  // never switched on
    RestartHistorySchedules();
    EXPECT_EQ(Run(clock, 10'000), Every(32'000, 5000, 2));
    StopHistoryRecording();
    EXPECT_TRUE(Run(clock, 20'000).empty());
    // Play arms the schedule again; the interval applied before still counts from the new start.
    const int64_t play = clock.NowMs();
    RestartHistorySchedules();
    EXPECT_EQ(Run(clock, 12'500), Every(play + 7000, 5000, 2));
    EXPECT_TRUE(h->IsIdle());
}

TEST_F(Schedule, AChangedIntervalStartsTheScheduleAgain) {
    struct Case {
        uint16_t from, to;
    };
    for (const Case c : {Case{5, 3600}, Case{3600, 5}}) {
        CHistory* h = Idle(c.from);
        RestartHistorySchedules();
        FakeClock clock(0);
        Run(clock, 8 * 3'600'000);  // a long run at the old interval
        h->SetRecordInterval(c.to);
        const int64_t changed = clock.NowMs();
        // Two seconds later, then at the new interval: no gap of the old schedule, no burst.
        EXPECT_EQ(Run(clock, 3 * c.to * 1000 + 2500), Every(changed + 2000, c.to * 1000, 4)) << c.from;
        h->SetRecordInterval(c.to);  // the same interval again changes nothing
        EXPECT_EQ(Run(clock, c.to * 1000).size(), 1u);
        ReleaseHistory(h);
    }
}

TEST_F(Schedule, EntriesThatOnlyReadOrWriteFilesNeverRecord) {
    HISTOLD2_ID request;
    request.FilePath = dir.file("old.hst");
    CreateHistoryOLD2(request, HistoryRead, nullptr);
    CHistory* reader = CreateHistory(HIST_ID{}, HistoryRead, nullptr);
    FakeClock clock(0);
    EXPECT_TRUE(Run(clock, 10'000).empty());
    EXPECT_FALSE(reader->IsRecording());
}

TEST_F(Schedule, RecordersComeAndGoWhileTheHistoryThreadRuns) {
    std::atomic<bool> stop{false};
    FakeClock clock(0);
    std::thread historyThread([&] {
        while (!stop) {
            RunHistoryPass(clock);
            clock.Advance(PassMs);
        }
    });
    for (int i = 0; i < 200; ++i) {
        HIST_ID request;
        request.Devices[0] = "Dev1";
        request.Channels[0] = "P0";
        request.FilePath = dir.file("r" + std::to_string(i % 4) + ".hst");
        CHistory* h = CreateHistory(request, HistoryCreate, nullptr);
        h->SetPenTable(pens.data());
        h->Instantaneous = true;
        h->SetRecording(true);
        SetHistoryInterval(h, static_cast<uint16_t>(i % 3));
        {
            DeviceListLock lock;
            device->Values[0][0] = static_cast<float>(i);
        }
        if (i % 5 == 0)
            RestartHistorySchedules();
        if (i % 2 == 0)
            ReleaseHistory(h);
    }
    // Let the thread go on with the recorders that stay before stopping it.
    for (const int64_t settled = clock.NowMs() + 10 * PassMs; clock.NowMs() < settled;)
        std::this_thread::yield();
    stop = true;
    historyThread.join();

    // The released recorders left the list; the kept ones (odd i, files r1 and r3) are all there.
    DeviceListLock lock;
    ASSERT_EQ(g_HistoryList.size(), 100u);
    for (const auto& entry : g_HistoryList) {
        const auto* h = std::get_if<CHistory*>(&entry);
        ASSERT_NE(h, nullptr);
        const std::string file = (*h)->GetFileName();
        EXPECT_TRUE(file == dir.file("r1.hst") || file == dir.file("r3.hst")) << file;
    }
}
