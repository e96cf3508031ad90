// The "Comunicação" tab against a simulated classic logger that hears only its own line settings:
// the automatic search, the network read and write, the host port and leaving the tab.

#include "classic_logger_image.h"
#include "configurator/communication_tab.h"
#include "devsim_process.h"
#include "platform/port_catalog.h"
#include "scripted_ui_scope.h"
#include "temp_home.h"
#include "tests/configurator/recorded_progress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace {

using namespace vironde;
namespace R = LoggerReg;

constexpr int Com = 16;

// The tab's widgets and the window's answers, as plain values.
class FakeView final : public CommunicationView {
public:
    std::string BaudText() const override { return baudIndex >= 0 ? baudItems[static_cast<size_t>(baudIndex)] : ""; }
    std::vector<std::string> BaudItems() const override { return baudItems; }
    void SetBaudItems(const std::vector<std::string>& items) override
    {
        baudItems = items;
        baudIndex = -1;
    }
    void SelectBaud(const std::string& text) override
    {
        const auto at = std::find(baudItems.begin(), baudItems.end(), text);
        if (at != baudItems.end())
            baudIndex = static_cast<int>(at - baudItems.begin());
    }
    int AddressIndex() const override { return addressIndex; }
    void SelectAddress(int index) override { addressIndex = index; }
    int ParityIndex() const override { return parity; }
    void SetParityIndex(int index) override { parity = index; }
    void ShowStopBits(int index) override { stopBits = index; }
    void SelectHostPort(int portNumber) override { hostPort = portNumber; }
    void ShowSearchFields(int32_t baud, int address) override
    {
        Display();
        search = std::to_string(baud) + "/" + std::to_string(address);
    }
    void EnableSearch(bool on) override { searchEnabled = on; }
    void EnableNetRead(bool on) override { netReadEnabled = on; }
    void EnableApply(bool on) override { applyEnabled = on; }
    void EnableOkAndApply(bool on) override { okAndApply = on; }
    void SaveSettings() override { ++saves; }
    void ShowConfigTabs() override { events.push_back("config tabs"); }
    void EnterCommOnlyMode() override { events.push_back("comm only"); }
    void ShowReadConfiguration() override
    {
        Display();
        events.push_back("configuration");
    }
    // With displayFails the window fails to show what was read.
    void Display() const
    {
        if (displayFails)
            throw std::runtime_error("display");
    }

    std::vector<std::string> baudItems = BaudItemsFor(210);
    int baudIndex = 0;
    int addressIndex = 0;
    int parity = 0;
    int stopBits = 1;
    int hostPort = 0;
    std::string search;
    bool searchEnabled = true;
    bool netReadEnabled = true;
    bool applyEnabled = false;
    std::optional<bool> okAndApply;
    int saves = 0;
    std::vector<std::string> events;
    bool displayFails = false;
};

// The function-6 writes of a request log: {slave, register, value}.
std::vector<std::array<int, 3>> Writes(const std::vector<DevsimProcess::Bytes>& requests)
{
    std::vector<std::array<int, 3>> writes;
    for (const auto& r : requests)
        if (r.size() == 8 && r[1] == 6)
            writes.push_back({r[0], r[2] << 8 | r[3], r[4] << 8 | r[5]});
    return writes;
}

std::string LoggerMap(int address, int firmware)
{
    ClassicLoggerImage image;
    image.SetRegister(R::Identity, R::ClassicIdentity);
    image.SetRegister(R::SlaveAddress, static_cast<uint16_t>(address));
    image.SetFirmware(static_cast<uint16_t>(firmware));
    image.SetChannel(0, 1, 18, "T1", "bar");
    return image.RegisterMapText();
}

class Communication : public ::testing::Test {
protected:
    // A logger at address, rate and parity, answering the search's address 0 and taking new network
    // parameters after its reply.
    void StartLogger(int address, const std::string& line, int firmware = 230)
    {
        sim_ = std::make_unique<DevsimProcess>(DevsimProcess::Options().slave(address, LoggerMap(address, firmware)));
        ASSERT_TRUE(sim_->running()) << sim_->error();
        ASSERT_TRUE(PortCatalog().assign(Com, sim_->ptyPath()));
        ASSERT_TRUE(sim_->behave(address, "answer0"));
        ASSERT_TRUE(sim_->behave(address, "line " + line));
        ASSERT_TRUE(sim_->behave(address, "netparams"));
    }
    // The logger at address 5 on 9600 bit/s without parity, the link to it open.
    void TalkTo9600Logger()
    {
        StartLogger(5, "9600 none");
        master_.Link = {Com, 9600, 5, 0, 2};
        ASSERT_FALSE(master_.RtuOpenPort());
    }

