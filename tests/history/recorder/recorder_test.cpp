#include "live_fixture.h"
#include "main/history/history_pass.h"
#include "main/history/recording_reader.h"
#include "main/history/user_notice.h"
#include "scripted_ui_scope.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cmath>
#include <thread>

using namespace live;

namespace {

class LiveRecorder : public LiveRecording {};

}  // namespace

TEST_F(LiveRecorder, NewFileGetsHeaderAndTwentyChannelRecordsFromTheFirstDeviceThenTheRecord) {
    device->Values[0][0] = 2345.0f;
    device->Values[1][0] = -12.0f;
    device->Decimals[0] = 2;
    device->Decimals[1] = 1;
    device->InputTypes[0] = 5;
    constants.SetEnabled1(true);
    constants.SetValue1(150);
    constants.SetName1("Alta");
    constants.SetTag1("CT1");
    constants.SetUnit1("C");
    constants.SetValue2(7);  // constant 2 disabled
    HIST_ID request = Request({"P0", "P1"});
    request.RecordInterval = 3725;
    CHistory* h = Recorder(request);

    ASSERT_TRUE(h->RecordSampleAt(Now));
    const std::string bytes = Bytes(request);
    ASSERT_EQ(bytes.size(), DataStart + RecordSize);

    const auto header = hst::DecodeHeader(hst::CurrentLayout, reinterpret_cast<const unsigned char*>(bytes.data()));
    EXPECT_EQ(header.Version, "Vers\xE3o : 1.99");
    EXPECT_EQ(header.Model, "w571");
    EXPECT_EQ(header.Title, "Estufa");
    EXPECT_EQ(header.Serial, "");  // a live recorder has a pen table: no serial, firmware 0
    EXPECT_EQ(header.Firmware, 0);
    EXPECT_EQ((std::array<int, 4>{header.Hours, header.Minutes, header.Seconds, header.Milliseconds}),
              (std::array<int, 4>{1, 2, 5, 0}));

    const auto pen0 = ChannelAt(bytes, 0);
    EXPECT_EQ(pen0.Present, 1);
    EXPECT_EQ(pen0.Model, "w571");
    EXPECT_EQ(pen0.Device, "Dev1");
    EXPECT_EQ(pen0.Channel, "P0");
    EXPECT_EQ(pen0.Tag, "TAG0");
    EXPECT_EQ(pen0.Unit, "U0");
    EXPECT_EQ(pen0.Decimals, 2);
    EXPECT_EQ(pen0.InputType, 5);
    const auto const1 = ChannelAt(bytes, 8);
    EXPECT_EQ(const1.Present, 1);
    EXPECT_EQ(const1.Model, "Const.");
    EXPECT_EQ(const1.Channel, "Const.");
    EXPECT_EQ(const1.Device, "Alta");
    EXPECT_EQ(const1.Tag, "CT1");
    EXPECT_EQ(const1.InputType, 0);
    EXPECT_EQ(ChannelAt(bytes, 9).Present, 0);
    const auto empty = ChannelAt(bytes, 2);
    EXPECT_EQ(empty.Present, 0);
    EXPECT_EQ(empty.Model, "");
    EXPECT_EQ(empty.InputType, 0);

    EXPECT_DOUBLE_EQ(hst::GetF64(reinterpret_cast<const unsigned char*>(bytes.data()) + DataStart), Now);
    EXPECT_EQ(ValueAt(bytes, 0, 0), 2345.0f);  // raw values, unscaled
    EXPECT_EQ(ValueAt(bytes, 0, 1), -12.0f);
    EXPECT_EQ(ValueAt(bytes, 0, 8), 150.0f);
    EXPECT_EQ(StateAt(bytes, 0, 8), -9999);
    EXPECT_EQ(ValueAt(bytes, 0, 9), -9999.0f);
    EXPECT_EQ(ValueAt(bytes, 0, 10), -9999.0f);  // the unused label names no device
    EXPECT_EQ(StateAt(bytes, 0, 10), -9999);

    // The program's own reader takes the file back: values divided by 10^decimals.
    CDevice back(DEV_ID{});
    ASSERT_TRUE(ReadRecording(request.FilePath, {hst::CurrentLayout, false, false}, back));
    EXPECT_FLOAT_EQ(back.Values[0][0], 23.45f);
    EXPECT_FLOAT_EQ(back.Values[1][0], -1.2f);
    EXPECT_FLOAT_EQ(back.Values[8][0], 150.0f);
}

