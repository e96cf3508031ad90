/*
 * Gives each communication dialog test a fresh home, a scripted UI, fresh device lists and a
 * CommDialogs built under a parent widget. SetUp creates the device lists before the dialogs, and
 * TearDown deletes the devices before freeing those lists. Store and StoredString reach the saved
 * communication key without going through the dialogs.
 */
#pragma once

#include "main/device/comm_settings.h"
#include "main/device/forms/comm_dialogs.h"
#include "main/device/forms/uadvance.h"
#include "main/device/forms/uconfigure.h"
#include "main/device/forms/uselectdevice.h"
#include "main/device/link_state.h"
#include "main/device/umanager.h"
#include "platform/settings_store.h"
#include "scripted_ui_scope.h"
#include "temp_home.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The communication dialogs in a throw-away home, with two COM ports listed, three models offered,
// the link state at its start values and an empty device list.
class CommDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The link state globals are reset here because they outlive each test and the dialogs
        // read them.
        g_TimeoutMs = 0;
        g_Parity = 0;
        g_StopBits = StartStopBits;
        CreateDeviceLists();
        parent = std::make_unique<QWidget>();
        dialogs = std::make_unique<CommDialogs>(parent.get(),
                                                std::vector<std::string>{"Pendix_4C", "Vireon(Sulmara)", "w571"});
        // The lister captures the ports member rather than a copy, so a test that edits ports and
        // refreshes the combo sees the new list.
        Configure().SetPortLister([this] { return ports; });
    }

    void TearDown() override
    {
        DeleteAllDevices();
        FreeDeviceLists();
    }

    TFormConfigure& Configure() { return *dialogs->FormConfigure; }
    TFormAdvance& Advance() { return *dialogs->FormAdvance; }

    // Values written straight into the stored key.
    static void Store(const std::function<void(SettingsStore&)>& write)
    {
        SettingsStore store;
        // ASSERT_TRUE in a void function only returns from Store, so write is skipped when the key
        // cannot be opened or created.
        ASSERT_TRUE(store.OpenKey(CommSettingsKey, true));
        write(store);
        store.CloseKey();
    }

    static std::optional<std::string> StoredString(const std::string& name)
    {
        SettingsStore store;
        // Opened without create, so a missing key gives nullopt instead of being made by the read.
        if (!store.OpenKey(CommSettingsKey, false))
            return std::nullopt;
        return store.ReadString(name);
    }

    // Declared before the dialogs so the home and scripted UI outlive them, and parent comes
    // before dialogs so the dialogs are destroyed first.
    TempHome home;
    ScriptedUiScope ui;
    std::vector<std::string> ports{"COM3", "COM12"};
    std::unique_ptr<QWidget> parent;
    std::unique_ptr<CommDialogs> dialogs;
};
