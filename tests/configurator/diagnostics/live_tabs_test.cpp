// The live tabs' timer ticks, the logger's clock and the remote start and stop against a simulated
// classic logger.

#include "classic_logger_image.h"
#include "configurator/live_tabs.h"
#include "devsim_process.h"
#include "main/device/advanced_settings.h"
#include "platform/quoted_text.h"
#include "platform/port_catalog.h"
#include "scripted_ui_scope.h"
#include "tests/configurator/logger_on_devsim.h"
#include "temp_home.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

using namespace vironde;
namespace R = LoggerReg;

// The slave address and port used here differ from those of the other logger tests.
constexpr int Slave = 6;
constexpr int Com = 18;

// Records what the tabs show and supplies what the user typed. Channel 0's filter starts at "1",
// matching config_ and the high byte of the simulated Filters register.
class FakeDiagnostics final : public DiagnosticsView {
public:
    void ShowValue(int channel, const std::string& text) override { values[static_cast<size_t>(channel)] = text; }
    void ShowStatusField(const std::vector<std::string>& items, int selected) override
    {
        statusItems = items;
        statusSelected = selected;
    }
    // Only channels that were given lines appear in the map, so a missing key means that channel
    // was never shown.
    void ShowChannelStatus(int channel, const std::vector<std::string>& items) override { channelStatus[channel] = items; }
    void ShowAlarmMarks(uint16_t alarmWord) override { alarms = alarmWord; }
    std::string FilterText(int channel) const override { return filters[static_cast<size_t>(channel)]; }
    void SetFilterText(int channel, const std::string& text) override { filters[static_cast<size_t>(channel)] = text; }
    bool Mains60Hz() const override { return mains == 60; }
    void SetMains(int frequency) override { mains = frequency; }
    void ShowStoredCount(const std::string& text) override { storedCount.push_back(text); }

    std::array<std::string, LoggerChannels> values{};
    std::vector<std::string> statusItems;
    int statusSelected = -1;
    std::map<int, std::vector<std::string>> channelStatus;
    uint16_t alarms = 0;
    std::array<std::string, LoggerChannels> filters{"1", "0", "0", "0", "0", "0", "0", "0"};
    int mains = 50;
    std::vector<std::string> storedCount;
};

// A Ui whose questions run something first, as a timer tick runs while a box is open.
class ReentrantUi final : public ScriptedUiScope {
public:
    // Runs the hook before the scripted answer, as a timer tick would run while the error box is
    // open. The hook is moved out of the member before it runs.
    Answer Ask(Icon icon, const QString& caption, const QString& text, Buttons buttons,
               std::optional<Answer> defaultButton) override
    {
        if (whileOpen) {
            auto run = std::move(whileOpen);
            run();
        }
        return ScriptedUiScope::Ask(icon, caption, text, buttons, defaultButton);
    }
    std::function<void()> whileOpen;
};

// Writes (function 6) of a request log to one register.
size_t WritesTo(const std::vector<DevsimProcess::Bytes>& requests, int reg)
{
    // Counts 8-byte function-6 requests whose register bytes name reg; each matching request adds
    // 1 through the bool.
    size_t n = 0;
    for (const auto& r : requests)
        n += r.size() == 8 && r[1] == 6 && (r[2] << 8 | r[3]) == reg;
    return n;
}
size_t ReadsOf(const std::vector<DevsimProcess::Bytes>& requests, int reg)
{
    // Counts function-3 reads that start at reg, so the pointer reads of the stored-count display
    // can be counted per tick.
    size_t n = 0;
    for (const auto& r : requests)
        n += r.size() == 8 && r[1] == 3 && (r[2] << 8 | r[3]) == reg;
    return n;
}

// Live value 253 shows as "25.3" on channel 0 (TcDecimal) and as "253" on channel 2. -1234 on the
// Pt100 shows as "-123.4", and 12345 with two decimals as "123.45". Filters 0x0100 puts channel
// 0's filter 1 in the high byte. The three clock words are those the clock test expects as
// "28/10/2012  13:05:42".
std::string LoggerMap()
{
    ClassicLoggerImage image;
    image.SetRegister(R::Identity, R::ClassicIdentity);
    image.SetChannel(0, 1, 1);   // thermocouple K, shows tenths
    image.SetChannel(2, 1, 1);   // thermocouple K, integer
    image.SetChannel(3, 1, 8);   // Pt100
    image.SetChannel(4, 1, 18);  // linear, two decimals
    image.SetRegister(R::LiveValues + 0, 253);
    image.SetRegister(R::LiveValues + 2, 253);
    image.SetRegister(R::LiveValues + 3, static_cast<uint16_t>(-1234));
    image.SetRegister(R::LiveValues + 4, 12345);
    image.SetRegister(R::Filters, 0x0100);
    image.SetRegister(R::MainsFrequency, 50);
    image.SetRegister(R::Clock, 0x2A05);
    image.SetRegister(R::Clock + 1, 0x0D1C);
    image.SetRegister(R::Clock + 2, 0x0A0E);
    return image.RegisterMapText();
}

