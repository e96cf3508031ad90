/*
 * Two checks of the link services the shell uses. DeviceLinkServices runs against a devsim process
 * that serves both a pseudo-terminal and Modbus TCP, and must close whichever link is actually
 * open even after the published TCP choice has changed. TcpSettingsFromDialogs is fed
 * communication settings written to the store and loaded into the dialogs. Both tests read link
 * state held in globals (g_LinkKind, g_TcpLink), so each step checks those globals as well as the
 * services object.
 */
#include "devsim_process.h"
#include "scripted_ui_scope.h"
#include "temp_home.h"

#include "main/device/comm_settings.h"
#include "main/device/forms/comm_dialogs.h"
#include "main/device/forms/uconfigure.h"
#include "main/device/gerenciador_conexoes_ethernet.h"
#include "main/device/link_state.h"
#include "main/device/modbus.h"
#include "main/device/modbustcp.h"
#include "main/device/umanager.h"
#include "main/shell/device_link_services.h"
#include "main/shell/forms/tcp_settings_from_dialogs.h"
#include "platform/port_catalog.h"
#include "platform/settings_store.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(DeviceLinkServices, ClosesTheLinkThatIsOpenWhateverProtocolTheDialogNamesNow) {
    TempHome home;
    DevsimProcess sim(DevsimProcess::Options().withTcp());
    ASSERT_TRUE(sim.running()) << sim.error();
    // COM7 is mapped to the simulator's pseudo-terminal, so OpenSerialLink(7, ...) reaches devsim.
    ASSERT_TRUE(PortCatalog().assign(7, sim.ptyPath()));
    TcpSettingsSnapshot settings;
    DeviceLinkServices link(settings);

    // The serial link is open, and meanwhile the dialog chose Modbus TCP.
    ASSERT_TRUE(OpenSerialLink(7, 19200));
    // The published settings now say Modbus TCP is chosen while the serial link is still open, so
    // CloseCurrent must go by the open link, not by TcpChosen.
    settings.Publish({"127.0.0.1", std::to_string(sim.tcpPort()), "1000", true});
    EXPECT_TRUE(link.TcpChosen());
    EXPECT_TRUE(link.IsOpen());
    link.CloseCurrent();
    EXPECT_FALSE(link.IsOpen());
    // After closing, no link kind is left recorded.
    EXPECT_EQ(g_LinkKind.load(), LinkNone);

    // The Modbus TCP link is open from the published settings, and the dialog chose the serial line.
    ReopenTcpLink(link, settings);
    ASSERT_TRUE(link.IsOpen());
    EXPECT_EQ(g_LinkKind.load(), LinkModbusTcp);
    // Empty settings leave chosen false, so TcpChosen turns false while the TCP link stays open.
    settings.Publish({});
    EXPECT_FALSE(link.TcpChosen());
    link.CloseCurrent();
    EXPECT_FALSE(link.IsOpen());
    // Closing the TCP link also clears the global link pointer and the connected flag.
    EXPECT_EQ(g_TcpLink, nullptr);
    EXPECT_FALSE(IsTcpConnected());

    SetLinkStatusText("Erro de comunica\xE7\xE3o C\xF3" "digo 8");
    EXPECT_EQ(link.StatusText(), "Erro de comunica\xE7\xE3o C\xF3" "digo 8");
    // The status text is held outside the services object, so it is cleared here rather than left
    // behind.
    SetLinkStatusText({});
}

TEST(TcpSettingsFromDialogs, TakesTheLoadedSettingsAndWhetherModbusTcpIsChosen) {
    TempHome home;
    ScriptedUiScope ui;
    CreateDeviceLists();
    // For protocol 1 the Port index is 0, the Modbus TCP entry, and the Baud field carries the IP
    // address. For serial, index 1 is the first listed port. The stored Timeout of 700 is the
    // serial one.
    auto store = [](int protocolo, const char* baud) {
        SettingsStore s;
        ASSERT_TRUE(s.OpenKey(CommSettingsKey, true));
        s.WriteInteger("Protocolo", protocolo);
        s.WriteInteger("Port", protocolo == 1 ? 0 : 1);
        s.WriteString("Baud", baud);
        s.WriteInteger("Timeout", 700);
        s.WriteInteger("Parity", 0);
    };
    QWidget parent;
    CommDialogs dialogs(&parent, {"w571"});
    // A single listed port, so index 1 selects COM1.
    dialogs.FormConfigure->SetPortLister([] { return std::vector<std::string>{"COM1"}; });

    store(1, "127.0.0.9");
    LoadCommSettings(dialogs);
    TcpLinkSettings settings = TcpSettingsFromDialogs(*dialogs.FormConfigure, *dialogs.FormAdvance);
    EXPECT_EQ(settings.ip, "127.0.0.9");
    // The port is not in the stored record; it comes from the dialogs.
    EXPECT_EQ(settings.port, "502");
    EXPECT_EQ(settings.timeout, "3000");  // the dialog's time-out for Modbus TCP, not the serial one stored
    EXPECT_TRUE(settings.chosen);

    store(0, "19200");
    LoadCommSettings(dialogs);
    // With protocol 0 the serial line is chosen, so chosen is false.
    EXPECT_FALSE(TcpSettingsFromDialogs(*dialogs.FormConfigure, *dialogs.FormAdvance).chosen);
    // Pairs with CreateDeviceLists at the start of the test.
    FreeDeviceLists();
}

}  // namespace
