// Live recordings end to end against devsim over Modbus TCP, read back from their files: one record
// per interval, each from a reading taken (late history passes skip their slots, a paused acquisition
// records nothing), and a file recorded with other pens is never continued.

#include "devsim_process.h"
#include "eventually.h"
#include "live_scenario.h"
#include "plugin_folder.h"
#include "scripted_ui_scope.h"
#include "temp_home.h"

#include "main/history/history.h"
#include "main/history/hst_layout.h"
#include "main/history/recording_reader.h"
#include "main/monitor/forms/uconfmonitor.h"
#include "main/monitor/forms/ugraph.h"
#include "main/monitor/history_pass_gate.h"
#include "main/shell/forms/monitor_window_opener.h"
#include "main/shell/forms/umain.h"
#include "platform/delphi_time.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

namespace {

using Recording = std::unique_ptr<CDevice>;

constexpr double Second = 1.0 / 86400;

// Lets the program run (its windows, timers and threads) for `ms`.
void RunFor(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The recording in the file as the program's reader takes it (values in displayed units); LoadResult
// 1 while the file holds no complete recording yet.
Recording Read(const QString& path) {
    auto device = std::make_unique<CDevice>(DEV_ID{});
    device->LoadResult = ReadRecording(path.toStdString(), {hst::CurrentLayout, false, false}, *device) ? 0 : 1;
    return device;
}

std::size_t RecordCount(const QString& path) {
    const Recording read = Read(path);
    return read->LoadResult == 0 && !read->Times.empty() ? read->Times[0].size() : 0;
}

class RecordingEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sim.running()) << sim.error();
        ASSERT_NO_FATAL_FAILURE(StoreLiveLink(LiveLink::ModbusTcp(sim.tcpPort())));
        main = std::make_unique<TFormMain>();
        main->show();
        main->ThreadMain->SetInterval(200);
    }
    void TearDown() override {
        if (main) {
            main->ThreadMain->SetActive(false);
            for (TFormGraph* window : windows)
                window->SetCloseConfirmed(true);
            main->close();
        }
        main.reset();
    }

    TFormConfMonitor& Dialog() { return main->MonitorWindows().FormConfMonitor(); }

    // Device > Monitor, pen 1 on D1's first channel with `decimals` and `unit`, recorded every second
    // into `file`; then Apply. The window opened is windows.back().
    void Monitor(const char* decimals, const char* unit, const QString& file, bool newFile) {
        TFormGraph* window = nullptr;
        MonitorThroughDialog(*main, {.Decimals = decimals, .File = file, .Unit = unit, .NewFile = newFile}, window);
        if (window)
            windows.push_back(window);
    }

    void Close(TFormGraph* window) {
        window->SetCloseConfirmed(true);
        window->parentWidget()->close();
        windows.erase(std::find(windows.begin(), windows.end(), window));
        ASSERT_TRUE(EventuallyWithEvents([&] { return main->MonitorWindowCount == static_cast<int>(windows.size()); }));
    }

    bool RecordsReach(const QString& file, std::size_t count) {
        return EventuallyWithEvents([&] { return RecordCount(file) >= count; });
    }

    TempHome home;
    ScriptedUiScope ui;
    TestPluginFolder plugins{{{TestPluginFolder::Built("wmoq"), "wmoq.so"}}};
    DevsimProcess sim{DevsimProcess::Options().tcpOnly().slave(1, "1 100\n")};
    QTemporaryDir folder;
    std::unique_ptr<TFormMain> main;
    std::vector<TFormGraph*> windows;
};

// A record every second, each from a reading: history passes held back for three seconds (as while
// Apply shows one of its boxes) do not make up the slots they missed, and while acquisition is
// paused from the dialog (as for a pen read) no record takes the last reading again.
TEST_F(RecordingEndToEnd, OneRecordPerIntervalEachFromAReadingTaken) {
    const QString file = folder.filePath("taxa.hst");
    ASSERT_NO_FATAL_FAILURE(Monitor("1", "V", file, false));
    ASSERT_FALSE(Dialog().isVisible());
    ASSERT_TRUE(RecordsReach(file, 3));

    {
        HeldHistoryPass held;
        RunFor(3200);
    }
    const std::size_t afterHold = RecordCount(file);
    ASSERT_TRUE(RecordsReach(file, afterHold + 2));

    Dialog().PauseAcquisition();
    const TDateTime pausedAt = DelphiTime::Now();
    ASSERT_TRUE(sim.setRegisters(1, 1, {235}));  // read only once acquisition runs again
    RunFor(3000);
    const TDateTime resumedAt = DelphiTime::Now();
    Dialog().RestoreAcquisition();
    ASSERT_TRUE(main->ThreadMain->GetActive());
    ASSERT_TRUE(EventuallyWithEvents([&] {
        const Recording read = Read(file);
        return read->LoadResult == 0 && read->Values[0].size() >= 2 && read->Values[0].back() == 23.5f &&
               read->Values[0][read->Values[0].size() - 2] == 23.5f;
    }));

    const Recording read = Read(file);
    ASSERT_EQ(read->LoadResult, 0);
    EXPECT_EQ(read->Decimals[0], 1);
    EXPECT_EQ(read->Units[0], "V");
    const std::vector<TDateTime>& times = read->Times[0];
    const std::vector<float>& values = read->Values[0];
    ASSERT_EQ(times.size(), values.size());
    std::size_t before = 0, after = 0;
    for (std::size_t k = 0; k < times.size(); ++k) {
        SCOPED_TRACE(k);
        // One record per second of the schedule, taken by the first history pass (every half second)
        // at or after its time: two records may stand half a second apart, never three within 1.25 s
        // as when passed slots are made up.
        if (k >= 2) {
            EXPECT_GT(times[k] - times[k - 2], 1.25 * Second) << "slots made up half a second apart";
        }
        EXPECT_FALSE(times[k] > pausedAt && times[k] < resumedAt) << "a record while acquisition was paused";
        if (times[k] < pausedAt) {
            EXPECT_EQ(values[k], 10.0f);
            ++before;
        } else {
            EXPECT_EQ(values[k], 23.5f) << "the reading from before the pause recorded again";
            ++after;
        }
    }
    EXPECT_GE(before, 5u);
    EXPECT_GE(after, 2u);
}

