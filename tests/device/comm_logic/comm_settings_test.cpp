/*
 * Checks the communication settings kept under CommSettingsKey. The link values and device rows
 * written by the dialog read back unchanged. A missing key stays missing. Link values that are
 * absent or are not numbers leave no link, while the rows are still read. Each test runs under
 * TempHome, so the store starts empty.
 */
#include "main/device/comm_settings.h"
#include "platform/settings_store.h"
#include "temp_home.h"
#include "write_protect.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Writes values straight into the key, as an older program or a user might have left them.
void StoreValues(const std::function<void(SettingsStore&)>& write)
{
    // Opening with true creates the key when needed; raw writes let a test store values that
    // WriteCommSettings would never produce.
    SettingsStore store;
    ASSERT_TRUE(store.OpenKey(CommSettingsKey, true));
    write(store);
    store.CloseKey();
}

TEST(CommSettings, WhatTheDialogWritesReadsBack)
{
    TempHome home;
    CommSettingsRecord record;
    record.Protocolo = 0;
    record.Port = 2;
    record.Baud = "19200";
    record.Timeout = 250;
    record.Parity = 2;
    record.StopBit = 0;
    // Rows are counted from 0 here, but their keys from 1, so row 63 is stored under Label64.
    record.Rows[0] = {"5", "w571", "Forno"};
    record.Rows[63] = {"247", "Vireon(Sulmara)", "Pressão"};
    ASSERT_TRUE(WriteCommSettings(record));

    const StoredCommSettings stored = ReadCommSettings();
    ASSERT_TRUE(stored.KeyExists);
    ASSERT_TRUE(stored.Link);
    EXPECT_FALSE(stored.Link->Tcp);
    EXPECT_EQ(stored.Link->Port, 2);
    EXPECT_EQ(stored.Link->Baud, "19200");
    EXPECT_EQ(stored.Link->Timeout, 250);
    EXPECT_EQ(stored.Link->Parity, 2);
    EXPECT_EQ(stored.Link->StopBit, 0);
    EXPECT_EQ(stored.Rows, record.Rows);

    SettingsStore store;
    ASSERT_TRUE(store.OpenKey(CommSettingsKey, false));
    EXPECT_EQ(store.ReadString("Address2"), "");  // empty rows are written as empty texts
    EXPECT_EQ(store.ReadString("Label64"), "Pressão");
    store.CloseKey();

    // A settings file that cannot be written: reported, and what was stored stays.
    WriteProtect lock(home.configDir() + "/Kelvane/Plotmira.conf");
    ASSERT_FALSE(lock.Writable());
    record.Port = 5;
    EXPECT_FALSE(WriteCommSettings(record));
    EXPECT_EQ(ReadCommSettings().Link->Port, 2);
}

TEST(CommSettings, MissingKeyIsReportedAndNotCreated)
{
    TempHome home;
    const StoredCommSettings stored = ReadCommSettings();
    EXPECT_FALSE(stored.KeyExists);
    EXPECT_FALSE(stored.Link);
    EXPECT_FALSE(SettingsStore().KeyExists(CommSettingsKey));
}

TEST(CommSettings, LinkValuesThatAreMissingOrUnreadableGiveNoLinkButRowsStillRead)
{
    struct Case {
        const char* what;
        std::function<void(SettingsStore&)> write;
        bool linkRead;
    };
    // A complete serial record; each case below changes one value of it.
    const auto base = [](SettingsStore& s) {
        s.WriteInteger("Port", 1);
        s.WriteString("Baud", "9600");
        s.WriteInteger("Timeout", 150);
        s.WriteInteger("Parity", 0);
        s.WriteString("Address3", "7");
        s.WriteString("Label3", "Sala");
    };
    const Case cases[] = {
        {"complete serial", base, true},
        {"timeout missing", [&](SettingsStore& s) { base(s); s.DeleteValue("Timeout"); }, false},
        {"parity not a number", [&](SettingsStore& s) { base(s); s.WriteString("Parity", "x"); }, false},
        {"port missing on serial", [&](SettingsStore& s) { base(s); s.DeleteValue("Port"); }, false},
        {"port missing on TCP", [&](SettingsStore& s) { base(s); s.DeleteValue("Port"); s.WriteInteger("Protocolo", 1); }, true},
        {"protocol not a number", [&](SettingsStore& s) { base(s); s.WriteString("Protocolo", "tcp"); }, false},
        {"stop bit not a number", [&](SettingsStore& s) { base(s); s.WriteString("StopBit", "two"); }, false},
        {"timeout beyond 16 bits", [&](SettingsStore& s) { base(s); s.WriteInteger("Timeout", 40000); }, false},
    };
    for (const Case& c : cases) {
        // Each case gets its own TempHome, so no value from an earlier case stays in the key.
        TempHome home;
        StoreValues(c.write);
        const StoredCommSettings stored = ReadCommSettings();
        EXPECT_TRUE(stored.KeyExists) << c.what;
        EXPECT_EQ(stored.Link.has_value(), c.linkRead) << c.what;
        // Index 2 reads the keys numbered 3.
        EXPECT_EQ(stored.Rows[2], (DeviceRow{"7", "", "Sala"})) << c.what;  // "Device3" absent: empty
    }
}

TEST(CommSettings, ModbusTcpTakesTheAddressFromBaud)
{
    TempHome home;
    StoreValues([](SettingsStore& s) {
        s.WriteInteger("Protocolo", 1);
        // For Modbus TCP the Baud value holds the host address rather than a rate.
        s.WriteString("Baud", "10.0.0.5");
        s.WriteInteger("Timeout", 3000);
        s.WriteInteger("Parity", 0);
    });
    const auto link = ReadCommSettings().Link;
    ASSERT_TRUE(link);
    EXPECT_TRUE(link->Tcp);
    EXPECT_EQ(link->Baud, "10.0.0.5");
    // No StopBit was stored, so the link carries none.
    EXPECT_FALSE(link->StopBit);
}

TEST(CommSettings, StopBitsFollowTheParityUnlessStored)
{
    // With no stored value, parity 0 gives 1 and parity 1 or 2 gives 0; a stored value is returned
    // whatever the parity.
    EXPECT_EQ(StopBitsFor(std::nullopt, 0), 1);
    EXPECT_EQ(StopBitsFor(std::nullopt, 1), 0);
    EXPECT_EQ(StopBitsFor(std::nullopt, 2), 0);
    EXPECT_EQ(StopBitsFor(1, 0), 1);
    EXPECT_EQ(StopBitsFor(0, 0), 0);
    EXPECT_EQ(StopBitsFor(1, 2), 1);
}

}  // namespace
