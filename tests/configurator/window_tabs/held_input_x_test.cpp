// The main window on a real X server (the program's own Xvfb) while a transfer keeps the UI thread,
// against a logger that answers late: Esc (xdotool) and the close box (as a window manager reports
// it) given meanwhile leave the window open once the transfer is over. A failed write's box of
// Abort, Retry and Ignore closes only by its buttons. The live tabs' poll of the logger is no
// transfer the user started: Esc and the close box given during it close the window.

#include "tests/configurator/window_tabs/window_tabs_fixture.h"

#include "configurator/forms/calib_offset_tab.h"
#include "platform/ui/qt_ui.h"
#include "window_manager_close.h"

#include <QMessageBox>
#include <QProcess>
#include <QRadioButton>
#include <QTabBar>
#include <QToolButton>

#include <algorithm>
#include <atomic>
#include <functional>
#include <optional>
#include <thread>

namespace window_tabs {
namespace {

// Every reply this late: within what the master waits for one register at 9600 bit/s (170 ms).
constexpr int LateMs = 120;

// The window shown, read and given the keyboard by the window system.
::testing::AssertionResult ShowActive(std::unique_ptr<TFormMain>& window, TFormDlgComm& progress, TFormProgLog& progLog)
{
    window = std::make_unique<TFormMain>(progress, progLog, std::nullopt);
    if (!ShowUntilRead(*window))
        return ::testing::AssertionFailure() << "not read";
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get()))
        return ::testing::AssertionFailure() << "not active";
    return ::testing::AssertionSuccess();
}

bool PressEsc() { return QProcess::execute("xdotool", {"key", "Escape"}) == 0; }

// The way out given to a window, as a user gives it.
struct WayOut {
    const char* name;
    std::function<bool(QWidget&)> give;
};
const WayOut WaysOut[] = {
    {"Esc", [](QWidget&) { return PressEsc(); }},
    {"close box", [](QWidget& window) { return PressCloseBoxAsWindowManager(window.winId()); }},
};

// Gives a way out to a window from a thread of its own, once devsim has received a request that
// `held` picks, while the reply to it is held back.
class GiveDuringTransfer {
public:
    GiveDuringTransfer(const DevsimProcess& sim, std::function<bool(const DevsimProcess::Bytes&)> held,
                       const WayOut& way, QWidget& window)
    {
        window.winId();
        thread_ = std::thread([this, &sim, held, &way, &window] {
            seen_ = Eventually([&] {
                const auto requests = sim.requests();
                return std::any_of(requests.begin(), requests.end(), held);
            });
            given_ = seen_ && way.give(window);
        });
    }
    ~GiveDuringTransfer() { Given(); }
    bool Given()
    {
        if (thread_.joinable())
            thread_.join();
        return given_;
    }

private:
    std::thread thread_;
    bool seen_ = false;
    bool given_ = false;
};

// What the event loop hands out afterwards has had time to arrive.
void HandOutWhatWasHeld() { EventuallyWithEvents([] { return false; }, std::chrono::milliseconds(500)); }

TEST_F(WindowTabs, EscAndTheCloseBoxDuringAChannelWriteLeaveTheWindowOpen)
{
    ASSERT_TRUE(ShowActive(window_, progress_, progLog_));
    for (const WayOut& way : WaysOut) {
        SCOPED_TRACE(way.name);
        ASSERT_TRUE(sim_.clearFaults(Slave));
        ASSERT_TRUE(sim_.fault(Slave, "delay " + std::to_string(LateMs)));
        ASSERT_TRUE(sim_.fault(Slave, "at " + std::to_string(R::Title)));  // its write and read-back
        sim_.clearLog();
        const QString title = QString("Forno ") + way.name[0];
        Type(W().EditTitle, title);
        GiveDuringTransfer give(sim_, [](const DevsimProcess::Bytes& r) { return IsWriteOf(r, R::Title); }, way, W());
        W().ButtonApply->click();
        ASSERT_TRUE(give.Given()) << "xdotool and the X server are needed";
        HandOutWhatWasHeld();
        EXPECT_TRUE(W().isVisible());
        EXPECT_FALSE(W().ButtonApply->isEnabled());
        EXPECT_EQ(Register(R::Title + 3), title[6].unicode() << 8);  // the write went to its end
    }
    EXPECT_TRUE(ui_.Calls().empty());
}

