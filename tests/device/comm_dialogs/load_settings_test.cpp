/*
 * Checks how LoadCommSettings fills the dialogs, the link state globals and the device list from
 * the saved communication key. Covers a missing key, a first start, a complete TCP profile and a
 * missing timeout. Also checks stop bits derived from parity, a round trip through OK into fresh
 * dialogs, and the link handed to the channel search.
 */
#include "comm_dialogs_fixture.h"

#include "platform/cp1252.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

using LoadSettings = CommDialogsTest;

// Writes a complete serial profile on COM12 (Port 2) at 19200 with a 250 ms timeout and no
// StopBit. That way the stop bits are left to follow the given parity.
void SerialLink(SettingsStore& s, int parity)
{
    s.WriteInteger("Protocolo", 0);
    s.WriteInteger("Port", 2);
    s.WriteString("Baud", "19200");
    s.WriteInteger("Timeout", 250);
    s.WriteInteger("Parity", parity);
}

TEST_F(LoadSettings, WithoutTheKeyTheSerialDefaultsHoldAndTheTableIsEmptied)
{
    g_StopBits = 1;
    Advance().SetStopItemIndex(1);
    // A stale row and stop-bit index set beforehand must be replaced by the defaults.
    Configure().SetCell(3, 1, "Stale");

    EXPECT_TRUE(LoadCommSettings(*dialogs));

    EXPECT_EQ(Configure().ComboBaud->currentText(), "9600");
    EXPECT_EQ(Configure().ComboPort->currentIndex(), 1);
    EXPECT_EQ(Configure().EthernetSelected, 0);
    EXPECT_TRUE(Configure().EditIP->isHidden());
    EXPECT_FALSE(Configure().ComboBaud->isHidden());
    EXPECT_EQ(g_TimeoutMs.load(), 150);
    EXPECT_EQ(g_Parity.load(), 0);
    EXPECT_EQ(Advance().ParityItemIndex(), 0);
    // With no key, the defaults are 9600 on the first COM port, 150 ms, no parity and so two stop
    // bits (index 1).
    EXPECT_EQ(g_StopBits.load(), 1);  // two stop bits without parity
    EXPECT_EQ(Configure().Table(), DeviceTable{});
    EXPECT_TRUE(g_DeviceList.empty());
    // Loading defaults does not create the key.
    EXPECT_FALSE(SettingsStore().KeyExists(CommSettingsKey));

    // With only Modbus TCP listed, the serial default has no port to select and leaves the combo
    // at -1.
    ports.clear();  // only "Modbus TCP" listed: no port chosen
    Configure().ComboPortDropDown();
    LoadCommSettings(*dialogs);
    EXPECT_EQ(Configure().ComboPort->currentIndex(), -1);
}

// Nothing stored yet: whatever the link state held, the dialog shows the stop bits the port will
// use, and OK stores those.
TEST_F(LoadSettings, AFirstStartShowsTheStopBitsThePortUsesAndOkStoresThem)
{
    // Whether the link state held 0 or 1 before, the load sets 1, and the advanced dialog shows
    // that value.
    for (const int before : {0, 1}) {
        SCOPED_TRACE(before);
        SettingsStore().DeleteKey(CommSettingsKey);
        g_StopBits = before;
        LoadCommSettings(*dialogs);
        Advance().show();
        EXPECT_EQ(Advance().StopItemIndex(), g_StopBits.load());
        EXPECT_EQ(g_StopBits.load(), 1);
        Advance().ButtonOKClick();
        Configure().ButtonOKClick();
        EXPECT_EQ(StoredString("StopBit"), "1");
    }
}

TEST_F(LoadSettings, ACompleteModbusTcpKeyGoesIntoTheDialogsAndTheDeviceList)
{
    Store([](SettingsStore& s) {
        s.WriteInteger("Protocolo", 1);
        s.WriteInteger("Port", 0);
        s.WriteString("Baud", "10.0.0.5");
        s.WriteInteger("Timeout", 3000);
        s.WriteInteger("Parity", 1);
        s.WriteInteger("StopBit", 1);
        s.WriteString("Address2", "9");
        s.WriteString("Device2", "w571");
        s.WriteString("Label2", "Camara");
    });

    LoadCommSettings(*dialogs);

    EXPECT_EQ(Configure().EthernetSelected, 1);
    EXPECT_EQ(Configure().ComboPort->currentIndex(), 0);
    EXPECT_EQ(Configure().EditIP->text(), "10.0.0.5");
    EXPECT_FALSE(Configure().EditIP->isHidden());
    EXPECT_TRUE(Configure().ComboBaud->isHidden());
    EXPECT_EQ(Advance().EditTimeout->text(), "3000");
    EXPECT_EQ(g_TimeoutMs.load(), 3000);
    EXPECT_EQ(g_Parity.load(), 1);
    EXPECT_EQ(g_StopBits.load(), 1);
    EXPECT_EQ(Advance().StopItemIndex(), 1);
    EXPECT_EQ(Configure().Cell(3, 2), "Camara");
    const CDevice* camara = FindDeviceByName("Camara");
    ASSERT_NE(camara, nullptr);
    EXPECT_EQ(camara->Id.Address, 9);
}

