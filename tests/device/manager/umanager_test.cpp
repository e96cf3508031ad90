/*
 * Exercises the device manager: creating devices from plug-in tables, looking devices and
 * parameters up by name, reconfiguring a device and deleting devices and resetting the global
 * lists. The fixture installs a plug-in folder with three built models and the test plug-in
 * "Stub", then creates the global lists before each test. After each test it deletes every device
 * and frees the lists. CreateDevice appends to g_DeviceList, and the tests read back channel
 * counts, parameter names and the one-sample value and time buffers each channel starts with.
 */
#include "main/device/umanager.h"
#include "plugin_folder.h"

#include <gtest/gtest.h>

namespace {

using F = TestPluginFolder;

// A serial row on port 1 at 9600 baud, with Model and ModelCopy both set to the given model and
// the address defaulting to 1.
DEV_ID Row(const std::string& label, const std::string& model, uint8_t address = 1) {
    DEV_ID id;
    id.Label = label;
    id.Model = model;
    id.ModelCopy = model;
    id.Address = address;
    id.ComPort = 1;
    id.Baud = 9600;
    return id;
}

class DeviceManager : public ::testing::Test {
protected:
    // Each model a test asks for is looked up in this folder; a model with no entry, such as
    // "Absent", gives a device without channels.
    DeviceManager()
        : folder_({{F::Built("w571"), "w571.so"},
                   {F::Built("Pendix_Connect"), "Pendix_Connect.so"},
                   {F::Built("Vireon(Sulmara)"), "Vireon(Sulmara).so"},
                   {F::TestPlugin("Stub"), "Stub.so"}}) {
        // The global lists must exist before any CreateDevice call appends to them.
        CreateDeviceLists();
    }
    // Devices are deleted while the lists still exist, then the lists themselves are freed.
    ~DeviceManager() override {
        DeleteAllDevices();
        FreeDeviceLists();
    }

private:
    // Keeps the plug-in files in place for the fixture's whole life; it is built in the
    // initializer list, before the constructor body creates the lists.
    F folder_;
};

}  // namespace

TEST_F(DeviceManager, NewDeviceTakesChannelsAndNamesFromItsPluginWithOneSampleEach) {
    struct Case {
        const char* Model;
        int Channels;
        int LastNamed;  // index of the last channel with a name
        const char* LastName;
    };
    // For "Absent", LastNamed is -1, so only the empty-name check runs, and it lands on slot 0.
    const Case cases[] = {
        {"w571", 3, 2, "SV2"},
        {"Pendix_Connect", 78, 33, "Digital IN 8 State"},  // slots above the 34 names stay unnamed
        {"Stub", CDevice::MaxChannels, 2, "C"},            // 300 slots: clamped to what a device holds
        {"Absent", 0, -1, ""},                             // no plug-in: no channels
    };
    for (const Case& c : cases) {
        CDevice* device = CreateDevice(Row(c.Model, c.Model));
        ASSERT_EQ(g_DeviceList.back(), device);
        EXPECT_EQ(device->ChannelCount, c.Channels) << c.Model;
        // A device without channels has no last named slot to check.
        if (c.LastNamed >= 0) {
            EXPECT_EQ(device->ParamNames[c.LastNamed], c.LastName) << c.Model;
        }
        // The slot right after the last name must be empty; for Pendix_Connect that is slot 34,
        // inside its 78 channels.
        EXPECT_EQ(device->ParamNames[c.LastNamed + 1], "") << c.Model;
        // There is one value vector per channel, and each holds a single sample whose time starts
        // at zero.
        ASSERT_EQ(device->Values.size(), static_cast<size_t>(c.Channels)) << c.Model;
        for (int k = 0; k < c.Channels; ++k) {
            ASSERT_EQ(device->Values[k].size(), 1u);
            ASSERT_EQ(device->Times[k].size(), 1u);
            EXPECT_EQ(device->Times[k][0], 0.0);
        }
        EXPECT_FALSE(device->Polled);
    }
    // Every case creates a new device, even the one without a plug-in, so the list holds one per
    // case.
    EXPECT_EQ(g_DeviceList.size(), 4u);
}