TEST_F(WindowTabs, EscAndTheCloseBoxDuringTheOffsetReadLeaveTheWindowOpen)
{
    ASSERT_TRUE(ShowActive(window_, progress_, progLog_));
    const int tab = W().PageControl1->indexOf(W().tsCalibOffset);
    for (const WayOut& way : WaysOut) {
        SCOPED_TRACE(way.name);
        W().PageControl1->setCurrentWidget(W().TabSheet1);
        W().PageControl1->setTabVisible(tab, false);
        ASSERT_TRUE(sim_.clearFaults(Slave));
        ASSERT_TRUE(sim_.fault(Slave, "delay " + std::to_string(LateMs)));
        sim_.clearLog();
        GiveDuringTransfer give(sim_, [](const DevsimProcess::Bytes& r) { return r.size() > 1 && r[1] != 0x03; }, way,
                                W());
        ASSERT_EQ(QProcess::execute("xdotool", {"key", "ctrl+shift+c"}), 0);
        ASSERT_TRUE(EventuallyWithEvents([&] { return W().PageControl1->isTabVisible(tab); }));
        ASSERT_TRUE(give.Given());
        HandOutWhatWasHeld();
        EXPECT_TRUE(W().isVisible());
        EXPECT_EQ(W().PageControl1->currentWidget(), W().tsCalibOffset);
        EXPECT_EQ(W().CalibPage->EditOfsCh[0]->text(), "17");
    }
    EXPECT_TRUE(ui_.Calls().empty());
}

// "Aquisições" and "Diagnóstico" poll the logger on Timer1. Esc or the close box, given once, while
// a poll waits for a late or a silent logger, closes the window when the poll is over.
TEST_F(WindowTabs, EscAndTheCloseBoxDuringALiveTabsPollCloseTheWindow)
{
    struct Case {
        const char* tab;
        QWidget* TFormMain::*page;
        const char* loggerFault;
    };
    const Case cases[] = {
        {"Diagnóstico", &TFormMain::TabSheet4, "delay 250"},
        {"Diagnóstico", &TFormMain::TabSheet4, "silence"},
        {"Aquisições", &TFormMain::TabSheet2, "silence"},
    };
    for (const Case& c : cases)
        for (const WayOut& way : WaysOut) {
            SCOPED_TRACE(std::string(c.tab) + ", " + c.loggerFault + ", " + way.name);
            ASSERT_TRUE(sim_.clearFaults(Slave));
            ASSERT_TRUE(ShowActive(window_, progress_, progLog_));
            W().PageControl1->setCurrentWidget(W().*c.page);
            ASSERT_TRUE(sim_.fault(Slave, c.loggerFault));
            sim_.clearLog();
            GiveDuringTransfer give(sim_, [](const DevsimProcess::Bytes& r) { return r.size() > 1 && r[1] == 0x03; }, way,
                                    W());
            EXPECT_TRUE(EventuallyWithEvents([&] { return !W().isVisible(); }, std::chrono::seconds(6)));
            ASSERT_TRUE(give.Given()) << "xdotool and the X server are needed";
        }
    EXPECT_TRUE(ui_.Calls().empty());
}

// A poll of a silent logger outlasts Timer1's interval ("Diagnóstico": three tries of the live
// values, every other tick three of the stored count). Esc, the close box or a click on another
// tab, given once while a poll waits, acts as that poll ends: the logger gets no request of a
// further poll, at 9600 bit/s and at 1200 bit/s, whose time-outs make a poll last eleven seconds.
TEST_F(WindowTabs, InputGivenDuringAPollActsAsThatPollEnds)
{
    const auto clickOnCanais = [](QWidget& window) {
        auto& main = static_cast<TFormMain&>(window);
        QTabBar* tabs = main.PageControl1->tabBar();
        const QPoint at = tabs->mapToGlobal(tabs->tabRect(main.PageControl1->indexOf(main.TabSheet1)).center());
        return QProcess::execute("xdotool", {"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()),
                                             "click", "1"}) == 0;
    };
    const WayOut tabClick{"click on Canais", clickOnCanais};
    struct Case {
        const WayOut& way;
        int baud;
    };
    const Case cases[] = {{WaysOut[0], 9600}, {WaysOut[1], 9600}, {tabClick, 9600}, {WaysOut[0], 1200}};
    const auto isLiveRead = [](const DevsimProcess::Bytes& r) { return IsReadOf(r, R::LiveValues, 25); };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.way.name) + " at " + std::to_string(c.baud) + " bit/s");
        ASSERT_TRUE(sim_.clearFaults(Slave));
        ASSERT_TRUE(ShowActive(window_, progress_, progLog_));
        W().Master().Link.CommBaud = c.baud;  // the master's time-outs; a pseudo-terminal paces nothing
        W().PageControl1->setCurrentWidget(W().TabSheet4);
        ASSERT_TRUE(sim_.fault(Slave, "silence"));
        sim_.clearLog();
        std::size_t before = 0;  // requests logged before the way out was given
        std::thread user([&] {
            Eventually([&] {
                const auto requests = sim_.requests();
                before = requests.size();
                return std::any_of(requests.begin(), requests.end(), isLiveRead);
            });
            c.way.give(W());
        });
        const bool acted = EventuallyWithEvents(
            [&] { return !W().isVisible() || W().PageControl1->currentWidget() == W().TabSheet1; },
            std::chrono::seconds(40));
        user.join();
        ASSERT_TRUE(acted);
        EventuallyWithEvents([] { return false; }, std::chrono::milliseconds(300));  // nothing more comes
        const auto requests = sim_.requests();
        ASSERT_GT(before, 0u);
        // The poll given to tries the live values three times in all.
        const auto liveReadsAfter =
            std::count_if(requests.begin() + static_cast<std::ptrdiff_t>(before), requests.end(), isLiveRead);
        EXPECT_LT(liveReadsAfter, 3) << "the live values read again by a further poll";
        EXPECT_FALSE(W().Timer1->isActive());
    }
    EXPECT_TRUE(ui_.Calls().empty());
}

