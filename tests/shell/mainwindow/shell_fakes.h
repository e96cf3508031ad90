/*
 * Fakes for the main window's four service interfaces and two kinds of MDI child, and the
 * ShellTest fixture that wires them into a started TFormMain. Each fake appends a short event
 * string to one shared EventLog instead of acting, so a test reads what the window asked for and
 * in which order. Public fields such as open, status, monitorFileLoads, intervalText and pollPass
 * script the answers the window gets back.
 */
#pragma once

#include "main/frame/child_window.h"
#include "main/shell/forms/umain.h"
#include "main/shell/link_services.h"
#include "main/shell/monitor_services.h"
#include "main/monitor/uthreadhist.h"
#include "main/monitor/uthreadmain.h"
#include "scripted_ui_scope.h"
#include "temp_home.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// What the fakes saw, in order.
using EventLog = std::vector<std::string>;

class FakeLink : public LinkServices {
public:
    explicit FakeLink(EventLog& log) : log_(log) {}
    bool IsOpen() override { return open; }
    // Only closing is logged; open otherwise changes through OpenTcp or directly from a test.
    void CloseCurrent() override {
        open = false;
        log_.push_back("link.close");
    }
    bool TcpChosen() override { return false; }
    void OpenTcp(const TcpLinkSettings&) override { open = true; }
    std::string StatusText() override { return status; }
    bool open = false;
    std::string status;

private:
    EventLog& log_;
};

class FakeMonitor : public MonitorServices {
public:
    explicit FakeMonitor(EventLog& log) : log_(log) {}
    std::unique_ptr<AcquisitionThread> CreateAcquisitionThread(PassHandOver& handOver) override;
    std::unique_ptr<WorkerThread> CreateHistoryThread() override;
    // Logs the path it was given and returns monitorFileLoads, so a test makes loading fail by
    // clearing that field.
    bool LoadMonitorFile(const std::string& path) override {
        log_.push_back("load.mon " + path);
        return monitorFileLoads;
    }
    void LoadCommSettings() override { log_.push_back("load.comm"); }
    // The window parses this text; a non-number such as "1x0" makes start-up show an error and
    // keep the 1000 ms interval.
    std::string AcquisitionIntervalText() override { return intervalText; }
    void RestartRecorders() override { log_.push_back("recorders.restart"); }
    void StopRecorders() override { log_.push_back("recorders.stop"); }

    std::function<void()> pollPass;  // the polling pass the acquisition thread runs
    bool monitorFileLoads = true;
    std::string intervalText = "1000";

private:
    EventLog& log_;
};

class FakeFiles : public FileServices {
public:
    explicit FakeFiles(EventLog& log) : log_(log) {}
    void OpenFileWindow(const std::string& path) override { log_.push_back("open.hst " + path); }

private:
    EventLog& log_;
};

class FakeDevices : public DeviceListServices {
public:
    explicit FakeDevices(EventLog& log) : log_(log) {}
    void CreateDeviceLists() override { log_.push_back("lists.create"); }
    void DeleteConfiguredDevices() override { log_.push_back("devices.delete"); }
    void FreeDeviceLists() override { log_.push_back("lists.free"); }

private:
    EventLog& log_;
};

// A live chart window: counts itself in the main window and asks its own close question unless the
// close is confirmed.
class FakeGraph : public QWidget, public MonitorChild {
public:
    explicit FakeGraph(std::string question);
    ~FakeGraph() override;
    // The window reads and sets confirmed through these overrides; closeEvent then skips its own
    // question whenever confirmed is set.
    bool CloseConfirmed() const override { return confirmed; }
    void SetCloseConfirmed(bool value) override { confirmed = value; }
    void SetClosing(bool value) override { closing = value; }
    std::string CloseQuestion() const override { return question_; }
    // activations counts FormActivate calls, so a test can check which child the window activated
    // after start-up.
    void FormActivate() override { ++activations; }
    bool confirmed = false;
    bool closing = false;
    int activations = 0;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::string question_;
    // Whether this window is still counted in MonitorWindowCount; an accepted close clears it so
    // the destructor does not count it off again.
    bool counted_ = true;
};

// A chart window of a stored recording: counts itself in the main window.
class FakeFileWindow : public QWidget, public MdiChild {
public:
    explicit FakeFileWindow(ChildKind kind);
    ~FakeFileWindow() override;
    // The kind is fixed at construction, so one fake can stand for any ChildKind.
    ChildKind Kind() const override { return kind_; }

private:
    ChildKind kind_;
};

// A started main window over fakes, in a throw-away home, with a scripted user.
class ShellTest : public ::testing::Test {
protected:

    // Copies a fixture of tests/shell/mainwindow to the program's per-user folder under `name`.
    void Install(const std::string& fixture, const std::string& name) const;
    // Writes the bytes as given, with no line-end conversion, to an absolute path.
    void WriteUserFile(const std::string& path, const std::string& bytes) const;
    // The caller owns the returned window; it has already been shown, so start-up has run by the
    // time it returns.
    std::unique_ptr<TFormMain> Start(const std::string& argument = {});
    QAction* Action(TFormMain& window, const char* name) const;
    QMdiSubWindow* AddChild(TFormMain& window, QWidget* child) const;

    // Members are built in declaration order: the home and scripted UI exist before the log, the
    // log before the fakes that hold a reference to it, and destruction runs in reverse.
    TempHome home;
    ScriptedUiScope ui;
    EventLog log;
    FakeLink link{log};
    FakeMonitor monitor{log};
    FakeFiles files{log};
    FakeDevices devices{log};
};
