/*
 * Builds the threads the fake monitor hands out and the counted child windows that shell tests put
 * into a TFormMain, plus the ShellTest helpers that start and drive one. The acquisition and
 * history threads append to the shared event log when destroyed, so tests can read the shutdown's
 * order from it. FakeGraph and FakeFileWindow keep the main window's MonitorWindowCount and
 * FileWindowCount in step with their lives. Their constructors dereference _FormMain without a
 * check, so a main window must already be set there when they are made.
 */
#include "shell_fakes.h"

#include "main/shell/forms/shell_ui.h"
#include "platform/app_paths.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include <fstream>

namespace {

// The acquisition thread over a test's pass, logging when it is deleted (which the shutdown does only
// once it stopped).
class LoggedAcquisition : public uThreadMain {
public:
    LoggedAcquisition(PassHandOver& handOver, std::function<void()> pass, EventLog& log)
        : uThreadMain(handOver, std::move(pass)), log_(log) {}
    ~LoggedAcquisition() override { log_.push_back("acquisition.deleted"); }

private:
    EventLog& log_;
};

// The history thread runs an empty pass and only logs its deletion, giving the shutdown order a
// second fixed point.
class LoggedHistory : public uThreadHist {
public:
    explicit LoggedHistory(EventLog& log) : uThreadHist([] {}), log_(log) {}
    ~LoggedHistory() override { log_.push_back("history.deleted"); }

private:
    EventLog& log_;
};

}  // namespace

std::unique_ptr<AcquisitionThread> FakeMonitor::CreateAcquisitionThread(PassHandOver& handOver) {
    // pollPass is read through `this` on every pass, so a test may set or change it after Start;
    // while it is empty each pass does nothing.
    return std::make_unique<LoggedAcquisition>(handOver, [this] {
        if (pollPass)
            pollPass();
    }, log_);
}

std::unique_ptr<WorkerThread> FakeMonitor::CreateHistoryThread() { return std::make_unique<LoggedHistory>(log_); }

FakeGraph::FakeGraph(std::string question) : question_(std::move(question)) { ++_FormMain->MonitorWindowCount; }

FakeGraph::~FakeGraph() {
    if (counted_ && _FormMain)
        --_FormMain->MonitorWindowCount;
}

void FakeGraph::closeEvent(QCloseEvent* event) {
    // A confirmed close skips the question; a No ignores the event, so the window stays open and
    // stays counted.
    if (!confirmed && !AskYesNo(question_)) {
        event->ignore();
        return;
    }
    // Clearing counted_ before decrementing keeps the destructor from counting the same window off
    // a second time when it is later deleted.
    counted_ = false;
    --_FormMain->MonitorWindowCount;
    event->accept();
}

FakeFileWindow::FakeFileWindow(ChildKind kind) : kind_(kind) { ++_FormMain->FileWindowCount; }

FakeFileWindow::~FakeFileWindow() {
    // The count is only decremented while above zero, so it never goes negative.
    if (_FormMain && _FormMain->FileWindowCount > 0)
        --_FormMain->FileWindowCount;
}

void ShellTest::Install(const std::string& fixture, const std::string& name) const {
    std::ifstream in(std::string(SHELL_FIXTURES_DIR) + "/" + fixture, std::ios::binary);
    std::ofstream(AppPaths::UserFolder(AppProgram::Plotmira) + name, std::ios::binary) << in.rdbuf();
}

void ShellTest::WriteUserFile(const std::string& path, const std::string& bytes) const {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::unique_ptr<TFormMain> ShellTest::Start(const std::string& argument) {
    // All four fakes write to this fixture's one log, so their events interleave in the order the
    // window made the calls.
    auto window = std::make_unique<TFormMain>(ShellServices{&link, &monitor, &files, &devices});
    window->CommandLineArgument = argument;
    // Both values are set before show(), because showing the window is what reads the command line
    // and starts the threads.
    window->AcquisitionWaitLimit = std::chrono::milliseconds(2000);
    window->show();
    return window;
}

QAction* ShellTest::Action(TFormMain& window, const char* name) const {
    QAction* action = window.findChild<QAction*>(name);
    // A missing action is a non-fatal failure that names it, but null is still returned to the
    // caller.
    EXPECT_NE(action, nullptr) << name;
    return action;
}

QMdiSubWindow* ShellTest::AddChild(TFormMain& window, QWidget* child) const {
    QMdiSubWindow* sub = window.mdiArea()->addSubWindow(child);
    sub->show();
    // The added child becomes the active one; the shutdown test relies on this to choose which
    // monitoring window is asked first.
    window.mdiArea()->setActiveSubWindow(sub);
    return sub;
}
