// The main window's keys against the simulated logger: Enter presses no button, Esc is the Cancel
// button, and the number fields take no more characters than the logger's fields.

#include "tests/configurator/window_tabs/window_tabs_fixture.h"

#include "configurator/forms/calib_offset_tab.h"
#include "configurator/forms/communication_page.h"
#include "configurator/settings.h"
#include "enter_key_probe.h"
#include "platform/settings_store.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace window_tabs {
namespace {

TEST_F(WindowTabs, EnterInAFieldPressesNoButton)
{
    ShowWindow();
    for (QPushButton* button : W().findChildren<QPushButton*>()) {
        if (button->window() == window_.get()) {  // the login's OK is its own dialog's default
            EXPECT_FALSE(button->isDefault() || button->autoDefault()) << button->objectName().toStdString();
        }
    }
    W().PageControl1->setCurrentWidget(W().TabSheet2);
    ASSERT_TRUE(W().ButtonStartRemote->isEnabled());  // "Iniciar" is there to be pressed
    sim_.clearLog();
    struct Case {
        QWidget* page;
        QLineEdit* edit;
        Qt::Key key;
    };
    const Case cases[] = {
        {W().TabSheet2, W().EditMult[0], Qt::Key_Return},
        {W().TabSheet2, W().EditHrsInterv, Qt::Key_Enter},
        {W().TabSheet1, W().EditTitle, Qt::Key_Return},
        {W().TabSheet1, W().EditHiScale, Qt::Key_Return},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit->objectName().toStdString());
        W().PageControl1->setCurrentWidget(c.page);
        c.edit->setFocus();
        QTest::keyClick(c.edit, c.key, c.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QApplication::processEvents();
        EXPECT_TRUE(W().isVisible());
    }
    EXPECT_TRUE(Writes().empty());
    EXPECT_EQ(Register(R::Control), 0);
    EXPECT_TRUE(ui_.Calls().empty());
}

// Enter on a button that has the focus presses it: Apply writes what the tab shows, Cancel closes.
TEST_F(WindowTabs, EnterOnAFocusedButtonPressesIt)
{
    ShowWindow();
    W().PageControl1->setCurrentWidget(W().TabSheet1);
    Type(W().EditTitle, "Forno");
    ASSERT_TRUE(W().ButtonApply->isEnabled());
    sim_.clearLog();
    EXPECT_EQ(ButtonsClickedBy(W().ButtonApply), QStringList{ButtonName(W().ButtonApply)});
    EXPECT_FALSE(Writes().empty());
    EXPECT_FALSE(W().ButtonApply->isEnabled());
    EXPECT_EQ(ButtonsClickedBy(W().ButtonCancel, Qt::Key_Enter), QStringList{ButtonName(W().ButtonCancel)});
    EXPECT_FALSE(W().isVisible());
    EXPECT_TRUE(ui_.Calls().empty());
}

TEST_F(WindowTabs, EscIsTheCancelButton)
{
    ShowWindow();
    const std::string communication = std::string(ConfiguratorSettings::Key) + "\\Communication";
    ASSERT_FALSE(SettingsStore().KeyExists(communication));
    QTest::keyClick(W().EditTitle, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(W().PageControl1->currentWidget(), W().tsCalibOffset);
    W().CalibPage->btnChUp[0]->click();
    ASSERT_EQ(sim_.calibration(Slave, 12), 18);

    QWidget* focus = W().focusWidget() ? W().focusWidget() : window_.get();
    QTest::keyClick(focus, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(W().isVisible());
    EXPECT_EQ(sim_.calibration(Slave, 12), 17);        // the stepped offset put back
    EXPECT_TRUE(SettingsStore().KeyExists(communication));  // the settings saved on closing
    EXPECT_FALSE(W().Timer1->isActive());
    EXPECT_TRUE(ui_.Calls().empty());
}

// Seven digits typed into a six-character field keep six; the count the logger holds is shown whole,
// and what the logger's fields cannot hold is refused with nothing sent.
TEST_F(WindowTabs, NumberFieldsTakeTheirLengthAndNoValueIsCut)
{
    ASSERT_TRUE(sim_.setRegisters(Slave, R::ProgrammedLow, {0x0000}));
    ASSERT_TRUE(sim_.setRegisters(Slave, R::ProgrammedHigh, {0x0010}));  // 1048576
    ShowWindow();
    W().PageControl1->setCurrentWidget(W().TabSheet2);
    EXPECT_EQ(W().EditStopNbr->text(), "1048576");
    W().RadioStopNbr->click();
    Type(W().EditStopNbr, "4294967297");
    EXPECT_EQ(W().EditStopNbr->text(), "429496");
    EXPECT_EQ(W().LblProgInterv->text(), "429496");
    sim_.clearLog();
    W().ButtonApply->click();
    ASSERT_EQ(ui_.Calls().size(), 1u);
    const QString most = W().EditStopNbr->text();
    EXPECT_EQ(ui_.Calls()[0].text, U("O número máximo de Intervalos Base é ") + most);
    EXPECT_LT(most.toLongLong(), 429496);
    EXPECT_EQ(W().LblProgInterv->text(), most);
    EXPECT_TRUE(Writes().empty());
    // Apply again sends the count the field now shows.
    W().ButtonApply->click();
    EXPECT_EQ(Register(R::ProgrammedHigh) << 16 | Register(R::ProgrammedLow), most.toInt());
    sim_.clearLog();

    W().PageControl1->setCurrentWidget(W().TabSheet1);
    Type(W().EditLoScale, "-123456");
    EXPECT_EQ(W().EditLoScale->text(), "-12345");
    Type(W().EditHiScale, "1234567");
    EXPECT_EQ(W().EditHiScale->text(), "123456");
    // 1234.56 at two decimals is past a 16-bit register: refused, never sent as its low bits.
    ui_.Clear();
    Type(W().EditLoScale, "0");
    W().ButtonApply->click();
    ASSERT_FALSE(ui_.MessageTexts().empty());
    EXPECT_EQ(ui_.MessageTexts().front(), U("Canal 1: O limite superior não pode ser maior que o limite do sensor!"));
    EXPECT_TRUE(Writes().empty());
}

// Ctrl+Tab and Ctrl+Shift+Tab go through the pages from any field, a drop-down list among them: the
// one "Comunicação" opens on took the key as a letter to look for, and the pages stopped there.
TEST_F(WindowTabs, CtrlTabGoesThroughThePagesFromAnyField)
{
    ShowWindow();
    const auto pressInFocus = [](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, modifiers);
    };
    // From "Canais", its title field in the focus, three times forward.
    W().PageControl1->setCurrentWidget(W().TabSheet1);
    ASSERT_EQ(QApplication::focusWidget(), W().EditTitle);
    for (QWidget* page : {W().TabSheet2, W().TabSheet3, W().TabSheet4}) {
        pressInFocus(Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(W().PageControl1->currentWidget(), page) << page->objectName().toStdString();
    }
    // Back from the port list of "Comunicação".
    W().PageControl1->setCurrentWidget(W().TabSheet3);
    W().CommPage->ComboHostPort->setFocus();
    pressInFocus(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(W().PageControl1->currentWidget(), W().TabSheet2);
}

}  // namespace
}  // namespace window_tabs