class LiveTicks : public ::testing::Test {
protected:
    // Channels 1, 5, 6 and 7 stay inactive and show "----". ConfigurationRead runs only after
    // config_ is filled in, as the filter test does again to reset the tab.
    void SetUp() override
    {
        ASSERT_TRUE(OpenOnDevsim(master_, sim_, Com, Slave));
        for (int c : {0, 2, 3, 4}) {
            ChannelConfig& ch = config_.Channels[static_cast<size_t>(c)];
            ch.Active = true;
            ch.InputType = c == 3 ? 8 : c == 4 ? 18 : 1;
        }
        config_.Channels[0].TcDecimal = true;
        config_.Channels[4].DecimalPosition = 2;
        config_.Channels[0].Filter = 1;
        config_.MainsFrequency = 50;
        config_.MemorySize = 32768;
        tabs_.ConfigurationRead();
    }

    TempHome home_;
    ReentrantUi ui_;
    DevsimProcess sim_{DevsimProcess::Options().slave(Slave, LoggerMap())};
    RtuMaster master_;
    LoggerConfig config_;
    const StringTable texts_;
    LiveTabs tabs_{master_, config_, texts_};
    FakeDiagnostics view_;
};

TEST_F(LiveTicks, ValuesByTypeAndDecimalFlag)
{
    tabs_.DiagnosticsTick(view_);
    // Inactive channels show "----" without a value being read.
    EXPECT_EQ(view_.values, (std::array<std::string, 8>{"25.3", "----", "253", "-123.4", "123.45", "----", "----", "----"}));
    // The calibration tick ignores TcDecimal, so channel 0 shows "253".
    EXPECT_EQ(tabs_.CalibrationTick(), (std::array<std::string, 8>{"253", "----", "253", "-123.4", "123.45", "----", "----", "----"}));
    ASSERT_TRUE(sim_.fault(Slave, "silence"));
    tabs_.DiagnosticsTick(view_);
    EXPECT_EQ(view_.values[0], "????");
    EXPECT_EQ(tabs_.CalibrationTick()[2], "????");
    EXPECT_EQ(tabs_.ShowLoggerClock(), "----");
}

TEST_F(LiveTicks, FilterOfTheEvenChannelGoesInTheLowByte)
{
    // "3" typed for the second channel goes in the low byte: 0x0100 | 3 = 259.
    view_.filters[1] = "3";
    tabs_.DiagnosticsTick(view_);
    EXPECT_EQ(sim_.registers(Slave, R::Filters)[0], 259);
    // Written once: the next tick finds nothing changed.
    sim_.clearLog();
    tabs_.DiagnosticsTick(view_);
    EXPECT_EQ(WritesTo(sim_.requests(), R::Filters), 0u);

    // An emptied filter edit shows "0" when left, and 0 is then written.
    view_.filters[1] = FilterTextOnExit("");
    tabs_.DiagnosticsTick(view_);
    EXPECT_EQ(sim_.registers(Slave, R::Filters)[0], 256);
}

TEST_F(LiveTicks, FailedFilterWriteWithIgnorePutsTheOldDigitBackAndASecondTickWaits)
{
    ASSERT_TRUE(sim_.fault(Slave, "at 148"));
    ASSERT_TRUE(sim_.fault(Slave, "silence"));
    view_.filters[1] = "3";
    view_.mains = 60;
    // A tick comes while the error box is open: it shows values but leaves the writes alone.
    ui_.whileOpen = [this] {
        sim_.clearLog();
        tabs_.DiagnosticsTick(view_);
        EXPECT_TRUE(tabs_.WritingFilters());
        EXPECT_EQ(WritesTo(sim_.requests(), R::Filters), 0u);
        EXPECT_EQ(WritesTo(sim_.requests(), R::MainsFrequency), 0u);
        EXPECT_EQ(view_.values[0], "25.3");
    };
    // Ignore puts back the last written digit, "0", and lets the tick go on to the mains
    // frequency.
    ui_.AnswerQuestion(Ui::Answer::Ignore);
    tabs_.DiagnosticsTick(view_);
    ASSERT_EQ(ui_.Calls().size(), 1u);
    EXPECT_EQ(ui_.Calls()[0].caption, "Erro na escrita");
    EXPECT_EQ(ui_.Calls()[0].text, "Erro na escrita do Filtro do canal 2 (Time-out)");
    EXPECT_EQ(view_.filters[1], "0");
    EXPECT_FALSE(tabs_.WritingFilters());
    // Ignore goes on: the mains frequency was written.
    EXPECT_EQ(sim_.registers(Slave, R::MainsFrequency)[0], 60);
}