// On "Calibração" a held Up button steps the offset every 50 ms while Timer1 polls the live values.
// Let go while a poll waits for a silent logger, the button steps no further: the offset written
// is the one shown as that poll ended.
TEST_F(WindowTabs, AButtonLetGoDuringAPollStepsNoFurther)
{
    ASSERT_TRUE(ShowActive(window_, progress_, progLog_));
    ASSERT_EQ(QProcess::execute("xdotool", {"key", "ctrl+shift+c"}), 0);
    ASSERT_TRUE(EventuallyWithEvents([&] { return W().PageControl1->currentWidget() == W().tsCalibOffset; }));
    ASSERT_TRUE(sim_.fault(Slave, "silence"));
    ASSERT_TRUE(sim_.fault(Slave, "at " + std::to_string(R::LiveValues)));  // the offsets still answered
    QLineEdit* offset = W().CalibPage->EditOfsCh[0];
    const QString read = offset->text();
    std::atomic<bool> letGo{false};
    QString shownWhenLetGo;  // at the end of the poll the button was let go in
    QObject scope;
    QObject::connect(W().Timer1, &PollTimer::timeout, &scope, [&] {
        if (letGo && shownWhenLetGo.isEmpty())
            shownWhenLetGo = offset->text();
    });

    QToolButton* up = W().CalibPage->btnChUp[0];
    const QPoint at = up->mapToGlobal(up->rect().center());
    ASSERT_EQ(QProcess::execute("xdotool", {"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()),
                                            "mousedown", "1"}),
              0);
    ASSERT_TRUE(EventuallyWithEvents([&] { return offset->text() != read; })) << "the held button steps";
    sim_.clearLog();
    std::thread user([&] {
        Eventually([&] {
            const auto requests = sim_.requests();
            return std::any_of(requests.begin(), requests.end(),
                               [](const DevsimProcess::Bytes& r) { return IsReadOf(r, R::LiveValues); });
        });
        QProcess::execute("xdotool", {"mouseup", "1"});
        letGo = true;
    });
    const auto offsetWrite = [&]() -> std::optional<int> {
        for (const DevsimProcess::Bytes& r : sim_.requests())
            if (r.size() >= 6 && r[1] == RtuWriteOffsetWord)
                return RequestWord(r, 4);
        return std::nullopt;
    };
    const bool written = EventuallyWithEvents([&] { return offsetWrite().has_value(); });
    user.join();
    ASSERT_TRUE(written);
    EXPECT_EQ(*offsetWrite(), shownWhenLetGo.toInt());
    EXPECT_EQ(offset->text(), shownWhenLetGo);
}

// Digital-input start: the write of the interval's minutes and hours fails. Esc and the close box
// on its box do nothing; Retry, once the logger answers, writes it and enables the acquisitions.
TEST_F(WindowTabs, TheWriteErrorBoxClosesOnlyByItsButtons)
{
    QtUi qtUi;
    const ScopedUiInstall useQt(&qtUi);
    ASSERT_TRUE(ShowActive(window_, progress_, progLog_));
    W().PageControl1->setCurrentWidget(W().TabSheet2);
    W().RadioStartEvent->click();
    ASSERT_TRUE(sim_.fault(Slave, "exception 4"));
    ASSERT_TRUE(sim_.fault(Slave, "at " + std::to_string(R::IntervalHours)));

    QString text;
    QStringList seen;
    QTimer user;
    user.setInterval(300);
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            seen << "no box";
            return;
        }
        if (seen.isEmpty() || seen.back() == "no box") {
            text = box->text();
            seen << "box";
            PressEsc();
        } else if (seen.size() < 3) {
            seen << "box after " + QString(seen.size() == 1 ? "Esc" : "close box");
            if (seen.size() == 2)
                PressCloseBoxAsWindowManager(box->winId());
        } else {
            user.stop();
            sim_.clearFaults(Slave);
            QAbstractButton* retry = box->button(QMessageBox::Retry);
            const QPoint at = retry->mapToGlobal(retry->rect().center());
            QProcess::execute("xdotool", {"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()),
                                          "click", "1"});
        }
    });
    user.start();
    W().ButtonApply->click();
    user.stop();
    seen.removeAll("no box");
    EXPECT_EQ(seen, (QStringList{"box", "box after Esc", "box after close box"}));
    EXPECT_TRUE(text.startsWith(U("Erro na escrita do min/hrs do intervalo entre aquisições"))) << text.toStdString();
    EXPECT_EQ(Register(R::Control), 15);
    EXPECT_EQ(Register(R::Mode) >> 3 & 3, MarkedMode);
}

}  // namespace
}  // namespace window_tabs