TEST_F(LiveRecorder, AverageRecordsCurrentValuesFirstThenTheSumsOverTheirCountsAndClearsThem) {
    // Pen 1 reads parameter 10: a device keeps a sum for every channel, not only the first eight.
    const HIST_ID request = Request({"P0", "P10"});
    CHistory* h = Recorder(request);
    h->Instantaneous = false;
    h->Average = true;
    device->Values[0][0] = 10.0f;
    device->Values[10][0] = 40000.0f;
    device->Sums[0] = 30.0f;
    device->SumCounts[0] = 2;
    device->Sums[10] = 120300.0f;
    device->SumCounts[10] = 3;

    ASSERT_TRUE(h->RecordSampleAt(Now));  // first record: current values, sums kept
    EXPECT_EQ(device->SumCounts[0], 2);
    ASSERT_TRUE(h->RecordSampleAt(Now + 1));  // averages, sums cleared
    EXPECT_EQ(device->SumCounts[10], 0);
    EXPECT_EQ(device->Sums[10], 0.0f);
    ASSERT_TRUE(h->RecordSampleAt(Now + 2));  // nothing summed since: current values

    const std::string bytes = Bytes(request);
    ASSERT_EQ(Records(bytes), 3u);
    const float expected[3][2] = {{10.0f, 40000.0f}, {15.0f, 40100.0f}, {10.0f, 40000.0f}};
    for (size_t r = 0; r < 3; ++r)
        for (size_t slot = 0; slot < 2; ++slot)
            EXPECT_EQ(ValueAt(bytes, r, slot), expected[r][slot]) << r << "," << slot;
}

// A paused acquisition leaves its last values in the devices: they are no sample. A slot whose device
// has no reading of the run under way records the missing value; with no current reading at all the
// recorder appends nothing.
TEST_F(LiveRecorder, ReadingsLeftByAPausedAcquisitionAreNoSamples) {
    CDevice& other = AddLiveDevice("Dev2", 2);
    HIST_ID request = Request({"P0"});
    request.Devices[1] = "Dev2";
    request.Channels[1] = "P1";
    CHistory* h = Recorder(request);
    device->Values[0][0] = 235.0f;
    other.Values[1][0] = 17.0f;
    ASSERT_TRUE(h->RecordSampleAt(Now));

    AcquisitionRun::Pause();
    device->Values[0][0] = 500.0f;  // what a reader might leave; not read in this run
    device->Sums[0] = 1000.0f;
    device->SumCounts[0] = 2;
    ASSERT_TRUE(h->RecordSampleAt(Now + 1));
    EXPECT_EQ(Records(Bytes(request)), 1u) << "nothing read since the pause: no record";

    AcquisitionRun::StampReading(other);  // the next run reads Dev2 first
    ASSERT_TRUE(h->RecordSampleAt(Now + 2));
    AcquisitionRun::StampReading(*device);
    ASSERT_TRUE(h->RecordSampleAt(Now + 3));

    const std::string bytes = Bytes(request);
    ASSERT_EQ(Records(bytes), 3u);
    const float expected[3][2] = {{235.0f, 17.0f}, {-9999.0f, 17.0f}, {500.0f, 17.0f}};
    for (size_t r = 0; r < 3; ++r)
        for (size_t slot = 0; slot < 2; ++slot)
            EXPECT_EQ(ValueAt(bytes, r, slot), expected[r][slot]) << r << "," << slot;
    EXPECT_EQ(StateAt(bytes, 1, 0), -9999);
    EXPECT_EQ(device->SumCounts[0], 0) << "an average starts again with the readings that come";
}

TEST_F(LiveRecorder, AlarmStateComparesTheValueInDisplayedUnitsWithThePenLimits) {
    struct Case {
        float raw;
        uint8_t decimals;
        bool average;
        bool lowOn;
        float low;
        bool highOn;
        float high;
        int16_t state;
    };
    const Case cases[] = {
        {2345, 2, false, false, 0, true, 23.0f, 1},     // 23.45 above an enabled high limit
        {2345, 2, false, false, 0, true, 24.0f, 0},
        {100, 1, false, true, 20.0f, true, 5.0f, -1},   // 10.0 below an enabled low limit
        {100, 1, false, false, 20.0f, true, 5.0f, 0},   // below a disabled low limit: 0, even above high
        {40000, 2, true, true, 100.0f, true, 399.0f, 1},  // averaged 400.00 stays 400.00, not a low alarm
        {-9999, 2, false, true, 0.0f, false, 0.0f, -9999},  // a failed read is missing, not in alarm
        {103, 1, false, true, 10.3f, true, 10.3f, 0},     // 10.3 equals both limits of 10.3
        {102, 1, false, true, 10.3f, false, 0.0f, -1},
    };
    for (const Case& c : cases) {
        const HIST_ID request = Request({"P0"}, "alarm.hst");
        CHistory* h = Recorder(request);
        h->Average = c.average;
        h->FirstRecord = false;
        device->Decimals[0] = c.decimals;
        device->Values[0][0] = c.raw;
        device->Sums[0] = c.raw;
        device->SumCounts[0] = 1;
        pens[0] = {};
        pens[0].AlarmLow = c.lowOn;
        pens[0].Low = c.low;
        pens[0].AlarmHigh = c.highOn;
        pens[0].High = c.high;
        ASSERT_TRUE(h->RecordSampleAt(Now));
        EXPECT_EQ(StateAt(Bytes(request), 0, 0), c.state) << c.raw << " low " << c.low << " high " << c.high;
        ReleaseHistory(h);
    }
}

