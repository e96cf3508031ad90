#include "main/device/device_table.h"
#include "main/device/monitor_pens.h"
#include "main/device/umanager.h"

#include <gtest/gtest.h>

#include <map>

namespace {

struct AddressCase {
    const char* text;
    std::optional<int> address;
};

TEST(DeviceTable, SlaveAddressesOutsideTheBusRangeAreRefused)
{
    const AddressCase cases[] = {
        {"1", 1}, {"01", 1}, {" 17 ", 17}, {"247", 247}, {"248", std::nullopt}, {"300", std::nullopt},
        {"0", std::nullopt}, {"-1", std::nullopt}, {"abc", std::nullopt}, {"1a", std::nullopt},
        {"", std::nullopt}, {"$10", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseSlaveAddress(c.text), c.address) << '"' << c.text << '"';
}

TEST(DeviceTable, ValidationNamesTheFirstCompleteRowWithABadAddress)
{
    DeviceTable table;
    table[0] = {"5", "w571", "Forno"};
    table[1] = {"0", "w571", "Ignored"};  // address "0": not a device row, not refused
    table[2] = {"x", "", "NoModel"};      // incomplete: emptied by the rebuild, not refused
    EXPECT_FALSE(ValidateDeviceTable(table));

    table[4] = {"300", "w571", "Estufa"};
    table[6] = {"abc", "w571", "Camara"};
    const auto error = ValidateDeviceTable(table);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Row, 5);
    EXPECT_NE(error->Message.find("\"300\""), std::string::npos);
}

class DeviceListRebuild : public ::testing::Test {
protected:
    void SetUp() override { CreateDeviceLists(); }
    void TearDown() override
    {
        DeleteAllDevices();
        FreeDeviceLists();
    }
};

TEST_F(DeviceListRebuild, CompleteRowsMakeDevicesAndUnfilledRowsAreEmptied)
{
    DeviceTable table;
    table[0] = {"5", "w571", "Forno"};
    table[1] = {"7", "w571", ""};          // no label: emptied
    table[2] = {"0", "w571", "Reserva"};   // address 0: kept, no device
    table[3] = {"300", "w571", "Estufa"};  // not a slave address: kept, no device
    table[4] = {"9", "W7240", "Camara"};
    RowLink link;
    link.Tcp = false;
    link.ComPort = 3;
    link.Baud = 19200;

    const RowLabelList labels = RebuildDeviceList(table, link);

    EXPECT_EQ(labels[1], "Forno");
    EXPECT_EQ(labels[3], "");
    EXPECT_EQ(labels[4], "");
    EXPECT_EQ(labels[5], "Camara");
    EXPECT_EQ(table[1], DeviceRow{});
    EXPECT_EQ(table[2], (DeviceRow{"0", "w571", "Reserva"}));
    EXPECT_EQ(table[3], (DeviceRow{"300", "w571", "Estufa"}));
    ASSERT_EQ(g_DeviceList.size(), 2u);
    const CDevice* forno = FindDeviceByName("Forno");
    ASSERT_NE(forno, nullptr);
    EXPECT_EQ(forno->Id.Address, 5);
    EXPECT_EQ(forno->Id.ComPort, 3);
    EXPECT_EQ(forno->Id.Baud, 19200);
    EXPECT_EQ(forno->Id.Model, "w571");
    EXPECT_EQ(forno->Id.ModelCopy, "w571");
}

TEST_F(DeviceListRebuild, ARelabelledRowMakesANewDeviceAndTheOldOneStays)
{
    DeviceTable table;
    table[0] = {"5", "w571", "A"};
    RebuildDeviceList(table, RowLink{true, 0, 0, "127.0.0.1"});
    table[0].Label = "B";
    table[0].Address = "6";
    RebuildDeviceList(table, RowLink{true, 0, 0, "127.0.0.1"});
    ASSERT_EQ(g_DeviceList.size(), 2u);
    EXPECT_EQ(FindDeviceByName("A")->Id.Address, 5);
    EXPECT_EQ(FindDeviceByName("B")->Id.Address, 6);
    EXPECT_EQ(FindDeviceByName("B")->Id.Baud, 0);

    table[0].Address = "8";  // same label again: reconfigured, not added
    RebuildDeviceList(table, RowLink{true, 0, 0, "127.0.0.1"});
    EXPECT_EQ(g_DeviceList.size(), 2u);
    EXPECT_EQ(FindDeviceByName("B")->Id.Address, 8);
}

TEST(DeviceTable, ParityWarningOnlyForModelsWithoutConfigurableParity)
{
    DeviceTable table;
    table[0].Model = "Pendix_4C";
    EXPECT_FALSE(NeedsParityWarning(1, table));
    table[5].Model = "Vireon(Sulmara)";
    EXPECT_TRUE(NeedsParityWarning(1, table));
    EXPECT_TRUE(NeedsParityWarning(2, table));
    EXPECT_FALSE(NeedsParityWarning(0, table));
}

// Pens recorded as the monitor configuration would show them.
class RecordedPens : public MonitorConfigPens {
public:
    struct Pen {
        std::vector<std::string> items;
        int selected = -1;
        std::string text;
        std::string model;
        int reloads = 0;
    };
    std::vector<Pen> pens = std::vector<Pen>(8);

    int PenCount() const override { return static_cast<int>(pens.size()); }
    std::string PenDeviceText(int pen) const override { return pens[pen].text; }
    void SetPenDevices(int pen, const std::vector<std::string>& items, int selected) override
    {
        pens[pen].items = items;
        pens[pen].selected = selected;
        pens[pen].text = items[selected];
    }
    std::string PenModelCaption(int pen) const override { return pens[pen].model; }
    void SetPenModelCaption(int pen, const std::string& model) override { pens[pen].model = model; }
    void LoadDeviceParams(int pen) override { ++pens[pen].reloads; }
    void ClearChannelCatalog() override {}
};

TEST(PenLists, PensKeepTheirDeviceWhileItIsOfferedAndFollowItsModel)
{
    DeviceTable table;
    table[0] = {"1", "w571", "L1"};
    table[2] = {"3", "W7240", "L3"};
    RowLabelList labels;
    labels[1] = "L1";
    labels[3] = "L3";
    RecordedPens pens;
    pens.pens[0].text = "L3";
    pens.pens[0].model = "w571";  // the row now names another model: parameters reloaded
    pens.pens[1].text = "Gone";
    pens.pens[1].model = "w571";
    pens.pens[2].text = "L1";
    pens.pens[2].model = "w571";  // same model: no reload

    RefreshPenLists(pens, table, labels, "Nenhum");

    const std::vector<std::string> offered{"Nenhum", "L1", "L3"};
    EXPECT_EQ(pens.pens[0].items, offered);
    EXPECT_EQ(pens.pens[0].selected, 2);
    EXPECT_EQ(pens.pens[0].model, "W7240");
    EXPECT_EQ(pens.pens[0].reloads, 1);
    EXPECT_EQ(pens.pens[1].selected, 0);
    EXPECT_EQ(pens.pens[1].model, "");
    EXPECT_EQ(pens.pens[2].reloads, 0);
    EXPECT_EQ(pens.pens[7].items, offered);
    EXPECT_EQ(pens.pens[7].selected, 0);
}

}  // namespace
