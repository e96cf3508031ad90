// "Diagnóstico" under Timer1 and "Calibração" opened by its key chord, in the main window against
// the simulated logger.

#include "tests/configurator/window_tabs/window_tabs_fixture.h"

#include "configurator/forms/calib_offset_tab.h"
#include "configurator/forms/diagnostics_tab.h"
#include "platform/ui/radio_group.h"

#include <QLineEdit>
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
    ASSERT_TRUE(Eventually([&] {
        QApplication::processEvents();
        return page.EditValCh[0]->text() == "12.34";
    }));
    EXPECT_EQ(page.EditValCh[1]->text(), "412");
    EXPECT_EQ(page.EditValCh[2]->text(), "----");
    EXPECT_EQ(page.RadioPower->ItemIndex(), 1);

    // A filter typed on the tab is written by the next tick.
    page.EditFiltCh[0]->setText("3");
    ASSERT_TRUE(Eventually([&] {
        QApplication::processEvents();
        return (Register(R::Filters) >> 8) == 3;
    }));
    SaveShot(W(), "diagnostico");
    W().PageControl1->setCurrentWidget(W().TabSheet1);
    EXPECT_FALSE(W().Timer1->isActive());
    EXPECT_TRUE(ui_.Calls().empty());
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
    ASSERT_TRUE(Eventually([&] {
        QApplication::processEvents();
        return page.edValCalib[0]->text() == "12.34" || page.edValCalib[0]->text() == "1234";
    }));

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

}  // namespace
}  // namespace window_tabs
