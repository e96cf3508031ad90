/*
 * Checks the device table behind the communication dialog: slave address parsing, row validation,
 * the rebuild of the global device list, the parity warning and the refresh of the monitor pens'
 * device lists. A row describes a device only when it has a model, a label and a parsable nonzero
 * address. Validation skips the other rows. The rebuild empties rows that lack a field, but keeps
 * rows whose address is 0 or out of range.
 */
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

TEST(DeviceTable, SlaveAddressesThatDoNotFitTheEightBitFieldAreRefused)
{
    // Blanks around the digits and leading zeros are accepted. 0, values of 256 and above, signs,
    // other characters and empty text are refused, so the accepted range is 1 to 255.
    const AddressCase cases[] = {
        {"1", 1}, {"01", 1}, {" 17 ", 17}, {"247", 247}, {"248", 248}, {"255", 255}, {"256", std::nullopt},
        {"300", std::nullopt}, {"0", std::nullopt}, {"-1", std::nullopt}, {"abc", std::nullopt},
        {"1a", std::nullopt}, {"", std::nullopt}, {"$10", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseSlaveAddress(c.text), c.address) << '"' << c.text << '"';
}

// Validation quotes these texts as its duplicate-label and duplicate-address messages.
const DuplicateTexts Duplicates{"Label ja declarado", "Endereco ja declarado"};

TEST(DeviceTable, ValidationNamesTheFirstCompleteRowWithABadAddress)
{
    DeviceTable table;
    table[0] = {"5", "w571", "Forno"};
    table[1] = {"0", "w571", "Ignored"};  // address "0": not a device row, not refused
    table[2] = {"x", "", "NoModel"};      // incomplete: emptied by the rebuild, not refused
    EXPECT_FALSE(ValidateDeviceTable(table, Duplicates));

    // table[4] is reported as row 5, so rows and columns count from 1, with column 1 the address;
    // the "abc" row further down is never reached.
    table[4] = {"300", "w571", "Estufa"};
    table[6] = {"abc", "w571", "Camara"};
    const auto error = ValidateDeviceTable(table, Duplicates);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Row, 5);
    EXPECT_EQ(error->Column, 1);
    EXPECT_NE(error->Message.find("\"300\""), std::string::npos);
}

// Two complete rows of one label would become one device; two of one address one instrument.
// Rows that describe no device are not compared.
TEST(DeviceTable, ValidationRefusesALabelOrAnAddressOfAnEarlierCompleteRow)
{
    struct Case {
        DeviceRow second;
        int row;  // 0: accepted
        int column;
        const char* message;
    };
    // Each case adds one row after a complete first row and an incomplete second row, so an error
    // is reported on row 3; column 3 is the label.
    const Case cases[] = {
        {{"6", "W7240", "C\xE2mara"}, 3, 3, "Label ja declarado"},
        {{"05", "W7240", "Estufa"}, 3, 1, "Endereco ja declarado"},  // the same slave, written otherwise
        {{"5", "W7240", "C\xE2mara"}, 3, 3, "Label ja declarado"},  // the label is told first
        {{"6", "W7240", "C\xE2mara "}, 0, 0, ""},  // another text
        {{"0", "W7240", "C\xE2mara"}, 0, 0, ""},   // address "0": no device
        {{"6", "", "C\xE2mara"}, 0, 0, ""},        // no model: no device
        {{"", "W7240", "Estufa"}, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second.Label + "/" + c.second.Address);
        DeviceTable table;
        table[0] = {"5", "w571", "C\xE2mara"};
        table[1] = {"7", "w571", ""};  // incomplete: its address is not taken
        table[2] = c.second;
        const auto error = ValidateDeviceTable(table, Duplicates);
        ASSERT_EQ(error.has_value(), c.row != 0);
        if (error) {
            EXPECT_EQ(error->Row, c.row);
            EXPECT_EQ(error->Column, c.column);
            EXPECT_EQ(error->Message, c.message);
        }
    }
}

