// The fills of the main window's tabs from configuration images, without a logger.

#include "configurator/forms/communication_page.h"
#include "configurator/forms/diagnostics_tab.h"
#include "configurator/forms/udlgcomm.h"
#include "configurator/forms/umain.h"
#include "configurator/forms/uproglog.h"
#include "configurator/translation.h"
#include "main/device/advanced_settings.h"
#include "platform/ui/application_title.h"
#include "platform/ui/radio_group.h"
#include "temp_home.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace vironde;

// Returns the i-th radio button found under the group. QList::value gives null for an index past
// the end, so a missing item fails its check rather than crashing.
QRadioButton* Item(RadioGroup* group, int i) { return group->findChildren<QRadioButton*>().value(i); }

class WindowFills : public ::testing::Test {
protected:
    // Each call builds a new window and destroys the previous one. The two dialogs are fixture
    // members that outlive every window. The lines, when given, are the translation the window
    // uses.
    TFormMain& Window(std::optional<LanguageList> lines = std::nullopt)
    {
        window_ = std::make_unique<TFormMain>(progress_, progLog_, std::move(lines));
        return *window_;
    }
    // Declared first, so it is built before and destroyed after the dialogs and window that follow
    // it.
    TempHome home_;
    TFormDlgComm progress_;
    TFormProgLog progLog_{nullptr};
    std::unique_ptr<TFormMain> window_;
};