// A file recorded with other pens (here the decimal places and unit of the same channel: 100 with 1
// decimal is 10.0 V, with none 100 C) is not continued: Apply refuses with the pens-changed warning
// and the file keeps its bytes; with "Criar Novo Arquivo" the records go to the dated name, and when
// that holds a recording of other pens too, to the next one.
TEST_F(RecordingEndToEnd, AFileRecordedWithOtherPensIsNeverContinued) {
    const QString file = folder.filePath("forno.hst");
    ASSERT_NO_FATAL_FAILURE(Monitor("1", "V", file, false));
    ASSERT_TRUE(RecordsReach(file, 2));
    Close(windows.back());
    QFile original(file);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray bytes = original.readAll();
    original.close();

    ASSERT_NO_FATAL_FAILURE(Monitor("", "C", file, false));
    EXPECT_TRUE(Dialog().isVisible()) << "refused";
    ASSERT_EQ(ui.MessageTexts().size(), 1u);
    EXPECT_TRUE(ui.MessageTexts()[0].startsWith(QString::fromUtf8("Houve mudança nas penas.")));
    EXPECT_EQ(windows.back()->State().History, nullptr);

    Dialog().CheckBoxNovoHist->setChecked(true);
    Dialog().ButtonApply->click();
    ASSERT_FALSE(Dialog().isVisible());
    std::string day = DelphiTime::DateToStr(DelphiTime::Now());
    std::replace(day.begin(), day.end(), '/', '_');
    const QString dated = folder.filePath(QString::fromStdString("forno_" + day + ".hst"));
    ASSERT_NE(windows.back()->State().History, nullptr);
    EXPECT_EQ(QString::fromStdString(windows.back()->State().History->GetFileName()), dated);
    ASSERT_TRUE(RecordsReach(dated, 2));
    Close(windows.back());

    ASSERT_NO_FATAL_FAILURE(Monitor("2", "C", file, true));
    const QString second = folder.filePath(QString::fromStdString("forno_" + day + "_2.hst"));
    ASSERT_TRUE(RecordsReach(second, 2));
    Close(windows.back());

    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), bytes) << "the first recording keeps its bytes";
    struct Expected {
        QString file;
        int decimals;
        const char* unit;
        float value;
    } const expected[] = {{file, 1, "V", 10.0f}, {dated, 0, "C", 100.0f}, {second, 2, "C", 1.0f}};
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.file.toStdString());
        const Recording read = Read(e.file);
        ASSERT_EQ(read->LoadResult, 0);
        EXPECT_EQ(read->Decimals[0], e.decimals);
        EXPECT_EQ(read->Units[0], e.unit);
        ASSERT_GE(read->Values[0].size(), 2u);
        for (const float value : read->Values[0])
            EXPECT_EQ(value, e.value);
    }
}

// An accented file name is one name throughout: the caption, the dialog's field when the window is
// edited again, the file recorded into; Apply with nothing changed keeps the recorder and asks
// nothing.
TEST_F(RecordingEndToEnd, AnAccentedFileNameStaysOneNameThroughTheDialog) {
    const QString file = folder.filePath(QString::fromUtf8("Medição.hst"));
    ASSERT_NO_FATAL_FAILURE(Monitor("1", "V", file, false));
    ASSERT_FALSE(Dialog().isVisible());
    TFormGraph* window = windows.back();
    EXPECT_EQ(window->windowTitle(), file + QString::fromUtf8(" - Monitoração e Aquisição"));
    CHistory* recorder = window->State().History;
    ASSERT_NE(recorder, nullptr);
    ASSERT_TRUE(RecordsReach(file, 1));

    window->Chart1DblClick();
    ASSERT_TRUE(Dialog().isVisible());
    EXPECT_EQ(Dialog().EditHistFileName->text(), file);
    ui.Clear();
    Dialog().ButtonApply->click();
    EXPECT_FALSE(Dialog().isVisible());
    EXPECT_TRUE(ui.Calls().empty()) << ui.Calls()[0].text.toStdString();
    EXPECT_EQ(window->State().History, recorder);
    EXPECT_EQ(QDir(folder.path()).entryList({"*.hst"}), QStringList{QString::fromUtf8("Medição.hst")});
}

}  // namespace
