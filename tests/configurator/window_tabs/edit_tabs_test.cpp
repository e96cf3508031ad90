// "Canais", "Aquisições" and "Comunicação" of the main window, edited through their widgets and
// sent to the simulated logger.

#include "tests/configurator/window_tabs/window_tabs_fixture.h"
#include "tests/support/accessible_toggle.h"
#include "tests/support/typed_text.h"

#include "configurator/acquisition_math.h"
#include "configurator/forms/communication_page.h"
#include "configurator/forms/uproglog.h"
#include "platform/cp1252.h"
#include "platform/ui/qt_ui.h"
#include "platform/ui/radio_group.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <functional>

namespace window_tabs {
namespace {

// Leaves an edit for the next control.
void Leave(QLineEdit* edit)
{
    QTest::keyClick(edit, Qt::Key_Tab);
    QApplication::processEvents();
}

TEST_F(WindowTabs, LimitsOfAType18ChannelWithTwoDecimalsTypedAndLeft)
{
    ShowWindow();
    ASSERT_EQ(W().ComboInpType->currentIndex(), 18);
    EXPECT_EQ(W().EditLoScale->text(), "0.00");
    EXPECT_EQ(W().EditHiScale->text(), "50.00");
    sim_.clearLog();

    struct Case {
        QLineEdit* edit;
        const char* typed;
        int16_t stored;     // the image's word after typing
        const char* shown;  // the edit's text once left
    };
    const Case cases[] = {
        {W().EditHiScale, "75.5", 7550, "75.50"},
        {W().EditHiScale, "99.99", 9999, "99.99"},
        {W().EditLoScale, "-", 0, "0.00"},
        {W().EditLoScale, "-1.5", -150, "-1.50"},
        {W().EditLoScale, "", 0, "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Type(c.edit, QString::fromLatin1(c.typed));
        const ChannelConfig& ch = W().Config().Channels[0];
        EXPECT_EQ(c.edit == W().EditHiScale ? ch.ScaleHigh : ch.ScaleLow, c.stored);
        EXPECT_TRUE(W().ButtonApply->isEnabled());
        Leave(c.edit);
        EXPECT_EQ(c.edit->text(), QString::fromLatin1(c.shown));
        EXPECT_NE(W().focusWidget(), c.edit);
    }
    EXPECT_TRUE(ui_.Calls().empty());

    // 700.00 is past the indicator: one plain box while typing, the text kept when left, and the
    // write refuses it with nothing sent; Apply stays enabled with the edit unsent.
    Type(W().EditHiScale, "700");
    Leave(W().EditHiScale);
    EXPECT_EQ(W().EditHiScale->text(), "700");
    EXPECT_EQ(ui_.MessageTexts().size(), 1u);
    W().ButtonApply->click();
    EXPECT_EQ(ui_.MessageTexts().size(), 2u);
    EXPECT_TRUE(Writes().empty());
    EXPECT_TRUE(W().ButtonApply->isEnabled());
    SaveShot(W(), "canais-after-edit");

    // A valid value is sent on Apply, which then disables itself.
    ui_.Clear();
    Type(W().EditHiScale, "80.25");
    Leave(W().EditHiScale);
    W().ButtonApply->click();
    EXPECT_TRUE(ui_.Calls().empty());
    EXPECT_EQ(Register(R::Limits + 1), 8025);
    EXPECT_EQ(Register(R::Limits + 0), 0);
    EXPECT_FALSE(W().ButtonApply->isEnabled());
    EXPECT_FALSE(W().Edits().ChannelsModified);
}

// The real message boxes, each closed with Return as soon as it shows, and counted; atBox looks at
// the window while a box is up.
class BoxesClosedWithReturn {
public:
    explicit BoxesClosedWithReturn(std::function<void()> atBox = {}) : install_(&ui_)
    {
        closer_.setInterval(20);
        QObject::connect(&closer_, &QTimer::timeout, [this, atBox] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ++shown;
                if (atBox)
                    atBox();
                QTest::keyClick(box, Qt::Key_Return);
            }
        });
        closer_.start();
    }
    int shown = 0;

private:
    QtUi ui_;
    ScopedUiInstall install_;
    QTimer closer_;
};

// A limit that is no number shows one box while it is typed and one each time the field is left,
// and the focus stays in the field (a box that takes the focus does not count as leaving it).
TEST_F(WindowTabs, ANonNumberInALimitShowsOneBoxAndKeepsTheFocus)
{
    ShowWindow();
    ASSERT_EQ(W().ComboInpType->currentIndex(), 18);
    BoxesClosedWithReturn boxes;
    Type(W().EditLoScale, "1a");
    QApplication::setActiveWindow(window_.get());  // the window system gives the window back
    QApplication::processEvents();
    EXPECT_EQ(boxes.shown, 1);
    EXPECT_EQ(W().focusWidget(), W().EditLoScale);
    Leave(W().EditLoScale);
    QApplication::setActiveWindow(window_.get());
    QApplication::processEvents();
    EXPECT_EQ(boxes.shown, 2);
    EXPECT_EQ(W().focusWidget(), W().EditLoScale);
    EXPECT_EQ(W().EditLoScale->text(), "1a");
    EXPECT_EQ(W().Config().Channels[0].ScaleLow, 100);  // the last number typed: 1.00
}

// A multiplier field emptied reads 1 already while the box says why.
TEST_F(WindowTabs, AnEmptiedMultiplierReadsOneWhileTheBoxShows)
{
    ShowWindow();
    W().PageControl1->setCurrentWidget(W().TabSheet2);
    QLineEdit* edit = W().EditMult[1];
    QString whileShown;
    BoxesClosedWithReturn boxes([&] { whileShown = edit->text(); });
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(boxes.shown, 1);
    EXPECT_EQ(whileShown, "1");
    EXPECT_EQ(edit->text(), "1");
    EXPECT_EQ(W().Config().Channels[1].Multiplier, 1);
}

// A click on the radio button already checked is no edit: Apply stays disabled, nothing is sent.
TEST_F(WindowTabs, AClickOnTheCheckedRadioButtonChangesNothing)
{
    ShowWindow();
    const auto checked = [](std::initializer_list<QRadioButton*> radios) {
        for (QRadioButton* radio : radios)
            if (radio->isChecked())
                return radio;
        return static_cast<QRadioButton*>(nullptr);
    };
    const auto item = [](RadioGroup* group) { return group->findChildren<QRadioButton*>().value(group->ItemIndex()); };
    struct Case {
        QWidget* page;
        QRadioButton* radio;
    };
    const Case cases[] = {
        {W().TabSheet1, item(W().RadioRl1)},
        {W().TabSheet1, item(W().RadioRl2)},
        {W().TabSheet1, item(W().RadioDec)},
        {W().TabSheet2, checked({W().RadioStartRemote, W().RadioStartTime, W().RadioStartEvent})},
        {W().TabSheet2, checked({W().RadioStopTime, W().RadioStopNbr, W().RadioStopWrap, W().RadioStopFull})},
        {W().TabSheet3, item(W().CommPage->RadioGroupParidade)},
    };
    sim_.clearLog();
    for (const Case& c : cases) {
        ASSERT_NE(c.radio, nullptr);
        SCOPED_TRACE(c.radio->text().toStdString());
        W().PageControl1->setCurrentWidget(c.page);
        ASSERT_TRUE(c.radio->isEnabled());
        QTest::mouseClick(c.radio, Qt::LeftButton);
        EXPECT_TRUE(c.radio->isChecked());
        EXPECT_FALSE(W().ButtonApply->isEnabled());
        EXPECT_FALSE(W().Edits().ChannelsModified || W().Edits().AcquisitionsModified);
    }
    EXPECT_TRUE(Writes().empty());
    EXPECT_TRUE(ui_.Calls().empty());
}

// Boxes and radio buttons changed as a screen reader changes them, without a click, are edits like
// any other: the image follows them, the tabs show them again when entered, and OK sends them.
TEST_F(WindowTabs, WhatAScreenReaderChangesIsKeptAndSent)
{
    ShowWindow();
    ToggleByAccessibility(W().CheckHabCh[2]);  // channel 3 active
    EXPECT_TRUE(W().ButtonApply->isEnabled());
    ToggleByAccessibility(W().CheckAlm1Hi);  // channel 1: alarm 1 on its high limit
    ASSERT_TRUE(W().EditAlm1SP->isEnabled());
    Type(W().EditAlm1SP, "25.00");
    ASSERT_TRUE(W().CheckAlm1Rl1->isEnabled());
    ToggleByAccessibility(W().CheckAlm1Rl1);  // ... with relay 1
    ToggleByAccessibility(W().RadioRl2->findChildren<QRadioButton*>().value(1));  // relay 2 a digital output
    W().PageControl1->setCurrentWidget(W().TabSheet2);
    ToggleByAccessibility(W().RadioStopNbr);
    ASSERT_TRUE(W().EditStopNbr->isEnabled());
    Type(W().EditStopNbr, "1000");
    W().PageControl1->setCurrentWidget(W().TabSheet1);
    W().PageControl1->setCurrentWidget(W().TabSheet2);
    EXPECT_TRUE(W().RadioStopNbr->isChecked());
    EXPECT_TRUE(W().EditStopNbr->isEnabled());
    W().PageControl1->setCurrentWidget(W().TabSheet1);
    EXPECT_TRUE(W().CheckHabCh[2]->isChecked());
    EXPECT_TRUE(W().CheckAlm1Hi->isChecked());
    EXPECT_TRUE(W().CheckAlm1Rl1->isChecked());

    W().ButtonOK->click();
    EXPECT_TRUE(ui_.Calls().empty()) << (ui_.Calls().empty() ? "" : ui_.Calls()[0].text.toStdString());
    EXPECT_FALSE(W().isVisible());
    EXPECT_EQ(Register(R::ChannelWords + 2) & 0x80, 0x80);
    EXPECT_EQ(Register(R::ChannelWords) >> 8 & 0xF, 2 | 1 << 2);  // alarm 1 high, relay 1
    EXPECT_EQ(Register(R::Mode) >> 5 & 3, 2);                     // relay 2 a digital output
    EXPECT_EQ(Register(R::Mode) >> 1 & 3, 2);                     // stop after a count
    EXPECT_EQ(Register(R::ProgrammedLow), 1000);
}

// ">>" with a count that is no number: the box, then the dialog with what it showed before.
TEST_F(WindowTabs, ProgrammedAcquisitionsShownAfterAConversionError)
{
    ShowWindow();
    W().PageControl1->setCurrentWidget(W().TabSheet2);
    W().RadioStopNbr->click();
    Type(W().EditStopNbr, "1000");
    const auto shownLabels = [this] {
        std::optional<QString> total;
        QObject timerScope;  // the timer never outlives the locals it captures
        QTimer::singleShot(0, &timerScope, [&] {
            if (progLog_.isVisible())
                total = progLog_.LblProgTot->text();
            progLog_.close();
        });
        W().ButtonProgLog->click();
        return total;
    };
    const std::optional<QString> first = shownLabels();
    ASSERT_TRUE(first.has_value());
    ui_.Clear();
    Type(W().EditStopNbr, "12x");
    ui_.Clear();
    EXPECT_EQ(shownLabels(), first);
    EXPECT_EQ(ui_.Calls().size(), 1u);
}

TEST_F(WindowTabs, ChannelEditsReachTheLogger)
{
    ShowWindow();
    sim_.clearLog();
    Type(W().EditTitle, "Camara 2");
    Type(W().EditTag[1], U("Sala"));
    W().RadioSelCh->findChildren<QRadioButton*>().value(1)->click();
    EXPECT_EQ(W().ComboInpType->currentIndex(), 1);
    EXPECT_EQ(W().EditUEng->text(), U("°C"));
    // Fahrenheit turns the sensor range and the unit of channel 2.
    W().RadioUEng->findChildren<QRadioButton*>().value(1)->click();
    EXPECT_EQ(W().EditUEng->text(), U("°F"));
    EXPECT_TRUE(W().ComboInpType->currentText().contains(U("°F")));
    W().CheckAlm1Hi->click();
    EXPECT_TRUE(W().EditAlm1SP->isEnabled());
    W().CheckAlm1Lo->click();  // low and high exclude each other
    EXPECT_FALSE(W().CheckAlm1Hi->isChecked());
    W().ButtonOK->click();
    EXPECT_TRUE(ui_.Calls().empty());
    EXPECT_FALSE(W().isVisible());
    const std::string title = "Camara 2";
    EXPECT_EQ(Register(R::Title), title[0] << 8 | title[1]);
    EXPECT_EQ(Register(R::Tags + 4), 'S' << 8 | 'a');
    EXPECT_EQ(Register(R::ChannelWords + 1) & 0x20, 0x20);  // Fahrenheit
}

// The title, tags and units go to the logger in cp1252: a character it cannot hold is refused as it
// is typed, with the reason at the field, so what the fields show after Aplicar is what the logger
// holds.
TEST_F(WindowTabs, TextsTheLoggerKeepsTakeOnlyWhatCp1252Holds)
{
    ShowWindow();
    struct Case {
        QLineEdit* edit;
        const char* typed;
        const char* shown;
        int first;  // the field's first register
        int words;
    };
    const Case cases[] = {
        {W().EditTitle, "Forno Ω €1", "Forno  €1", R::Title, 8},
        {W().EditTag[0], "Запись 1", " 1", R::Tags, 4},
        {W().EditUEng, "MΩ·cm", "M·cm", R::Units, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Type(c.edit, QString());
        TakeTip();
        TypeText(c.edit, U(c.typed));
        EXPECT_EQ(c.edit->text(), U(c.shown));
        EXPECT_FALSE(TakeTip().isEmpty());
    }
    W().ButtonApply->click();
    EXPECT_TRUE(ui_.Calls().empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        std::string held;
        for (std::uint16_t word : sim_.registers(Slave, c.first, c.words))
            held += {static_cast<char>(word >> 8), static_cast<char>(word & 0xFF)};
        held.erase(std::find(held.begin(), held.end(), '\0'), held.end());
        EXPECT_EQ(Cp1252::ToQString(held).trimmed(), c.edit->text().trimmed());
    }
}

TEST_F(WindowTabs, AcquisitionProgrammeSentOnApply)
{
    ShowWindow();
    W().PageControl1->setCurrentWidget(W().TabSheet2);
    EXPECT_TRUE(W().Timer1->isActive());
    EXPECT_EQ(W().Timer1->interval(), 500);
    EXPECT_TRUE(W().RadioStartRemote->isChecked());
    sim_.clearLog();
    W().RadioStopNbr->click();
    ASSERT_TRUE(W().EditStopNbr->isEnabled());
    Type(W().EditStopNbr, "70000");
    EXPECT_TRUE(W().ButtonApply->isEnabled());
    EXPECT_FALSE(W().LblProgInterv->text().isEmpty());
    SaveShot(W(), "aquisicoes");
    W().ButtonApply->click();
    EXPECT_TRUE(ui_.Calls().empty()) << (ui_.Calls().empty() ? "" : ui_.Calls()[0].text.toStdString());
    EXPECT_EQ(Register(R::ProgrammedLow), 4464);
    EXPECT_EQ(Register(R::ProgrammedHigh), 1);
    EXPECT_FALSE(W().ButtonApply->isEnabled());
    // Leaving the tab stops the clock's timer.
    W().PageControl1->setCurrentWidget(W().TabSheet1);
    EXPECT_FALSE(W().Timer1->isActive());
}

// The words of a date and time as the logger's registers hold them, from the fields that show it.
std::vector<uint16_t> DateWords(QComboBox* year, const std::array<QLineEdit*, 5>& fields)
{
    const auto n = [&](size_t f) { return static_cast<uint16_t>(fields[f]->text().toInt()); };
    return {static_cast<uint16_t>(n(4) << 8 | n(3)), static_cast<uint16_t>(n(2) << 8 | n(1)),
            static_cast<uint16_t>(n(0) << 8 | (year->currentText().toInt() - 1998))};
}

// "Em" of the start fills the start with the PC's clock, "Em" of the stop copies it one second on,
// "Parar após" with an empty count fills in M: the fields show it, the summary counts it, and Apply
// sends what the fields show.
TEST_F(WindowTabs, RadioButtonsFillTheFieldsThatAreSent)
{
    ShowWindow();
    W().PageControl1->setCurrentWidget(W().TabSheet2);
    const TimeRecord before = GetPcTime();
    W().RadioStartTime->click();
    SaveShot(W(), "aquisicoes-inicio-em");
    const TimeRecord shown{W().ComboStartYr->currentText().toInt(), W().EditStart[0]->text().toInt(),
                           W().EditStart[1]->text().toInt(), W().EditStart[2]->text().toInt(),
                           W().EditStart[3]->text().toInt(), W().EditStart[4]->text().toInt(), 0};
    EXPECT_LE(CompareTimes(before, shown), 0);
    EXPECT_GE(CompareTimes(GetPcTime(), shown), 0);
    EXPECT_EQ(W().EditStart[2]->text(), QString::number(shown.Hour));  // no leading zero

    // A start next year at second 10, the stop one second later.
    const int next = W().ComboStartYr->currentIndex() + 1;
    W().ComboStartYr->setCurrentIndex(next);
    emit W().ComboStartYr->activated(next);
    Type(W().EditStart[4], "10");
    W().RadioStopTime->click();
    SaveShot(W(), "aquisicoes-final-em");
    EXPECT_EQ(W().ComboStopYr->currentIndex(), next);
    for (size_t f = 0; f < 4; ++f)
        EXPECT_EQ(W().EditStop[f]->text(), W().EditStart[f]->text()) << f;
    EXPECT_EQ(W().EditStop[4]->text(), "11");
    EXPECT_EQ(W().LblProgInterv->text(), "2");  // 1 s apart at a base interval of 1 s
    sim_.clearLog();
    W().ButtonApply->click();
    EXPECT_TRUE(ui_.Calls().empty()) << (ui_.Calls().empty() ? "" : ui_.Calls()[0].text.toStdString());
    EXPECT_EQ(sim_.registers(Slave, R::Start, 3), DateWords(W().ComboStartYr, W().EditStart));
    EXPECT_EQ(sim_.registers(Slave, R::Stop, 3), DateWords(W().ComboStopYr, W().EditStop));
    EXPECT_EQ(Register(R::Control), 15);

    // "Parar após" with its count emptied: M in the field, in the summary and in registers 48, 179.
    Type(W().EditStopNbr, "");
    W().RadioStopNbr->click();
    SaveShot(W(), "aquisicoes-parar-apos");
    const QString m = W().EditStopNbr->text();
    ASSERT_FALSE(m.isEmpty());
    EXPECT_EQ(W().LblProgInterv->text(), m);
    W().ButtonApply->click();
    EXPECT_TRUE(ui_.Calls().empty());
    EXPECT_EQ(Register(R::ProgrammedHigh) << 16 | Register(R::ProgrammedLow), m.toInt());
}

// Types a multiplier over the selected text, as an emptied field is corrected at once.
void TypeMultiplier(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// The stop mode in the logging type register (bits 1-2) and the start mode (bits 3-4).
int StopModeOf(int loggingType) { return loggingType >> 1 & 3; }
int StartModeOf(int loggingType) { return loggingType >> 3 & 3; }

// From the digital-input start to a start by the button or at a date and time the tab reads
// "Memória cheia": the logger is told to stop when its memory is full, whatever the multipliers
// became since the click, and no count taken at the click is sent or checked.
TEST_F(WindowTabs, MemoryFullIsWhatIsSentAfterTheDigitalInputStart)
{
    ASSERT_TRUE(sim_.setRegisters(Slave, R::Multipliers, {1, 3}));
    ShowWindow();
    W().PageControl1->setCurrentWidget(W().TabSheet2);
    const QString noCount = W().EditStopNbr->text();
    struct Case {
        const char* name;
        QRadioButton* start;
        int startMode;
    };
    const Case cases[] = {{"button", W().RadioStartRemote, 0}, {"date and time", W().RadioStartTime, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TypeMultiplier(W().EditMult[1], "3");
        W().RadioStartEvent->click();
        ASSERT_TRUE(W().RadioStopFull->isChecked());
        c.start->click();
        ASSERT_TRUE(c.start->isChecked());
        if (c.startMode == 1) {  // a start next year, the write refuses one in the past
            const int next = W().ComboStartYr->currentIndex() + 1;
            W().ComboStartYr->setCurrentIndex(next);
            emit W().ComboStartYr->activated(next);
        }
        // M falls below the M of the click: channel 2 now shares the memory evenly with channel 1.
        TypeMultiplier(W().EditMult[1], "1");
        EXPECT_TRUE(W().RadioStopFull->isChecked());
        EXPECT_EQ(W().LblProgInterv->text(), "148304");
        SaveShot(W(), QString("aquisicoes-memoria-cheia-") + c.name);
        sim_.clearLog();
        W().ButtonApply->click();
        EXPECT_TRUE(ui_.Calls().empty()) << (ui_.Calls().empty() ? "" : ui_.Calls()[0].text.toStdString());
        EXPECT_FALSE(W().ButtonApply->isEnabled());
        EXPECT_EQ(StartModeOf(Register(R::Mode)), c.startMode);
        EXPECT_EQ(StopModeOf(Register(R::Mode)), 0);
        EXPECT_EQ(Register(R::Mode) & 1, 0);  // no overwrite
        for (const auto& [reg, value] : Writes()) {
            EXPECT_NE(reg, R::ProgrammedLow);
            EXPECT_NE(reg, R::ProgrammedHigh);
        }
        EXPECT_EQ(Register(R::Multipliers + 1), 1);
        EXPECT_EQ(W().EditStopNbr->text(), noCount);
    }
}

// Choosing the input type the channel has already is no edit: the scale typed stays, and a later
// write sends it.
TEST_F(WindowTabs, ChoosingTheChannelsOwnTypeKeepsItsScale)
{
    ShowWindow();
    ASSERT_EQ(W().ComboInpType->currentIndex(), 18);
    Type(W().EditLoScale, "-5");
    Type(W().EditHiScale, "15");
    Leave(W().EditHiScale);
    W().ButtonApply->click();
    ASSERT_TRUE(ui_.Calls().empty());
    ASSERT_EQ(static_cast<int16_t>(Register(R::Limits + 0)), -500);
    ASSERT_EQ(Register(R::Limits + 1), 1500);
    EXPECT_EQ(W().EditLoScale->text(), "-5.00");
    EXPECT_EQ(W().EditHiScale->text(), "15.00");

    W().ComboInpType->setCurrentIndex(18);
    emit W().ComboInpType->activated(18);
    SaveShot(W(), "canais-mesmo-tipo");
    EXPECT_EQ(W().EditLoScale->text(), "-5.00");
    EXPECT_EQ(W().EditHiScale->text(), "15.00");
    EXPECT_FALSE(W().ButtonApply->isEnabled());
    EXPECT_FALSE(W().Edits().ChannelsModified);

    // Another edit sends the channel again, with the scale it has.
    Type(W().EditTitle, "Linha 2");
    W().ButtonApply->click();
    EXPECT_TRUE(ui_.Calls().empty());
    EXPECT_EQ(static_cast<int16_t>(Register(R::Limits + 0)), -500);
    EXPECT_EQ(Register(R::Limits + 1), 1500);
    EXPECT_EQ(Register(R::ChannelWords + 0) & 0x1F, 18);
}

TEST_F(WindowTabs, CommunicationReadsTheLoggerAgain)
{
    ShowWindow();
    W().PageControl1->setCurrentWidget(W().TabSheet3);
    EXPECT_EQ(W().ButtonApply->text(), "&Modificar");
    ASSERT_TRUE(sim_.setRegisters(Slave, R::Title, {'N' << 8 | 'o', 'v' << 8 | 'o', 0}));
    W().CommPage->ButtonNetRead->click();
    EXPECT_TRUE(ui_.Calls().empty());
    EXPECT_EQ(W().EditTitle->text(), "Novo");
    EXPECT_EQ(W().PageControl1->currentWidget(), W().TabSheet1);
    EXPECT_EQ(W().ButtonApply->text(), "&Aplicar");
    EXPECT_TRUE(W().ButtonOK->isEnabled());

    // An address chosen and not applied goes back to the one in use when the tab is left.
    W().PageControl1->setCurrentWidget(W().TabSheet3);
    W().CommPage->ComboNetAddr->setCurrentIndex(4);
    emit W().CommPage->ComboNetAddr->activated(4);
    EXPECT_TRUE(W().ButtonApply->isEnabled());
    W().PageControl1->setCurrentWidget(W().TabSheet1);
    EXPECT_EQ(W().CommPage->ComboNetAddr->currentIndex(), Slave - 1);
}

}  // namespace
}  // namespace window_tabs
