// The enabled-channel search against the instrument simulator holding a newer logger's catalogue
// registers, over Modbus TCP and over a serial line, with the main link closed for the search and
// reopened after it.

#include "devsim_process.h"
#include "main/device/device.h"
#include "main/device/gerenciador_conexoes_ethernet.h"
#include "main/device/modbus.h"
#include "main/device/pesquisa_canais_habilitados.h"
#include "platform/port_catalog.h"
#include "temp_home.h"

#include <gtest/gtest.h>

namespace {

constexpr int LoggerAddress = 5;
constexpr int ComNumber = 7;

DevsimProcess::Options LoggerOn(DevsimProcess::Options options)
{
    return options.slaveFromFile(LoggerAddress, TEST_DATA_DIR "/newer_logger.map");
}

CDevice Logger()
{
    DEV_ID id;
    id.Label = "Logger";
    id.Model = id.ModelCopy = "Vireon(Sulmara)";
    id.Address = LoggerAddress;
    return CDevice(id);
}

ChannelSearchLink TcpSearchLink(const DevsimProcess& sim)
{
    ChannelSearchLink link;
    link.Ethernet = true;
    link.Ip = "127.0.0.1";
    link.TcpPort = std::to_string(sim.tcpPort());
    return link;
}

// The four searches in the order the monitor configuration runs them.
T_canais_VIRN2 Search(const ChannelSearchLink& link)
{
    T_canais_VIRN2 catalogue;
    CPesquisaCanaisHabilitados search;
    EXPECT_TRUE(search.CreateConnection(Logger(), link));
    EXPECT_TRUE(search.Open());
    search.SearchAnalog(catalogue.analog);
    search.SearchDigital(catalogue.digital);
    search.SearchRemote(catalogue.remote);
    search.SearchVirtual(catalogue.virtual_);
    search.Close();
    catalogue.hasEnabled = AnyChannelEnabled(catalogue);
    return catalogue;
}

void ExpectLoggerCatalogue(const T_canais_VIRN2& c)
{
    EXPECT_TRUE(c.hasEnabled);
    EXPECT_TRUE(c.analog[0].enabled);
    EXPECT_EQ(c.analog[0].name, "Analog_1");
    EXPECT_EQ(c.analog[0].tag, "TEMP");
    EXPECT_EQ(c.analog[0].unit, "C");
    EXPECT_EQ(c.analog[0].decimals, 2);
    EXPECT_FALSE(c.analog[1].enabled);
    EXPECT_EQ(c.analog[2].name, "Analog_3");
    EXPECT_EQ(c.analog[2].tag, "PRESSAO");
    EXPECT_EQ(c.analog[2].unit, "kPa");
    EXPECT_EQ(c.digital[0].name, "DigitalIn_1");
    EXPECT_EQ(c.digital[0].tag, " ");
    EXPECT_EQ(c.digital[1].name, "DigitalOut_2");
    EXPECT_EQ(c.digital[1].tag, "BOMBA");
    EXPECT_FALSE(c.digital[2].enabled);
    EXPECT_TRUE(c.remote[16].enabled);
    EXPECT_EQ(c.remote[16].name, "Remote_17");
    EXPECT_EQ(c.remote[16].decimals, 3);
    EXPECT_EQ(c.remote[16].tag, "UMIDADE");
    EXPECT_EQ(c.remote[16].unit, "%");
    EXPECT_EQ(c.virtual_[8].name, "Virtual_009");
    EXPECT_EQ(c.virtual_[8].decimals, 1);
    EXPECT_EQ(c.virtual_[127].name, "Virtual_128");
    EXPECT_EQ(c.virtual_[127].decimals, 2);
    int enabled = 0;
    for (const auto& channel : c.virtual_)
        enabled += channel.enabled;
    EXPECT_EQ(enabled, 2);
}

TEST(ChannelSearchOverDevsim, ModbusTcpReopensTheMainLinkAfterwards)
{
    DevsimProcess sim(LoggerOn(DevsimProcess::Options().tcpOnly()));
    ASSERT_TRUE(sim.running()) << sim.error();
    const std::string port = std::to_string(sim.tcpPort());
    ASSERT_TRUE(OpenTcpLink("127.0.0.1", port, "3000"));
    ExpectLoggerCatalogue(Search(TcpSearchLink(sim)));

    EXPECT_TRUE(g_DriverExists);
    EXPECT_EQ(g_LinkKind, LinkModbusTcp);
    ASSERT_TRUE(g_TcpLink);
    EXPECT_EQ(g_TcpLink->TimeoutMs, "3000");
    g_TcpLink->SetSlave(LoggerAddress);
    EXPECT_EQ(g_TcpLink->ReadRegister(1025), 2);
    CloseTcpLink();
}

TEST(ChannelSearchOverDevsim, ALoggerAnsweringLateOverModbusTcpIsFound)
{
    DevsimProcess sim(LoggerOn(DevsimProcess::Options().tcpOnly()));
    ASSERT_TRUE(sim.running()) << sim.error();
    ASSERT_TRUE(sim.fault(LoggerAddress, "delay 80"));
    ExpectLoggerCatalogue(Search(TcpSearchLink(sim)));
}

TEST(ChannelSearchOverDevsim, ALoggerBehindAGatewayServingOneRequestAtATimeIsFound)
{
    // A gateway answers every attempt in turn. The main link was reading the logger just before, so
    // the search's first request meets what the closed main connection had still to be answered,
    // and each later request the replies still due to the one before it.
    DevsimProcess sim(LoggerOn(DevsimProcess::Options().tcpOnly()));
    ASSERT_TRUE(sim.running()) << sim.error();
    ASSERT_TRUE(OpenTcpLink("127.0.0.1", std::to_string(sim.tcpPort()), "3000"));
    ASSERT_TRUE(sim.fault(LoggerAddress, "queue 100"));
    g_TcpLink->SetSlave(LoggerAddress);
    EXPECT_EQ(g_TcpLink->ReadRegister(1025), 2);
    ExpectLoggerCatalogue(Search(TcpSearchLink(sim)));
    CloseTcpLink();
}

TEST(ChannelSearchOverDevsim, ALoggerBehindAGatewayThatLostAReplyIsFoundWholeBySearchingAgain)
{
    // A gateway serving one request at a time loses the reply to the first request of a search,
    // made after the main link had read the logger. The search it hits may miss channels; the search
    // straight after finds every one.
    DevsimProcess sim(LoggerOn(DevsimProcess::Options().tcpOnly()));
    ASSERT_TRUE(sim.running()) << sim.error();
    const std::string port = std::to_string(sim.tcpPort());
    ASSERT_TRUE(OpenTcpLink("127.0.0.1", port, "3000"));
    ASSERT_TRUE(sim.fault(LoggerAddress, "queue 100"));
    g_TcpLink->SetSlave(LoggerAddress);
    EXPECT_EQ(g_TcpLink->ReadRegister(1025), 2);
    CloseTcpLink();  // as the main window closes an idle link: the replies still due are taken
    ASSERT_TRUE(OpenTcpLink("127.0.0.1", port, "3000"));
    ASSERT_TRUE(sim.fault(LoggerAddress, "nth 2"));
    Search(TcpSearchLink(sim));
    ExpectLoggerCatalogue(Search(TcpSearchLink(sim)));
    CloseTcpLink();
}

TEST(ChannelSearchOverDevsim, SerialClosesTheMainLinkFirstAndReopensIt)
{
    TempHome home;
    DevsimProcess sim(LoggerOn(DevsimProcess::Options()));
    ASSERT_TRUE(sim.running()) << sim.error();
    ASSERT_TRUE(PortCatalog().assign(ComNumber, sim.ptyPath()));
    g_Parity = 0;
    g_StopBits = 0;
    g_TimeoutMs = 100;
    ASSERT_TRUE(OpenSerialLink(ComNumber, 9600));

    ChannelSearchLink link;
    link.Ethernet = false;
    link.ComPort = "COM7";
    link.BaudIndex = 4;  // 19200
    ExpectLoggerCatalogue(Search(link));

    EXPECT_TRUE(g_DriverExists);
    EXPECT_EQ(g_LinkKind, LinkSerial);
    EXPECT_EQ(g_DrvPar.Port, ComNumber);
    EXPECT_EQ(g_DrvPar.Baud, 9600);
    int16_t value = 0;
    EXPECT_TRUE(SerialReadRegisters(LoggerAddress, 3, 1027, 1, &value));
    EXPECT_EQ(value, 2);
    CloseSerialLink();
}

TEST(ChannelSearchOverDevsim, ASilentLoggerReportsEveryChannelDisabled)
{
    DevsimProcess sim(LoggerOn(DevsimProcess::Options().tcpOnly()));
    ASSERT_TRUE(sim.running()) << sim.error();
    ASSERT_TRUE(sim.fault(LoggerAddress, "exception 2"));
    const T_canais_VIRN2 catalogue = Search(TcpSearchLink(sim));
    EXPECT_FALSE(catalogue.hasEnabled);
    EXPECT_EQ(catalogue.analog[0].name, "");
    EXPECT_FALSE(g_DriverExists);  // no main link was open: none is opened
}

}  // namespace