TEST_F(LoadSettings, AMissingTimeoutGivesTheSerialDefaultsButTheRowsAreStillRead)
{
    g_StopBits = 0;
    Store([](SettingsStore& s) {
        s.WriteInteger("Protocolo", 1);
        s.WriteString("Baud", "10.0.0.5");
        s.WriteInteger("Parity", 2);
        s.WriteString("Address1", "4");
        // Without Timeout the whole link falls back to the serial defaults, though Protocolo says
        // TCP; rows are still read.
        s.WriteString("Label1", "SemModelo");  // "Device1" absent: the row is emptied by the rebuild
        s.WriteString("Address3", "5");
        s.WriteString("Device3", "w571");
        s.WriteString("Label3", "Forno");
    });

    LoadCommSettings(*dialogs);

    EXPECT_EQ(Configure().EthernetSelected, 0);
    EXPECT_EQ(Configure().ComboBaud->currentText(), "9600");
    EXPECT_EQ(Configure().ComboPort->currentIndex(), 1);
    EXPECT_EQ(g_TimeoutMs.load(), 150);
    EXPECT_EQ(g_Parity.load(), 0);
    EXPECT_EQ(g_StopBits.load(), 0);
    EXPECT_EQ(Configure().Cell(3, 1), "");
    EXPECT_EQ(Configure().Cell(3, 3), "Forno");
    ASSERT_NE(FindDeviceByName("Forno"), nullptr);
    // The device is built on the default link: COM3, the first listed port, at 9600.
    EXPECT_EQ(FindDeviceByName("Forno")->Id.ComPort, 3);
    EXPECT_EQ(FindDeviceByName("Forno")->Id.Baud, 9600);
}

TEST_F(LoadSettings, StopBitsFollowTheParityWhenNotStored)
{
    struct Case {
        int parity;
        std::optional<int> stopBit;
        int expected;
    };
    // Unstored stop bits are index 1 with no parity (0) and index 0 with parity 1 or 2; a stored
    // StopBit wins over the parity.
    const Case cases[] = {{0, std::nullopt, 1}, {2, std::nullopt, 0}, {1, std::nullopt, 0}, {0, 1, 1}, {0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parity);
        SettingsStore().DeleteKey(CommSettingsKey);
        Store([&](SettingsStore& s) {
            SerialLink(s, c.parity);
            if (c.stopBit)
                s.WriteInteger("StopBit", *c.stopBit);
        });
        // 7 is not a valid index, so any match shows the load wrote the value.
        g_StopBits = 7;
        LoadCommSettings(*dialogs);
        EXPECT_EQ(g_StopBits.load(), c.expected);
        EXPECT_EQ(Advance().StopItemIndex(), c.expected);
        EXPECT_EQ(g_Parity.load(), c.parity);
        EXPECT_EQ(Advance().ParityItemIndex(), c.parity);
        EXPECT_EQ(Configure().ComboPort->currentIndex(), 2);
        EXPECT_EQ(Configure().ComboBaud->currentText(), "19200");
        EXPECT_EQ(g_TimeoutMs.load(), 250);
    }
}

TEST_F(LoadSettings, WhatOkWroteComesBackInFreshDialogs)
{
    Configure().ComboPort->setCurrentIndex(1);
    Configure().ComboPortChange();
    Configure().SelectBaud("4800");
    g_TimeoutMs = 180;
    g_Parity = 1;
    g_StopBits = 1;
    Configure().SetCell(1, 64, "247");
    Configure().SetCell(2, 64, "Vireon(Sulmara)");
    Configure().SetCell(3, 64, Cp1252::FromUtf8("Pressão"));
    Configure().ButtonOKClick();

    // The fresh dialogs are offered no models, yet the stored model name still comes back in the
    // table.
    CommDialogs fresh(parent.get(), {});
    fresh.FormConfigure->SetPortLister([this] { return ports; });
    // The globals are cleared so the values checked below can only come from the stored key.
    g_TimeoutMs = 0;
    g_Parity = 0;
    g_StopBits = 0;
    LoadCommSettings(fresh);
    EXPECT_EQ(fresh.FormConfigure->ComboPort->currentText(), "COM3");
    EXPECT_EQ(fresh.FormConfigure->ComboBaud->currentText(), "4800");
    EXPECT_EQ(g_TimeoutMs.load(), 180);
    EXPECT_EQ(g_Parity.load(), 1);
    EXPECT_EQ(g_StopBits.load(), 1);
    EXPECT_EQ(fresh.FormConfigure->Table(), Configure().Table());
    // The cp1252 label in row 64 survives the store and the reload byte for byte.
    EXPECT_EQ(fresh.FormConfigure->Cell(3, 64), Cp1252::FromUtf8("Pressão"));
}

TEST_F(LoadSettings, TheChannelSearchTakesTheStoredConnection)
{
    Store([](SettingsStore& s) { SerialLink(s, 0); });
    // The change is not saved, so the link still comes from the stored COM12 profile.
    Configure().ComboPort->setCurrentIndex(0);  // an unsaved change is dropped
    ChannelSearchLink link = ChannelSearchLinkFromDialogs(*dialogs);
    EXPECT_FALSE(link.Ethernet);
    EXPECT_EQ(link.ComPort, "COM12");
    // BaudIndex is derived from the stored "19200", not read from the combo.
    EXPECT_EQ(link.BaudIndex, 4);

    Store([](SettingsStore& s) {
        s.WriteInteger("Protocolo", 1);
        s.WriteString("Baud", "127.0.0.1");
    });
    // The TCP port is not in the key; it comes from the advanced dialog's TcpPort.
    Advance().TcpPort = "1502";
    link = ChannelSearchLinkFromDialogs(*dialogs);
    EXPECT_TRUE(link.Ethernet);
    EXPECT_EQ(link.Ip, "127.0.0.1");
    EXPECT_EQ(link.TcpPort, "1502");
}

}  // namespace
