#pragma once

// A live window's configuration applied as the dialog's Aplicar applies it, with the window, the
// devices, the host and the user's answers faked, and the recorded files read back with hstdump.

#include "main/device/acquisition_run.h"
#include "main/history/history.h"
#include "main/history/hst_layout.h"
#include "main/history/recordings.h"
#include "main/monitor/history_pass_gate.h"
#include "main/monitor/monitor_apply.h"
#include "main/monitor/poll_devices.h"
#include "platform/cp1252.h"
#include "platform/path_text.h"
#include "file_limits.h"
#include "scripted_ui_scope.h"
#include "tool_run.h"
#include "tests/monitor/live_logic/live_devices.h"
#include "tests/monitor/live_logic/monitor_fakes.h"
#include "tests/monitor/threads/fake_poll_environment.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <functional>
#include <fstream>
#include <optional>
#include <sstream>

class FakeApplyHost : public MonitorApplyHost {
public:
    bool AutoComm() const override { return autoComm; }
    bool AcquisitionActive() const override { return active; }
    void SetAcquisitionActive(bool on) override { active = on; }
    void WaitPassDone() override { ++waits; }
    bool LinkOpen() override { return linkOpen; }
    bool OpenLink() override { return linkOpen = linkOpens; }
    TDateTime Today() const override { return *DelphiTime::EncodeDate(2024, 3, 5); }
    HistoryPassGate& Gate() override { return gate; }

    bool autoComm = true;
    bool active = true;
    int waits = 0;
    bool linkOpen = true;
    bool linkOpens = true;
    HistoryPassGate gate;
};

inline std::string Utf(const char* utf8) { return Cp1252::FromUtf8(utf8); }

inline std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A file as hstdump, the reader the user has beside the program, prints it.
inline std::string Dump(const std::string& path) {
    const ToolRun run = RunTool("hstdump", {QString::fromStdString(path)}, 20000);
    EXPECT_EQ(run.exitCode, 0) << path;
    return run.output;
}

// The lines of a dump that begin with `start`.
inline std::vector<std::string> DumpLines(const std::string& dump, const std::string& start) {
    std::vector<std::string> lines;
    std::istringstream in(dump);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(start, 0) == 0)
            lines.push_back(line);
    return lines;
}

// Slot 0 of each sample of a dump: its value and its alarm state ("11.1 0").
inline std::vector<std::string> Slot0Samples(const std::string& dump) {
    std::vector<std::string> samples;
    std::istringstream in(dump);
    for (std::string line; std::getline(in, line);)
        if (const auto at = line.find(" | 0: "); at != std::string::npos) {
            const std::string rest = line.substr(at + 6);
            samples.push_back(rest.substr(0, rest.find(" |")));
        }
    return samples;
}

// What a recorder makes when it creates its file: its header and channel records.
inline const std::size_t HeaderBytes = hst::CurrentLayout.DataStart();

class ApplyTest : public ::testing::Test {
public:
    ApplyTest() {
        for (auto& pen : fields.Pens)
            pen = {"Nenhum", "Nenhum", "", "", ""};
        a = devices.Add("A", 2);
        b = devices.Add("B", 2);
    }
    ~ApplyTest() override { ReleaseHistory(window.state.History); }

    void Pen(int i, const std::string& device, const std::string& channel, const std::string& decimals = "") {
        fields.Pens[static_cast<std::size_t>(i)] = {device, channel, "", "", decimals};
    }
    std::string File(const std::string& name) const { return folder.filePath(QString::fromStdString(name)).toStdString(); }
    void History(const std::string& name, bool newFile = false) {
        fields.History = true;
        fields.HistFileName = name;
        fields.NewHistoryFile = newFile;
    }
    ApplyResult Apply() { return ApplyMonitorConfiguration(fields, members, window, host, texts); }
    // An empty folder and a window without a recorder.
    void StartAfresh() {
        std::filesystem::remove_all(folder.path().toStdString());
        std::filesystem::create_directories(folder.path().toStdString());
        ReleaseHistory(window.state.History);
        window.state.History = nullptr;
    }
    // A recording another window made in `name`, one record: pen 0 on A's `channel`, as `pen` left it.
    void RecordedBefore(const std::string& name, const std::function<void(MonitorApplyFields&)>& pen = {}) {
        FakeMonitorWindow other;
        MonitorApplyFields f;
        for (auto& row : f.Pens)
            row = {"Nenhum", "Nenhum", "", "", ""};
        f.Pens[0] = {"A", "Ch0", "", "", ""};
        f.History = true;
        f.HistFileName = File(name);
        f.Seconds = 5;
        if (pen)
            pen(f);
        MonitorApplyMembers m;
        ASSERT_EQ(ApplyMonitorConfiguration(f, m, other, host, texts), ApplyResult::Applied);
        other.state.History->SetRecording(true);
        ASSERT_TRUE(other.state.History->RecordSampleAt(*DelphiTime::EncodeDate(2024, 3, 4)));
        ReleaseHistory(other.state.History);
        ui.Clear();
    }

    ScriptedUiScope ui;
    LiveDevices devices;
    CDevice* a = nullptr;
    CDevice* b = nullptr;
    FakeMonitorWindow window;
    FakeApplyHost host;
    MonitorApplyFields fields;
    MonitorApplyMembers members;
    MonitorApplyTexts texts = BuiltinApplyTexts();
    QTemporaryDir folder;
};