// A filter text that is no digit raises the conversion error once: the field takes back the filter
// last written before the error leaves the tick, so the next ticks write the mains frequency and
// find no filter to write.
TEST_F(LiveTicks, AFilterThatIsNoDigitIsToldOnceAndTheFilterWrittenComesBack)
{
    // Each pass first resets the mains register, config_ and the tab, so every typed text starts
    // from the same state.
    for (const char* typed : {"\xe7", "x", "-", " "}) {
        ASSERT_TRUE(sim_.setRegisters(Slave, R::MainsFrequency, {50}));
        config_.MainsFrequency = 50;
        tabs_.ConfigurationRead();
        view_.filters[1] = typed;
        view_.mains = 60;
        sim_.clearLog();
        try {
            tabs_.DiagnosticsTick(view_);
            ADD_FAILURE() << "no error for '" << typed << "'";
        } catch (const FieldConversionError& error) {
            EXPECT_EQ(error.what(), QuotedText::NotInteger(typed));
        }
        EXPECT_EQ(view_.filters[1], "0") << typed;
        EXPECT_FALSE(tabs_.WritingFilters());
        EXPECT_EQ(WritesTo(sim_.requests(), R::MainsFrequency), 0u);  // the rest of the tick skipped

        // On the next tick the filter text is "0" again, so no filter is written, and the mains
        // frequency goes out as 60.
        EXPECT_NO_THROW(tabs_.DiagnosticsTick(view_)) << typed;
        EXPECT_EQ(WritesTo(sim_.requests(), R::Filters), 0u) << typed;
        EXPECT_EQ(sim_.registers(Slave, R::MainsFrequency)[0], 60) << typed;
    }
    // The Filters register keeps its first value, and no box was shown for a conversion error.
    EXPECT_EQ(sim_.registers(Slave, R::Filters)[0], 0x0100);
    EXPECT_TRUE(ui_.Calls().empty());
}

TEST_F(LiveTicks, AbortOnTheMainsFrequencyPutsItBack)
{
    ASSERT_TRUE(sim_.fault(Slave, "at 177"));
    ASSERT_TRUE(sim_.fault(Slave, "silence"));
    view_.mains = 60;
    // Abort puts the mains frequency back to 50 in both the view and config_, and ends the tick
    // before the stored count.
    ui_.AnswerQuestion(Ui::Answer::Abort);
    tabs_.DiagnosticsTick(view_);
    EXPECT_EQ(ui_.Calls()[0].text, "Erro na escrita da Freqüência da Rede (Time-out)");
    EXPECT_EQ(view_.mains, 50);
    EXPECT_EQ(config_.MainsFrequency, 50);
    EXPECT_TRUE(view_.storedCount.empty());  // Abort ended the tick
}

TEST_F(LiveTicks, StoredCountEverySecondTickAndZeroWithoutClock)
{
    ASSERT_TRUE(sim_.setRegisters(Slave, R::PointerHigh, {1}));
    ASSERT_TRUE(sim_.setRegisters(Slave, R::PointerLow, {5}));
    // Four ticks give two stored-count texts and two reads of PointerHigh, so the count is read
    // only every second tick.
    for (int i = 0; i < 4; ++i)
        tabs_.DiagnosticsTick(view_);
    EXPECT_EQ(view_.storedCount, (std::vector<std::string>{"32768", "32768"}));
    EXPECT_EQ(ReadsOf(sim_.requests(), R::PointerHigh), 2u);

    // With status 1 the stored count shows "0", the status shows entry 155 and the clock "----".
    ASSERT_TRUE(sim_.setRegisters(Slave, R::Status, {1}));
    view_.storedCount.clear();
    tabs_.DiagnosticsTick(view_);
    tabs_.DiagnosticsTick(view_);
    EXPECT_EQ(view_.storedCount, (std::vector<std::string>{"0", "0"}));
    EXPECT_EQ(view_.statusItems, std::vector<std::string>{texts_.Entry(155)});
    EXPECT_EQ(tabs_.ShowLoggerClock(), "----");
    // The Acquisitions tab is blocked every time; its warning shows once a run.
    EXPECT_TRUE(tabs_.AcquisitionsBlocked());
    EXPECT_TRUE(tabs_.AcquisitionsBlocked());
    EXPECT_EQ(ui_.MessageTexts(), std::vector<QString>{"Relógio não localizado!"});
}