    TempHome home_;
    ScriptedUiScope ui_;
    std::unique_ptr<DevsimProcess> sim_;
    RtuMaster master_;
    LoggerConfig config_;
    FirmwareView firmware_;
    const StringTable texts_;
    RecordedProgress progress_;
    FakeView view_;
    CommunicationTab tab_{master_, config_, firmware_, texts_, progress_, view_};
};

TEST_F(Communication, SearchFindsTheLoggerAt57600EvenOnTheThirteenthCombination)
{
    StartLogger(5, "57600 even");
    master_.Link = {Com, 9600, 1, 0, 2};
    view_.SelectBaud("9600");  // the five rates from 19200: the firmware was below 2.20
    ui_.AnswerQuestion(Ui::Answer::Ok);
    tab_.ButtonSearchClick(Com);

    EXPECT_EQ(tab_.FoundAtCombination(), 13);
    EXPECT_EQ(view_.baudItems, BaudItemsFor(230));
    EXPECT_EQ(view_.BaudText(), "57600");
    EXPECT_EQ(view_.addressIndex, 4);
    EXPECT_EQ(view_.parity, 2);
    EXPECT_EQ(view_.stopBits, 0);
    EXPECT_EQ(view_.search, "57600/5");
    EXPECT_EQ(master_.Link.CommAddress, 5);
    EXPECT_EQ(master_.Link.CommBaud, 57600);
    EXPECT_EQ(master_.Link.CommParity, 2);
    EXPECT_EQ(master_.Link.CommStopBits, 0);
    // The network read that follows read the configuration at 57600.
    EXPECT_EQ(view_.events, (std::vector<std::string>{"config tabs", "configuration"}));
    EXPECT_EQ(config_.Channels[0].Tag, "T1");
    EXPECT_TRUE(view_.searchEnabled);
    const std::vector<QString> messages = ui_.MessageTexts();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), "Busca automática concluída");
    // Three bars of six steps were opened for the parities; the third closed at its first step.
    EXPECT_EQ(std::count(progress_.steps.begin(), progress_.steps.end(), "step 1"), 13);
}

TEST_F(Communication, SearchWithoutAnAnswerKeepsTheOldAddress)
{
    StartLogger(5, "9600 odd");
    // The logger names itself but never answers the read of its address.
    ASSERT_TRUE(sim_->fault(5, "at 186"));
    ASSERT_TRUE(sim_->fault(5, "silence"));
    master_.Link = {Com, 9600, 3, 0, 2};
    view_.SelectBaud("9600");
    ui_.AnswerQuestion(Ui::Answer::Ok);
    tab_.ButtonSearchClick(Com);

    EXPECT_EQ(tab_.FoundAtCombination(), 0);
    EXPECT_EQ(master_.Link.CommAddress, 3);
    EXPECT_EQ(master_.Link.CommBaud, 1200);
    EXPECT_EQ(master_.Link.CommParity, 2);
    EXPECT_EQ(ui_.MessageTexts().back(), "Não foi possível comunicar com o Registrador!");
    EXPECT_TRUE(view_.searchEnabled);
    EXPECT_TRUE(view_.events.empty());
    EXPECT_EQ(view_.saves, 1);  // by the host port's opening only
}

TEST_F(Communication, NetworkWriteGoesAddressThenRateAndReadsAtTheNewOnes)
{
    ASSERT_NO_FATAL_FAILURE(TalkTo9600Logger());
    view_.SelectBaud("19200");
    view_.SelectAddress(6);
    ui_.AnswerQuestion(Ui::Answer::Yes);
    tab_.WriteNetworkParameters();

    const auto writes = Writes(sim_->requests());
    ASSERT_GE(writes.size(), 2u);
    EXPECT_EQ(writes.front(), (std::array<int, 3>{5, R::SlaveAddress, 7}));
    EXPECT_EQ(writes.back(), (std::array<int, 3>{7, R::BaudCode, 4}));
    EXPECT_EQ(master_.Link.CommAddress, 7);
    EXPECT_EQ(master_.Link.CommBaud, 19200);
    EXPECT_EQ(view_.events, std::vector<std::string>{"configuration"});
    EXPECT_EQ(view_.search, "19200/7");
}