TEST_F(WindowFills, CasesOfTheTabs)
{
    // A case changes a fresh image and link, then checks the widgets after all four tabs are
    // filled. The name goes to SCOPED_TRACE, so a failure names its case.
    struct Case {
        const char* name;
        std::function<void(LoggerConfig&, LinkSettings&)> image;
        std::function<void(TFormMain&)> check;
    };
    // The last case shows how year indexes map to years: index 40 gives 2038, so the index counts
    // from 1998 and the year combo reaches past 2029.
    const Case cases[] = {
        {"thermocouple J shown in Fahrenheit",
         [](LoggerConfig& c, LinkSettings&) {
             // Type 0 is the combo's first item, "Termopar J". With both Fahrenheit flags set, its
             // range is shown in °F, starting at -58°F.
             c.Channels[0].InputType = 0;
             c.Channels[0].PendingFahrenheit = c.Channels[0].Fahrenheit = true;
             c.Channels[0].ScaleLow = -166;
             c.Channels[0].ScaleHigh = 1400;
         },
         [](TFormMain& w) {
             EXPECT_TRUE(w.ComboInpType->itemText(0).startsWith(QString::fromUtf8("Termopar J   (-58°F")));
             EXPECT_EQ(w.EditUEng->text(), QString::fromUtf8("°F"));
             EXPECT_EQ(w.EditLoScale->text(), "-166");
             EXPECT_EQ(w.EditHiScale->text(), "1400");
             // For this thermocouple channel the fill disables the low scale edit and the first
             // item of the decimals group.
             EXPECT_FALSE(w.EditLoScale->isEnabled());
             EXPECT_FALSE(Item(w.RadioDec, 0)->isEnabled());
         }},
        {"channel 1 differential takes channel 2",
         [](LoggerConfig& c, LinkSettings&) {
             // Type 3 read differentially pairs channel 1 with channel 2. Channel 2 can then be
             // neither selected nor enabled, and the mode group shows its second item.
             c.Channels[0].InputType = 3;
             c.Channels[0].Differential = true;
         },
         [](TFormMain& w) {
             EXPECT_FALSE(Item(w.RadioSelCh, 1)->isEnabled());
             EXPECT_FALSE(w.CheckHabCh[1]->isEnabled());
             EXPECT_EQ(w.RadioMode->ItemIndex(), 1);
         }},
        {"type 9 cannot read differentially",
         [](LoggerConfig& c, LinkSettings&) {
             // Type 9 has no differential reading, so the fill clears the Differential flag in the
             // image itself. Channel 2 stays free and the mode stays on its first item.
             c.Channels[0].InputType = 9;
             c.Channels[0].Differential = true;
         },
         [](TFormMain& w) {
             EXPECT_TRUE(Item(w.RadioSelCh, 1)->isEnabled());
             EXPECT_TRUE(w.CheckHabCh[1]->isEnabled());
             EXPECT_EQ(w.RadioMode->ItemIndex(), 0);
             EXPECT_FALSE(w.Config().Channels[0].Differential);
         }},
        {"alarm relays only where the relay is an alarm relay",
         [](LoggerConfig& c, LinkSettings&) {
             // With relay 2 in mode 1, only relay 1 can be tied to an alarm. Alarm 1 in mode 2
             // shows as a high alarm with its set point enabled. Alarm 2, left at its default
             // mode, keeps its set point and relay box disabled.
             c.Channels[0].Alarm1Mode = 2;
             c.Relay2Mode = 1;
         },
         [](TFormMain& w) {
             EXPECT_TRUE(w.EditAlm1SP->isEnabled());
             EXPECT_TRUE(w.CheckAlm1Rl1->isEnabled());
             EXPECT_FALSE(w.CheckAlm1Rl2->isEnabled());
             EXPECT_FALSE(w.EditAlm2SP->isEnabled());
             EXPECT_FALSE(w.CheckAlm2Rl1->isEnabled());
             EXPECT_TRUE(w.CheckAlm1Hi->isChecked());
             EXPECT_FALSE(w.CheckAlm1Lo->isChecked());
         }},
        {"reserved type code selects no type and stays",
         [](LoggerConfig& c, LinkSettings&) { c.Channels[0].InputType = 25; },
         [](TFormMain& w) {
             // A reserved code is neither clamped nor replaced. The combo selects nothing and the
             // image keeps 25.
             EXPECT_EQ(w.ComboInpType->currentIndex(), -1);
             EXPECT_EQ(w.Config().Channels[0].InputType, 25);
         }},
        {"start by the digital input leaves only memory-full stops",
         [](LoggerConfig& c, LinkSettings&) {
             // Start mode 2 checks the digital-input start. Memory full is then the only stop left
             // enabled, and it is checked.
             c.StartMode = 2;
             c.Firmware = 150;
         },
         [](TFormMain& w) {
             EXPECT_TRUE(w.RadioStartEvent->isChecked());
             EXPECT_TRUE(w.RadioStopFull->isChecked());
             EXPECT_FALSE(w.RadioStopTime->isEnabled());
             EXPECT_FALSE(w.RadioStopNbr->isEnabled());
             EXPECT_FALSE(w.EditStopNbr->isEnabled());
             EXPECT_FALSE(w.RadioStopWrap->isEnabled());
             EXPECT_TRUE(w.RadioStopFull->isEnabled());
         }},
        {"firmware 2.19 offers no 57600",
         [](LoggerConfig& c, LinkSettings& link) {
             // At firmware 219 the baud list has no 57600, so a stored 57600 shows as 1200, and
             // parity is disabled.
             c.Firmware = 219;
             link.CommBaud = 57600;
         },
         [](TFormMain& w) {
             EXPECT_EQ(w.CommPage->ComboNetBaud->findText("57600"), -1);
             EXPECT_EQ(w.CommPage->ComboNetBaud->currentText(), "1200");
             EXPECT_FALSE(w.CommPage->RadioGroupParidade->isEnabled());
         }},
        {"status word and serial number",
         [](LoggerConfig& c, LinkSettings&) {
             // Status word 0x0009 has bits 0 and 3 set and fills two texts. The serial number
             // 120345 is shown padded to eight digits, 00120345. Firmware 220 is shown as 2.20. 50
             // Hz selects the first power item.
             c.StatusWord = 0x0009;
             c.SerialNumber = 120345;
             c.Firmware = 220;
             c.MainsFrequency = 50;
             c.AlarmWord = 0x0006;  // channel 1 high, channel 2 low
             c.Channels[0].Status = 0x05;
         },
         [](TFormMain& w) {
             ASSERT_EQ(w.DiagPage->ComboStatusField->count(), 2);
             EXPECT_EQ(w.DiagPage->ComboStatusField->itemText(1), QString::fromUtf8("Aquisições iniciadas"));
             EXPECT_EQ(w.DiagPage->EditSerial->text(), "00120345");
             EXPECT_EQ(w.DiagPage->EditFirmware->text(), "2.20");
             EXPECT_EQ(w.DiagPage->RadioPower->ItemIndex(), 0);
             EXPECT_TRUE(w.DiagPage->LblLoCh[0]->isHidden());
             EXPECT_FALSE(w.DiagPage->LblHiCh[0]->isHidden());
             EXPECT_FALSE(w.DiagPage->LblLoCh[1]->isHidden());
             EXPECT_TRUE(w.DiagPage->LblHiCh[1]->isHidden());
             ASSERT_EQ(w.DiagPage->ComboStatusCh[0]->count(), 1);  // bits 0 and 2 are one text
             EXPECT_EQ(w.DiagPage->ComboStatusCh[0]->currentText(), QString::fromUtf8("Erro na leitura do canal: verifique as ligações"));
             EXPECT_EQ(w.DiagPage->ComboStatusCh[1]->count(), 0);
         }},
        {"a year past 2029 has its item",
         [](LoggerConfig& c, LinkSettings&) { c.Start.YearIndex = 40; },
         [](TFormMain& w) { EXPECT_EQ(w.ComboStartYr->currentText(), "2038"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFormMain& w = Window();
        // Every case starts from the same link, set before the case's image so a case can change
        // it, as the baud case does.
        w.Master().Link = {1, 9600, 1, 0, 2};
        c.image(w.Config(), w.Master().Link);
        // All four tabs are filled from the same image in every case, so each check can look at
        // any tab.
        w.ShowChannelsTab();
        w.ShowAcquisitionsTab();
        w.ShowCommunicationTab();
        w.ShowDiagnosticsTab();
        c.check(w);
    }
}

TEST_F(WindowFills, AcquisitionFieldsBackIntoTheImage)
{
    TFormMain& w = Window();
    w.Config().Channels[0].Active = true;
    // The checks below show the start's order: second 5 first, hour third, year index 33 last.
    w.Config().Start = {5, 4, 3, 2, 1, 33};
    w.ShowAcquisitionsTab();
    // Only the active channel's multiplier edit is enabled, so channel 2 stays disabled.
    w.EnableMultiplierFields();
    EXPECT_TRUE(w.EditMult[0]->isEnabled());
    EXPECT_FALSE(w.EditMult[1]->isEnabled());
    w.EditMult[0]->setText("7");
    w.EditDecInterv->setText("3");
    w.EditStart[2]->setText("");  // hours
    // The empty hour field throws. The multiplier and interval read before it are already stored
    // in the image, and nothing is rolled back.
    EXPECT_THROW(w.ReadAcquisitionFields(), FieldConversionError);
    EXPECT_EQ(w.Config().Channels[0].Multiplier, 7);
    EXPECT_EQ(w.Config().Interval.Tenths, 3);
    EXPECT_EQ(w.Config().Start.Second, 5);
    w.EditStart[2]->setText("9");
    // With the hour filled the read completes, and the year index comes back from the combo as 33.
    w.ReadAcquisitionFields();
    EXPECT_EQ(w.Config().Start.Hour, 9);
    EXPECT_EQ(w.Config().Start.YearIndex, 33);

    w.DisableAcquisitionControls();
    EXPECT_FALSE(w.EditStopNbr->isEnabled());
    EXPECT_FALSE(w.findChild<QWidget*>("ButtonStartRemote")->isEnabled());
    w.EnableAcquisitionControls();
    // Enabling turns on every multiplier edit, including channel 6, which is not active.
    EXPECT_TRUE(w.EditMult[5]->isEnabled());
}

TEST_F(WindowFills, Pt100SwitchedToFahrenheitAndBack)
{
    TFormMain& w = Window();
    w.Config().Channels[0].InputType = 8;
    // SetPoint1 is held in tenths for Pt100: 1000 shows as 100.0. In Fahrenheit it is 100 × 9/5 +
    // 32 = 212.0, and the range starts at -200 °C → -328.0°F. Going back to Celsius gives 100.0
    // again.
    w.Config().Channels[0].SetPoint1 = 1000;
    w.ShowChannelsTab();
    EXPECT_EQ(w.EditAlm1SP->text(), "100.0");
    w.ShowInFahrenheit();
    EXPECT_EQ(w.EditAlm1SP->text(), "212.0");
    EXPECT_TRUE(w.ComboInpType->currentText().startsWith(QString::fromUtf8("Pt100   (-328.0°F")));
    w.ShowInCelsius();
    EXPECT_EQ(w.EditAlm1SP->text(), "100.0");
}

TEST_F(WindowFills, TranslationReachesCaptionsAndTexts)
{
    std::string text;
    for (int n = 0; n < TranslationLineCount; ++n)
        text += "T" + std::to_string(n) + "\r\n";
    TFormMain& w = Window(LanguageList::FromBytes(text));
    EXPECT_EQ(w.windowTitle(), "T91");
    EXPECT_EQ(ApplicationTitle(), "T90");
    EXPECT_EQ(w.Texts().Entry(180), "T90");
    EXPECT_EQ(Item(w.RadioSelCh, 3)->text(), "T10");
    EXPECT_EQ(w.findChild<QLabel*>("LblMult4")->text(), "T10");
    EXPECT_EQ(w.CheckHabCh[7]->text(), "T15");
    EXPECT_EQ(w.Texts().Entry(47), "T15");
    EXPECT_EQ(w.ButtonApply->text(), "T38");
    EXPECT_EQ(Item(w.CommPage->RadioGroupParidade, 2)->text(), "T304");
    // The hosted pages' captions and the logger clock's title are reached too.
    EXPECT_EQ(w.findChild<QLabel*>("LblHostPort")->text(), "T69");
    EXPECT_EQ(w.findChild<QLabel*>("LblSearchAddr")->text(), "T72");
    EXPECT_EQ(w.findChild<QGroupBox*>("GroupSearch")->title(), "T75");
    EXPECT_EQ(w.findChild<QLabel*>("lbTitHoraVirDel")->text(), "T285");
    // Entry 184 is not taken from the list. It keeps the settings key path whatever the
    // translation says.
    EXPECT_EQ(w.Texts().Entry(184), "\\Software\\Kelvane\\Configurador Vireon\\Settings");
    // The application title is process-wide and the translation set it to T90, so it is reset for
    // later tests.
    SetApplicationTitle(QString());
}

}  // namespace