TEST_F(DeviceManager, FindDeviceByNameIsExactAndFirstCreatedWins) {
    // A lookup on the empty list gives null rather than failing.
    EXPECT_EQ(FindDeviceByName("Forno"), nullptr);  // empty list
    CDevice* first = CreateDevice(Row("Forno", "w571", 1));
    // A second device with the same label and another address is listed but never found by name.
    CreateDevice(Row("Forno", "w571", 2));
    CDevice* other = CreateDevice(Row("Estufa", "w571", 3));
    EXPECT_EQ(FindDeviceByName("Forno"), first);
    EXPECT_EQ(FindDeviceByName("Estufa"), other);
    // The match is exact: case and trailing spaces both count.
    EXPECT_EQ(FindDeviceByName("forno"), nullptr);
    EXPECT_EQ(FindDeviceByName("Forno "), nullptr);
    EXPECT_EQ(GetDeviceName(first), "Forno");

    // On w571, "SV2" is the third name, so it is found at index 2.
    EXPECT_EQ(FindDeviceParam(first, "SV2"), 2);
    EXPECT_EQ(FindDeviceParam(first, "sv2"), -1);
    // Lowering the count to 2 hides index 2, although the name is still stored there.
    first->ChannelCount = 2;
    // A search through FindDeviceParam is bounded by the channel count, not by the stored names.
    EXPECT_EQ(FindDeviceParam(first, "SV2"), -1);  // stored beyond the channel count
}

// While ModelCopy is unchanged, the channels, names and stored values stay as they were; only
// fields such as the address are updated.
TEST_F(DeviceManager, ReconfigureKeepsChannelsWhileTheModelStaysTheSame) {
    CDevice* device = CreateDevice(Row("Forno", "w571", 7));
    device->Values[0][0] = 25.5f;
    DEV_ID changed = Row("Forno", "w571", 9);
    changed.Model = "Pendix_Connect";  // only the model copy is compared
    // The address changes from 7 to 9; the channel count stays at w571's 3 and the stored 25.5
    // survives.
    ReconfigureDevice(device, changed);
    EXPECT_EQ(device->GetAddress(), 9);
    EXPECT_EQ(device->ChannelCount, 3);
    EXPECT_EQ(device->ParamNames[0], "PV");
    EXPECT_EQ(device->Values[0][0], 25.5f);
}

// A new ModelCopy rebuilds everything: Pendix_Connect gives 78 channels and 34 names, indices 0 to
// 33. Every slot past those is cleared, up to 215, and the values restart as one zero sample per
// channel.
TEST_F(DeviceManager, ReconfigureToAnotherModelRebuildsChannelsAndNames) {
    CDevice* device = CreateDevice(Row("Logger", "Vireon(Sulmara)"));
    device->Values[0][0] = 25.5f;
    ReconfigureDevice(device, Row("Logger", "Pendix_Connect", 4));
    EXPECT_EQ(device->GetModel(), "Pendix_Connect");
    EXPECT_EQ(device->GetAddress(), 4);
    EXPECT_EQ(device->ChannelCount, 78);
    EXPECT_EQ(device->ParamNames[0], "Analog Input 1");
    EXPECT_EQ(device->ParamNames[33], "Digital IN 8 State");
    EXPECT_EQ(device->ParamNames[34], "");  // not the old model's "Remote_11"
    EXPECT_EQ(device->ParamNames[215], "");
    ASSERT_EQ(device->Values.size(), 78u);
    EXPECT_EQ(device->Values[0].size(), 1u);
    EXPECT_EQ(device->Values[0][0], 0.0f);

    // A model without a plug-in leaves a device without channels; nothing is raised.
    ReconfigureDevice(device, Row("Logger", "Absent"));
    // Without a plug-in, the count drops to zero, the value vectors are emptied and the old names
    // are cleared.
    EXPECT_EQ(device->ChannelCount, 0);
    EXPECT_TRUE(device->Values.empty());
    EXPECT_EQ(device->ParamNames[0], "");
}

TEST_F(DeviceManager, DeleteRemovesListedDevicesOnlyAndListsRestartEmpty) {
    CDevice* first = CreateDevice(Row("A", "w571"));
    CDevice* second = CreateDevice(Row("B", "w571"));
    // DeleteDevice returns 0 and leaves only the second device in the list.
    EXPECT_EQ(DeleteDevice(first), 0);
    EXPECT_EQ(*GetDeviceList(), DeviceList{second});

    // A stack object never added to the list; deleting it must neither destroy it nor touch the
    // list.
    CDevice recording(Row("File", "w571"));  // a window's recording, not in the list
    EXPECT_EQ(DeleteDevice(&recording), 0);
    EXPECT_EQ(recording.GetName(), "File");
    EXPECT_EQ(g_DeviceList.size(), 1u);

    DeleteDevice(second);
    // Puts a null entry in the history list so that CreateDeviceLists is shown to empty a list
    // that is not empty.
    g_HistoryList.push_back(static_cast<CHistory*>(nullptr));
    CreateDeviceLists();
    EXPECT_TRUE(g_DeviceList.empty());
    EXPECT_TRUE(g_HistoryList.empty());
    // Recreating the lists also reserves room for at least 100 devices and 10 histories.
    EXPECT_GE(g_DeviceList.capacity(), 100u);
    EXPECT_GE(g_HistoryList.capacity(), 10u);
}