TEST_F(LiveRecorder, ADeviceCarryingTheUnusedLabelGivesItsSlotsNoAlarmStateFromBeyondThePenTable) {
    CDevice& unused = AddLiveDevice(Unused, 1);
    HIST_ID request = Request({"P0"});
    for (size_t k = 8; k < 16; ++k)
        request.Channels[k] = "P0";
    unused.Values[0][0] = 5.0f;
    CHistory* h = Recorder(request);
    ASSERT_TRUE(h->RecordSampleAt(Now));
    const std::string bytes = Bytes(request);
    for (size_t k = 8; k < 16; ++k) {
        EXPECT_EQ(ValueAt(bytes, 0, k), 5.0f);
        EXPECT_EQ(StateAt(bytes, 0, k), 0);
    }
}

TEST_F(LiveRecorder, WritesNothingWhileOffOrWithoutADeviceValueAndIsIdleAfterEveryPass) {
    // Only constants have values: header and channel records, no record.
    constants.SetEnabled1(true);
    const HIST_ID constantsOnly = Request({"NoSuchParam"});
    CHistory* h = Recorder(constantsOnly);
    ASSERT_TRUE(h->RecordSampleAt(Now));
    EXPECT_EQ(Bytes(constantsOnly).size(), DataStart);
    EXPECT_TRUE(h->IsIdle());

    // Recording off: the file stays as it is.
    const HIST_ID off = Request({"P0"}, "off.hst");
    const std::string before = "Vers\xE3o : 1.99 and more";
    dir.write("off.hst", before);
    CHistory* stopped = Recorder(off, HistoryAppend);
    stopped->SetRecording(false);
    ASSERT_TRUE(stopped->RecordSampleAt(Now));
    EXPECT_EQ(Bytes(off), before);
    EXPECT_TRUE(stopped->IsIdle());

    // No pen's device in the list yet: no file until one appears, then its header.
    HIST_ID absent = Request({"P0"}, "absent.hst");
    absent.Devices[0] = "Dev2";
    CHistory* waiting = Recorder(absent);
    ASSERT_TRUE(waiting->RecordSampleAt(Now));
    EXPECT_FALSE(std::filesystem::exists(absent.FilePath));
    AddLiveDevice("Dev2", 1);
    ASSERT_TRUE(waiting->RecordSampleAt(Now));
    EXPECT_EQ(Records(Bytes(absent)), 1u);
}

TEST_F(LiveRecorder, AFileErrorEndsThatRecordingWithAMessageAndTheOtherRecordersGoOn) {
    ScriptedUiScope ui;
    FakeClock clock(1000);
    const HIST_ID good = Request({"P0"}, "good.hst");
    HIST_ID bad = Request({"P0"});
    bad.FilePath = dir.file("no-such-folder/bad.hst");
    CHistory* failing = Recorder(bad);
    CHistory* working = Recorder(good);
    for (int pass = 0; pass < 30; ++pass) {  // 15 s at an interval of 5 s
        RunHistoryPass(clock);
        working->SetRecording(true);  // the chart window's timer sets it at every tick
        failing->SetRecording(true);
        clock.Advance(500);
    }
    EXPECT_EQ(Records(Bytes(good)), 3u);
    EXPECT_FALSE(failing->IsRecording());
    ASSERT_EQ(ui.MessageTexts().size(), 1u);  // told once, not at every record
    EXPECT_TRUE(ui.MessageTexts()[0].contains("bad.hst"));
    EXPECT_TRUE(ui.MessageTexts()[0].contains(QString::fromUtf8("gravação do histórico foi interrompida")));

    // Play tries the file again.
    std::filesystem::create_directory(dir.file("no-such-folder"));
    RestartHistorySchedules();
    EXPECT_TRUE(failing->IsRecording());
    for (int pass = 0; pass < 20; ++pass) {
        RunHistoryPass(clock);
        clock.Advance(500);
    }
    EXPECT_EQ(Records(Bytes(bad)), 1u);
}

TEST(UserNotice, AMessageFromTheHistoryThreadIsQueuedToTheUserInterfaceThreadWithoutWaiting) {
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    ScriptedUiScope ui;
    std::thread historyThread([] { ShowMessageLater(Ui::Icon::Error, QString::fromUtf8("Arquivo não gravado")); });
    historyThread.join();  // returned although nobody has shown the message yet
    EXPECT_TRUE(ui.MessageTexts().empty());
    QCoreApplication::processEvents();
    ASSERT_EQ(ui.MessageTexts().size(), 1u);
    EXPECT_EQ(ui.MessageTexts()[0], QString::fromUtf8("Arquivo não gravado"));
}