TEST_F(Communication, RateCodeIsTheChosenRatesWhateverTheListAndFirmware)
{
    // Firmware 2.10 lists five rates, but a read at 57600 put "57600" first: 9600 is then the
    // third item, and its code is still 3.
    StartLogger(5, "57600 none", 210);
    master_.Link = {Com, 57600, 5, 0, 2};
    ASSERT_FALSE(master_.RtuOpenPort());
    view_.SetBaudItems(BaudItemsFor(230));
    view_.SelectBaud("9600");
    view_.SelectAddress(4);
    ui_.AnswerQuestion(Ui::Answer::Yes);
    tab_.WriteNetworkParameters();

    EXPECT_EQ(Writes(sim_->requests()).front(), (std::array<int, 3>{5, R::BaudCode, 3}));
    EXPECT_EQ(view_.events, std::vector<std::string>{"configuration"});
    EXPECT_EQ(sim_->registers(5, R::BaudCode)[0], 3);
}

TEST_F(Communication, ParityAloneIsWrittenAndTheLinkFollows)
{
    ASSERT_NO_FATAL_FAILURE(TalkTo9600Logger());
    view_.SelectBaud("9600");
    view_.SelectAddress(4);
    view_.SetParityIndex(1);
    ui_.AnswerQuestion(Ui::Answer::Yes);
    tab_.WriteNetworkParameters();

    EXPECT_EQ(Writes(sim_->requests()).front(), (std::array<int, 3>{5, R::Parity, 1}));
    EXPECT_EQ(master_.Link.CommParity, 1);
    EXPECT_EQ(master_.Link.CommStopBits, 0);
    EXPECT_EQ(view_.events, std::vector<std::string>{"configuration"});
}

// A network read or a search cut short by a thrown error (the window failing to show what was
// read) gives its button back, its progress closed.
TEST_F(Communication, AThrownErrorGivesTheButtonBackWithItsProgressClosed)
{
    ASSERT_NO_FATAL_FAILURE(TalkTo9600Logger());
    view_.SelectBaud("9600");
    view_.SelectAddress(4);
    view_.displayFails = true;
    EXPECT_THROW(tab_.ButtonNetReadClick(), std::runtime_error);
    EXPECT_TRUE(view_.netReadEnabled);
    EXPECT_FALSE(progress_.open);

    ui_.AnswerQuestion(Ui::Answer::Ok);
    EXPECT_THROW(tab_.ButtonSearchClick(Com), std::runtime_error);
    EXPECT_EQ(tab_.FoundAtCombination(), 3);
    EXPECT_TRUE(view_.searchEnabled);
    EXPECT_FALSE(progress_.open);
}

TEST_F(Communication, LeavingPutsBackTheRateInUseByItsText)
{
    // Five rates: the item of 9600 is the third, where the six-rate list has 4800.
    master_.Link = {Com, 9600, 5, 0, 2};
    view_.SelectBaud("2400");
    view_.SelectAddress(9);
    tab_.LeaveTab();
    EXPECT_EQ(view_.BaudText(), "9600");
    EXPECT_EQ(view_.addressIndex, 4);
}

TEST_F(Communication, PortThatDoesNotOpenGivesTheOldPortBack)
{
    StartLogger(5, "9600 none");
    master_.Link = {Com, 9600, 5, 0, 2};
    view_.SelectBaud("9600");
    EXPECT_FALSE(tab_.ComboHostPortChange(Com + 1));
    EXPECT_EQ(master_.Link.CommPort, Com);
    EXPECT_EQ(view_.hostPort, Com);
    EXPECT_FALSE(view_.searchEnabled);
    EXPECT_EQ(ui_.MessageTexts().back(), "Não foi possível configurar a porta serial");
    int16_t word = 0;
    EXPECT_EQ(master_.RtuReadRegister(R::Identity, word), RtuPortNotOpen);

    EXPECT_TRUE(tab_.ComboHostPortChange(Com));
    EXPECT_TRUE(view_.searchEnabled);
    EXPECT_EQ(view_.saves, 1);
}

TEST(CommunicationRates, CodesAndLists)
{
    EXPECT_EQ(BaudCode(1200), 0);
    EXPECT_EQ(BaudCode(9600), 3);
    EXPECT_EQ(BaudCode(57600), 5);
    EXPECT_EQ(BaudCode(38400), -1);
    EXPECT_EQ(BaudOfText("19200"), 19200);
    EXPECT_EQ(BaudOfText("9600 "), 1200);
    EXPECT_EQ(BaudItemsFor(219).front(), "19200");
    EXPECT_EQ(BaudItemsFor(220).size(), 6u);
}

}  // namespace
