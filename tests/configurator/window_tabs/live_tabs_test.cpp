// "Diagnóstico" under Timer1 and "Calibração" opened by its key chord, in the main window against
// the simulated logger.

#include "tests/configurator/window_tabs/window_tabs_fixture.h"

#include "configurator/forms/calib_offset_tab.h"
#include "configurator/forms/diagnostics_tab.h"
#include "platform/ui/radio_group.h"

#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace window_tabs {
namespace {

TEST_F(WindowTabs, DiagnosticsTicksShowTheLiveValues)
{
    ShowWindow();
    W().PageControl1->setCurrentWidget(W().TabSheet4);
    EXPECT_TRUE(W().Timer1->isActive());
    EXPECT_EQ(W().Timer1->interval(), 1000);
    TDiagnosticsTab& page = *W().DiagPage;
    EXPECT_EQ(page.EditTagCh[0]->text(), "PRESSAO");
    EXPECT_EQ(page.EditUnitCh[0]->text(), "bar");
    EXPECT_EQ(page.EditSerial->text(), "00120345");
    ASSERT_TRUE(EventuallyWithEvents([&] { return page.EditValCh[0]->text() == "12.34"; }));
    EXPECT_EQ(page.EditValCh[1]->text(), "412");
    EXPECT_EQ(page.EditValCh[2]->text(), "----");
    EXPECT_EQ(page.RadioPower->ItemIndex(), 1);

    // A filter typed on the tab is written by the next tick.
    page.EditFiltCh[0]->setText("3");
    ASSERT_TRUE(EventuallyWithEvents([&] { return (Register(R::Filters) >> 8) == 3; }));
    SaveShot(W(), "diagnostico");
    W().PageControl1->setCurrentWidget(W().TabSheet1);
    EXPECT_FALSE(W().Timer1->isActive());
    EXPECT_TRUE(ui_.Calls().empty());
}

// A filter typed and a mains frequency chosen just before the tab is left, whichever tab it is left
// for, are still on the screen when the user comes back, and the first tick after it writes them.
TEST_F(WindowTabs, AChoiceLeftBeforeTheTickIsWrittenOnTheReturn)
{
    ASSERT_TRUE(sim_.setRegisters(Slave, R::MainsFrequency, {50}));
    ShowWindow();
    TDiagnosticsTab& page = *W().DiagPage;
    // The tab left for, the filter typed in filter 3, the frequency chosen.
    const std::tuple<const char*, QWidget*, int, int> cases[] = {
        {"Canais", W().TabSheet1, 5, 60},
        {"Aquisições", W().TabSheet2, 7, 50},
        {"Comunicação", W().TabSheet3, 2, 60},
    };
    for (const auto& [name, left, filter, mains] : cases) {
        SCOPED_TRACE(name);
        W().PageControl1->setCurrentWidget(W().TabSheet4);
        sim_.clearLog();
        Type(page.EditFiltCh[2], QString::number(filter));
        page.RadioPower->findChildren<QRadioButton*>().value(mains == 60 ? 1 : 0)->click();
        W().PageControl1->setCurrentWidget(left);  // before Timer1's first tick
        ASSERT_TRUE(Writes().empty());
        W().PageControl1->setCurrentWidget(W().TabSheet4);
        EXPECT_EQ(page.EditFiltCh[2]->text(), QString::number(filter));
        EXPECT_EQ(page.RadioPower->ItemIndex(), mains == 60 ? 1 : 0);
        ASSERT_TRUE(EventuallyWithEvents([&] { return Register(R::MainsFrequency) == mains; }));
        EXPECT_EQ(Writes(), (std::vector<std::pair<int, int>>{{R::Filters + 1, filter << 8}, {R::MainsFrequency, mains}}));
        EXPECT_EQ(page.EditFiltCh[2]->text(), QString::number(filter));
        W().PageControl1->setCurrentWidget(W().TabSheet1);
    }
    EXPECT_TRUE(ui_.Calls().empty());
}

// Register 177 holding neither 50 nor 60, and a filter past one digit: "Diagnóstico" shows them
// (60 Hz for any value but 50, the filter whole) and its ticks write nothing until the user
// chooses another frequency.
TEST_F(WindowTabs, OpeningDiagnosticsWritesNothing)
{
    ASSERT_TRUE(sim_.setRegisters(Slave, R::MainsFrequency, {0}));
    ASSERT_TRUE(sim_.setRegisters(Slave, R::Filters, {12 << 8 | 3}));
    ShowWindow();
    sim_.clearLog();
    W().PageControl1->setCurrentWidget(W().TabSheet4);
    TDiagnosticsTab& page = *W().DiagPage;
    EXPECT_EQ(page.RadioPower->ItemIndex(), 1);
    EXPECT_EQ(page.EditFiltCh[0]->text(), "12");
    EXPECT_EQ(page.EditFiltCh[1]->text(), "3");
    const auto liveReads = [this] {
        int reads = 0;
        for (const DevsimProcess::Bytes& r : sim_.requests())
            reads += IsReadOf(r, R::LiveValues, 25);
        return reads;
    };
    ASSERT_TRUE(EventuallyWithEvents([&] { return liveReads() >= 3; }));
    EXPECT_TRUE(Writes().empty());
    EXPECT_EQ(Register(R::MainsFrequency), 0);

    page.RadioPower->findChildren<QRadioButton*>().value(0)->click();
    ASSERT_TRUE(EventuallyWithEvents([&] { return Register(R::MainsFrequency) == 50; }));
    EXPECT_EQ(Writes(), (std::vector<std::pair<int, int>>{{R::MainsFrequency, 50}}));
    EXPECT_EQ(Register(R::Filters), 12 << 8 | 3);
    EXPECT_TRUE(ui_.Calls().empty());
}

// A letter typed in a filter field is told once: the field shows the filter written again, and the
// ticks that follow go on reading the logger without another box.
TEST_F(WindowTabs, ALetterInAFilterIsToldOnce)
{
    ShowWindow();
    W().PageControl1->setCurrentWidget(W().TabSheet4);
    TDiagnosticsTab& page = *W().DiagPage;
    sim_.clearLog();
    Type(page.EditFiltCh[1], QString());
    QTest::sendKeyEvent(QTest::Click, page.EditFiltCh[1], Qt::Key_Ccedilla, U("ç"), Qt::NoModifier);
    ASSERT_TRUE(EventuallyWithEvents([&] { return !ui_.Calls().empty(); }));
    EXPECT_EQ(ui_.MessageTexts(), std::vector<QString>{U("'ç' is not a valid integer value.")});
    EXPECT_EQ(page.EditFiltCh[1]->text(), "0");
    const auto liveReads = [this] {
        int reads = 0;
        for (const DevsimProcess::Bytes& r : sim_.requests())
            reads += IsReadOf(r, R::LiveValues, 25);
        return reads;
    };
    const int readsAtTheBox = liveReads();
    ASSERT_TRUE(EventuallyWithEvents([&] { return liveReads() >= readsAtTheBox + 2; }));
    EXPECT_EQ(ui_.Calls().size(), 1u);
    EXPECT_TRUE(Writes().empty());
}

TEST_F(WindowTabs, CalibrationOpenedByTheKeyChordAndCancelled)
{
    ShowWindow();
    const int tab = W().PageControl1->indexOf(W().tsCalibOffset);
    EXPECT_FALSE(W().PageControl1->isTabVisible(tab));
    QTest::keyClick(W().EditTitle, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(W().PageControl1->isTabVisible(tab));
    EXPECT_EQ(W().PageControl1->currentWidget(), W().tsCalibOffset);
    TCalibOffsetTab& page = *W().CalibPage;
    EXPECT_EQ(page.EditOfsCh[0]->text(), "17");
    EXPECT_EQ(page.edTagCalib[0]->text(), "PRESSAO");
    EXPECT_TRUE(page.btnChUp[0]->isEnabled());
    EXPECT_FALSE(page.btnChUp[2]->isEnabled());  // channel 3 inactive
    EXPECT_EQ(W().Timer1->interval(), 1000);
    ASSERT_TRUE(EventuallyWithEvents([&] { return page.edValCalib[0]->text() == "12.34" || page.edValCalib[0]->text() == "1234"; }));

    // A click on Up sends 18 at once and enables Apply; Cancel puts 17 back unasked and closes.
    page.btnChUp[0]->click();
    EXPECT_EQ(page.EditOfsCh[0]->text(), "18");
    EXPECT_EQ(sim_.calibration(Slave, 12), 18);
    EXPECT_TRUE(W().ButtonApply->isEnabled());
    W().ButtonCancel->click();
    EXPECT_EQ(sim_.calibration(Slave, 12), 17);
    EXPECT_FALSE(W().isVisible());
    EXPECT_TRUE(ui_.Calls().empty());
}

TEST_F(WindowTabs, CalibrationChordWithoutAnAnswerKeepsTheTabHidden)
{
    ShowWindow();
    ASSERT_TRUE(sim_.fault(Slave, "silence"));
    QTest::keyClick(W().EditTitle, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(W().PageControl1->isTabVisible(W().PageControl1->indexOf(W().tsCalibOffset)));
    EXPECT_EQ(W().PageControl1->currentWidget(), W().TabSheet1);
    EXPECT_EQ(ui_.MessageTexts(), std::vector<QString>{U("Erro de Comunicação! Execute a Busca Automática!")});
}

// A loaded offset file is sent, and when the words cannot be read again afterwards the tab is left
// as the key chord's failure leaves it: hidden, its buttons disabled.
TEST_F(WindowTabs, AnOffsetFileWhoseReadingAgainFailsLeavesTheTabHidden)
{
    ShowWindow();
    QTest::keyClick(W().EditTitle, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const int tab = W().PageControl1->indexOf(W().tsCalibOffset);
    ASSERT_TRUE(W().PageControl1->isTabVisible(tab));
    TCalibOffsetTab& page = *W().CalibPage;
    ASSERT_TRUE(page.btnChUp[0]->isEnabled());

    // The word of channel 1 that is read first (address 6) gets exception replies; address 12 answers.
    ASSERT_TRUE(sim_.fault(Slave, "exception 2"));
    ASSERT_TRUE(sim_.fault(Slave, "at 6"));
    const QString file = home_.path() + "/offsets.csv";
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("0, 18, 20\n");
    }
    ui_.AnswerOpenFile(Ui::FileAnswer{file, 1});
    page.btCarregarOffset->click();
    EXPECT_EQ(sim_.calibration(Slave, 12), 20);
    EXPECT_FALSE(W().PageControl1->isTabVisible(tab));
    EXPECT_NE(W().PageControl1->currentWidget(), W().tsCalibOffset);
    for (int c = 0; c < LoggerChannels; ++c) {
        EXPECT_FALSE(page.btnChUp[static_cast<size_t>(c)]->isEnabled()) << c;
        EXPECT_FALSE(page.btnChDown[static_cast<size_t>(c)]->isEnabled()) << c;
    }
    EXPECT_EQ(ui_.MessageTexts(), std::vector<QString>{U("Erro de Comunicação! Execute a Busca Automática!")});
}

}  // namespace
}  // namespace window_tabs