TEST_F(LiveTicks, StatusAndAlarmsShowWhenTheyChange)
{
    // A single status bit selects the first item.
    ASSERT_TRUE(sim_.setRegisters(Slave, R::Status, {0x0008}));
    tabs_.DiagnosticsTick(view_);
    EXPECT_EQ(view_.statusSelected, 0);
    // In the second read, 0x0018 gives two items. The further status words give entry 164 to
    // channel 0 and entry 168 to channel 7, while channel 1 gets nothing. The alarm word is passed
    // on unchanged.
    ASSERT_TRUE(sim_.setRegisters(Slave, R::Status, {0x0018, 0x0C00, 0, 0, 0x0010}));
    ASSERT_TRUE(sim_.setRegisters(Slave, R::Alarms, {0x0006}));
    tabs_.DiagnosticsTick(view_);
    EXPECT_EQ(view_.statusItems, (std::vector<std::string>{texts_.Entry(158), texts_.Entry(159)}));
    EXPECT_EQ(view_.statusSelected, 1);  // a bit newly set: the last item
    EXPECT_EQ(view_.channelStatus.at(0), std::vector<std::string>{texts_.Entry(164)});
    EXPECT_EQ(view_.channelStatus.at(7), std::vector<std::string>{texts_.Entry(168)});
    EXPECT_EQ(view_.channelStatus.count(1), 0u);
    EXPECT_EQ(view_.alarms, 0x0006);
}

TEST_F(LiveTicks, LoggerClockAndRemoteCommands)
{
    // The clock text has two spaces between the date and the time.
    EXPECT_EQ(tabs_.ShowLoggerClock(), "28/10/2012  13:05:42");
    EXPECT_EQ(LoggerClockTextOf(0x2A05, 0x0D1C, 0x0A0E), "28/10/2012  13:05:42");
    // Start writes 15 to the Control register and stop writes 0; neither shows a box when the
    // write succeeds.
    tabs_.ButtonStartRemoteClick();
    EXPECT_EQ(sim_.registers(Slave, R::Control)[0], 15);
    tabs_.ButtonStopRemoteClick();
    EXPECT_EQ(sim_.registers(Slave, R::Control)[0], 0);
    EXPECT_TRUE(ui_.Calls().empty());
    // With the logger silent, a failed remote start shows one box with the "Erro na escrita"
    // caption.
    ASSERT_TRUE(sim_.fault(Slave, "silence"));
    tabs_.ButtonStartRemoteClick();
    EXPECT_EQ(ui_.MessageTexts(), std::vector<QString>{"Erro ao tentar iniciar remotamente as aquisições"});
    EXPECT_EQ(ui_.Calls()[0].caption, "Erro na escrita");
}

TEST(TabTimers, IntervalsAndStops)
{
    // Acquisitions ticks every 500 ms, Diagnostics and Calibration every 1000 ms, and
    // Communication gets no timer (0). On leaving, only the Diagnostics timer is stopped; the
    // Calibration timer keeps running.
    EXPECT_EQ(LiveTabs::TimerIntervalOnEnter(ConfigTab::Acquisitions), 500);
    EXPECT_EQ(LiveTabs::TimerIntervalOnEnter(ConfigTab::Diagnostics), 1000);
    EXPECT_EQ(LiveTabs::TimerIntervalOnEnter(ConfigTab::Calibration), 1000);
    EXPECT_EQ(LiveTabs::TimerIntervalOnEnter(ConfigTab::Communication), 0);
    EXPECT_FALSE(LiveTabs::TimerStopsOnLeave(ConfigTab::Calibration));
    EXPECT_TRUE(LiveTabs::TimerStopsOnLeave(ConfigTab::Diagnostics));
}

}  // namespace