// The cells hold cp1252; the messages are UTF-8 and quote the text as the user typed it.
TEST(DeviceTable, MessagesQuoteTheTypedTextAsTyped)
{
    DeviceTable table;
    // The cp1252 byte 0xE7 must appear in the message as the UTF-8 pair 0xC3 0xA7.
    table[0] = {"4\xE7", "w571", "Forno"};
    const auto error = ValidateDeviceTable(table, {"Label j\xE1 declarado", "x"});
    ASSERT_TRUE(error);
    EXPECT_NE(error->Message.find("\"4\xC3\xA7\""), std::string::npos) << error->Message;
    table[0].Address = "4";
    table[1] = {"5", "w571", "Forno"};
    // The duplicate-label text passed in is converted the same way.
    EXPECT_EQ(ValidateDeviceTable(table, {"Label j\xE1 declarado", "x"})->Message, "Label j\xC3\xA1 declarado");
    const auto ip = IpAddressError("10.0.0.\xE7");
    ASSERT_TRUE(ip);
    EXPECT_NE(ip->find("\"10.0.0.\xC3\xA7\""), std::string::npos) << *ip;
}

class DeviceListRebuild : public ::testing::Test {
protected:
    // The device list is global, so each test creates it and afterwards deletes its devices and
    // frees it, keeping tests apart.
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

    // The returned labels are indexed from 1, like the displayed rows, and hold text only for rows
    // that became devices.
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
    // The device takes its port and rate from the link, and the row's model goes into both model
    // fields.
    EXPECT_EQ(forno->Id.ModelCopy, "w571");
}

TEST_F(DeviceListRebuild, ARelabelledRowMakesANewDeviceAndTheOldOneStays)
{
    DeviceTable table;
    table[0] = {"5", "w571", "A"};
    // A TCP link passes no rate, so the device's baud is 0.
    RebuildDeviceList(table, RowLink{true, 0, 0, "127.0.0.1"});
    table[0].Label = "B";
    table[0].Address = "6";
    // Devices are matched by label: the new label adds a second device, and the device named A
    // keeps address 5.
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
    // Parity 0 never warns; with parity 1 or 2 the warning depends on the models in the table, and
    // the first model alone raises none.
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
    // Each test pen starts with no device text, no model caption and no selection.
    std::vector<Pen> pens = std::vector<Pen>(8);

    int PenCount() const override { return static_cast<int>(pens.size()); }
    std::string PenDeviceText(int pen) const override { return pens[pen].text; }
    void SetPenDevices(int pen, const std::vector<std::string>& items, int selected) override
    {
        pens[pen].items = items;
        pens[pen].selected = selected;
        // The shown text follows the selection, so selected must index into items.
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

    // Every pen is offered the none text first, followed by the labels in row order.
    RefreshPenLists(pens, table, labels, "Nenhum");

    const std::vector<std::string> offered{"Nenhum", "L1", "L3"};
    EXPECT_EQ(pens.pens[0].items, offered);
    // Pen 0 keeps "L3" at index 2. Its model caption becomes that row's model, and because that
    // differs from the old caption the parameters are reloaded once.
    EXPECT_EQ(pens.pens[0].selected, 2);
    EXPECT_EQ(pens.pens[0].model, "W7240");
    EXPECT_EQ(pens.pens[0].reloads, 1);
    // "Gone" is no longer offered, so the pen falls back to index 0 and its model caption is
    // cleared.
    EXPECT_EQ(pens.pens[1].selected, 0);
    EXPECT_EQ(pens.pens[1].model, "");
    EXPECT_EQ(pens.pens[2].reloads, 0);
    EXPECT_EQ(pens.pens[7].items, offered);
    // A pen with no device text also falls back to the none entry.
    EXPECT_EQ(pens.pens[7].selected, 0);
}

}  // namespace
