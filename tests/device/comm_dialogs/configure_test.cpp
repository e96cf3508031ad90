/*
 * Drives the configuration dialog as a user would and checks what OK, Cancel, cell edits and
 * clicks leave in the grid, the saved key, the device list and the pens. SetCell and Cell take a
 * 1-based column (1 address, 2 model, 3 label) and a 1-based row, while the QTableWidget uses
 * 0-based indices, so row 4 is grid row 3. ComboPort lists Modbus TCP at index 0 and then the
 * listed COM ports, here COM3 at 1 and COM12 at 2. Each looping test deletes the key, the devices
 * and the messages first, so no case sees the state of the one before.
 */
#include "comm_dialogs_fixture.h"

#include "close_box.h"
#include "devsim_process.h"
#include "main/device/gerenciador_conexoes_ethernet.h"
#include "main/device/monitor_pens.h"
#include "platform/cp1252.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSettings>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <filesystem>

namespace {

using ConfigureDialog = CommDialogsTest;

struct RowCase {
    const char* address;
    bool accepted;
};

TEST_F(ConfigureDialog, OkRefusesARowWithoutAValidSlaveAddressAndAppliesNothing)
{
    // Texts up to 255 pass, and so do leading zeros: "017" is accepted. Negative, fractional,
    // non-numeric and above-255 texts are refused.
    const RowCase cases[] = {
        {"1", true}, {"247", true}, {"248", true}, {"255", true}, {"017", true},
        {"0", true},  // "0": kept, not a device row
        {"256", false}, {"300", false}, {"-1", false}, {"abc", false}, {"1.5", false}, {"4\xE7", false},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.address);
        SettingsStore().DeleteKey(CommSettingsKey);
        DeleteAllDevices();
        ui.Clear();
        Configure().SetTable({});
        Configure().SetCell(1, 1, "5");
        Configure().SetCell(2, 1, "w571");
        Configure().SetCell(3, 1, "Forno");
        // Row 1 is a complete valid row. It shows that a refusal in row 4 stops the whole apply
        // and not just the bad row.
        Configure().SetCell(1, 4, c.address);
        Configure().SetCell(2, 4, "w571");
        Configure().SetCell(3, 4, "Estufa");
        // Rejected is set first, so an Accepted result can only come from this OK.
        Configure().setResult(QDialog::Rejected);

        Configure().ButtonOKClick();

        EXPECT_EQ(Configure().result() == QDialog::Accepted, c.accepted);
        // Address4 exists only when OK wrote the rows, so it tells whether anything was stored.
        EXPECT_EQ(StoredString("Address4").has_value(), c.accepted);
        if (c.accepted) {
            EXPECT_TRUE(ui.MessageTexts().empty());
            EXPECT_NE(FindDeviceByName("Forno"), nullptr);
        } else {
            ASSERT_EQ(ui.MessageTexts().size(), 1u);
            EXPECT_TRUE(ui.MessageTexts()[0].contains("linha 4"));
            // The text is converted from cp1252, so the message has to quote the address exactly
            // as it was typed.
            EXPECT_TRUE(ui.MessageTexts()[0].contains("\"" + Cp1252::ToQString(c.address) + "\""))
                << ui.MessageTexts()[0].toStdString();  // as typed
            EXPECT_EQ(FindDeviceByName("Forno"), nullptr);  // nothing applied, not even the good row
            EXPECT_EQ(FindDeviceByName("Estufa"), nullptr);
            // Grid row 3 is row 4, the refused one, which OK leaves current for correcting.
            EXPECT_EQ(Configure().StringGridDevice->currentRow(), 3);
        }
    }
}

TEST_F(ConfigureDialog, OkWritesTheLinkAndAllRowsAndBuildsTheDevices)
{
    // Choosing COM12 by index and then calling the change handler does what a user's selection
    // would.
    Configure().ComboPort->setCurrentIndex(2);  // COM12
    Configure().ComboPortChange();
    Configure().SelectBaud("38400");
    // Timeout, parity and stop bits are set through the globals, not through the advanced dialog,
    // and OK stores those values.
    g_TimeoutMs = 200;
    g_Parity = 2;
    g_StopBits = 0;
    Configure().SetCell(1, 1, "5");
    Configure().SetCell(2, 1, "w571");
    Configure().SetCell(3, 1, "Forno");
    Configure().SetCell(1, 2, "7");  // no label: emptied
    Configure().SetCell(2, 2, "w571");

    Configure().ButtonOKClick();

    ASSERT_EQ(Configure().result(), QDialog::Accepted);
    const auto stored = ReadCommSettings();
    ASSERT_TRUE(stored.Link);
    EXPECT_FALSE(stored.Link->Tcp);
    EXPECT_EQ(stored.Link->Port, 2);
    EXPECT_EQ(stored.Link->Baud, "38400");
    EXPECT_EQ(stored.Link->Timeout, 200);
    EXPECT_EQ(stored.Link->Parity, 2);
    EXPECT_EQ(stored.Link->StopBit, 0);
    EXPECT_EQ(stored.Rows[0], (DeviceRow{"5", "w571", "Forno"}));
    // A row with no label is stored empty. Label64 reads back as "" and not nullopt, so unused
    // rows up to 64 are written as empty strings rather than left out.
    EXPECT_EQ(stored.Rows[1], DeviceRow{});
    EXPECT_EQ(StoredString("Label64"), "");

    const CDevice* forno = FindDeviceByName("Forno");
    ASSERT_NE(forno, nullptr);
    // The device takes the number out of the port name, 12 from "COM12", and not the combo index 2
    // that was stored.
    EXPECT_EQ(forno->Id.ComPort, 12);
    EXPECT_EQ(forno->Id.Baud, static_cast<int16_t>(38400));
    // RowLabels is indexed from 1 like the cell rows.
    EXPECT_EQ(Configure().RowLabels[1], "Forno");
}

// Blanks typed around the address are dropped, so the link connects; what is still no address, or
// nothing at all for a Modbus TCP row to connect to, is refused with a message and nothing is applied.
TEST_F(ConfigureDialog, OkTrimsTheIpAddressOrRefusesIt)
{
    // A simulated slave with address 3 answers only on TCP, so an accepted address can be proved
    // by connecting to it.
    DevsimProcess sim(DevsimProcess::Options().tcpOnly().slave(3));
    ASSERT_TRUE(sim.running()) << sim.error();
    struct Case {
        const char* typed;
        const char* stored;  // nothing stored: refused
    };
    const Case cases[] = {
        {" 127.0.0.1  ", "127.0.0.1"}, {"\t127.0.0.1", "127.0.0.1"}, {"127.0.0.1", "127.0.0.1"},
        {"", nullptr}, {"  \t", nullptr}, {"127.0 .0.1", nullptr}, {"127.0.0.", nullptr}, {"300.1.1.1", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        SettingsStore().DeleteKey(CommSettingsKey);
        DeleteAllDevices();
        ui.Clear();
        // Index 0 picks Modbus TCP, so row 1 needs the typed address.
        Configure().ComboPort->setCurrentIndex(0);
        Configure().ComboPortChange();
        Configure().EditIP->setText(c.typed);
        Configure().SetCell(1, 1, "3");
        Configure().SetCell(2, 1, "w571");
        Configure().SetCell(3, 1, "Sala");
        Configure().setResult(QDialog::Rejected);

        Configure().ButtonOKClick();

        const bool accepted = c.stored != nullptr;
        EXPECT_EQ(Configure().result() == QDialog::Accepted, accepted);
        // On Modbus TCP the IP is stored under "Baud", so its presence and value show both
        // acceptance and trimming.
        EXPECT_EQ(StoredString("Baud"), accepted ? std::optional<std::string>(c.stored) : std::nullopt);
        if (!accepted) {
            ASSERT_EQ(ui.MessageTexts().size(), 1u);
            EXPECT_TRUE(ui.MessageTexts()[0].contains(QString::fromUtf8("Endereço IP inválido"))) << ui.MessageTexts()[0].toStdString();
            EXPECT_EQ(FindDeviceByName("Sala"), nullptr);
            continue;
        }
        EXPECT_TRUE(ui.MessageTexts().empty());
        // The edit itself shows the trimmed text after OK, and that text is what the connection
        // below uses.
        EXPECT_EQ(Configure().EditIP->text().toStdString(), c.stored);
        EXPECT_NE(FindDeviceByName("Sala"), nullptr);
        // "3000" is passed as the timeout argument, alongside the simulator's own TCP port.
        EXPECT_TRUE(OpenTcpLink(Cp1252::FromQString(Configure().EditIP->text()), std::to_string(sim.tcpPort()), "3000"));
        CloseTcpLink();
    }
}

// Without an address the dialog still takes rows on a COM port, and a Modbus TCP choice without
// any device.
TEST_F(ConfigureDialog, NoIpAddressIsTakenWhenNoModbusTcpRowNeedsIt)
{
    struct Case {
        int port;  // 0 Modbus TCP, 1 COM3
        bool row;  // a complete row
    };
    // A complete row on COM3, then Modbus TCP with an empty table: in both cases the blank IP edit
    // must not block OK.
    for (const Case c : {Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE(c.port);
        SettingsStore().DeleteKey(CommSettingsKey);
        ui.Clear();
        Configure().ComboPort->setCurrentIndex(c.port);
        Configure().ComboPortChange();
        // A single blank trims to nothing, the same as an empty address.
        Configure().EditIP->setText(" ");
        Configure().SetTable({});
        if (c.row) {
            Configure().SetCell(1, 1, "3");
            Configure().SetCell(2, 1, "w571");
            Configure().SetCell(3, 1, "Sala");
        }
        Configure().setResult(QDialog::Rejected);

        Configure().ButtonOKClick();

        EXPECT_EQ(Configure().result(), QDialog::Accepted);
        EXPECT_TRUE(ui.MessageTexts().empty());
        EXPECT_EQ(StoredString("Protocolo"), c.port == 0 ? "1" : "0");
    }
}

TEST_F(ConfigureDialog, WithoutAnyComPortEveryRowIsAModbusTcpRow)
{
    ports.clear();
    // The drop-down refreshes the list from the now empty ports, which leaves only Modbus TCP to
    // pick.
    Configure().ComboPortDropDown();
    Configure().EditIP->setText("127.0.0.1");
    Configure().SetCell(1, 1, "3");
    Configure().SetCell(2, 1, "w571");
    Configure().SetCell(3, 1, "Sala");

    Configure().ButtonOKClick();

    EXPECT_EQ(Configure().ComboPort->currentIndex(), 0);
    EXPECT_EQ(StoredString("Protocolo"), "1");
    // With Modbus TCP the stored Port is 0, the IP goes into Baud, and the device's Baud is 0.
    EXPECT_EQ(StoredString("Port"), "0");
    EXPECT_EQ(StoredString("Baud"), "127.0.0.1");
    EXPECT_EQ(FindDeviceByName("Sala")->Id.Baud, 0);
}

TEST_F(ConfigureDialog, ADuplicateLabelOrAddressIsEmptiedWithAMessage)
{
    Configure().SetCell(1, 1, "1");
    Configure().SetCell(3, 1, "Forno");
    // The blanks are trimmed before comparing, so this matches row 1's label.
    Configure().SetCell(3, 2, "  Forno ");
    // SetEditText records which cell was edited; the duplicate check then runs when another cell
    // is selected.
    Configure().StringGridDeviceSetEditText(3, 2);
    Configure().StringGridDeviceSelectCell(1, 5);
    EXPECT_EQ(Configure().Cell(3, 2), "");
    EXPECT_EQ(Configure().StringGridDevice->currentRow(), 1);

    // Addresses are compared as text, so "01" does not collide with "1".
    Configure().SetCell(1, 3, "01");  // another text than "1": accepted
    Configure().StringGridDeviceSetEditText(1, 3);
    Configure().StringGridDeviceSelectCell(2, 5);
    EXPECT_EQ(Configure().Cell(1, 3), "01");

    // No SetEditText this time, yet selecting another cell still empties the duplicate address, so
    // the check does not depend on that call.
    Configure().SetCell(1, 3, "1");
    Configure().StringGridDeviceSelectCell(2, 5);
    EXPECT_EQ(Configure().Cell(1, 3), "");
    // One message per emptied cell, in the order the duplicates were found.
    const std::vector<QString> expected{"Label já declarado", "Endereço já declarado"};
    EXPECT_EQ(ui.MessageTexts(), expected);
}

// A duplicate confirmed with OK, with no other cell selected after it, is refused by OK itself:
// the dialog stays open on the cell, nothing is applied or stored.
TEST_F(ConfigureDialog, OkRefusesALabelOrAnAddressThatAnotherCompleteRowHolds)
{
    struct Case {
        const char* address;
        const char* label;
        const char* message;
        int column;
    };
    // The column is the 0-based grid column OK should focus: 2 for a label clash, 0 for an address
    // clash.
    const Case cases[] = {
        {"6", "C\xE2mara", "Label já declarado", 2},
        {"5", "Estufa", "Endereço já declarado", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SettingsStore().DeleteKey(CommSettingsKey);
        DeleteAllDevices();
        ui.Clear();
        Configure().SetTable({});
        Configure().SetCell(1, 1, "5");
        Configure().SetCell(2, 1, "w571");
        Configure().SetCell(3, 1, "C\xE2mara");
        Configure().SetCell(1, 2, c.address);
        // A different model in row 2 shows the clash is judged on label or address alone.
        Configure().SetCell(2, 2, "W7240");
        Configure().SetCell(3, 2, c.label);
        Configure().StringGridDeviceSetEditText(3, 2);
        Configure().setResult(QDialog::Rejected);

        Configure().ButtonOKClick();
        // Lets queued events from OK run, so the focus checks see their result.
        QApplication::processEvents();

        EXPECT_EQ(Configure().result(), QDialog::Rejected);
        EXPECT_EQ(ui.MessageTexts(), std::vector<QString>{QString::fromUtf8(c.message)});
        // Grid row 1 is row 2, the one holding the duplicate.
        EXPECT_EQ(Configure().StringGridDevice->currentRow(), 1);
        EXPECT_EQ(Configure().StringGridDevice->currentColumn(), c.column);
        EXPECT_EQ(Configure().Cell(3, 2), c.label);  // kept for the user to correct
        EXPECT_EQ(FindDeviceByName("C\xE2mara"), nullptr);
        EXPECT_FALSE(StoredString("Label2").has_value());
    }
}

TEST_F(ConfigureDialog, TypingADuplicateLabelInTheGridIsRefusedWhenAnotherCellIsSelected)
{
    Configure().SetCell(3, 1, "Forno");
    Configure().show();
    QTableWidget* grid = Configure().StringGridDevice;
    // Real focus and key input make the editor commit through the grid's own signals, not through
    // the test helpers.
    grid->setFocus();
    grid->setCurrentCell(1, 2);  // row 2, label
    QApplication::processEvents();
    // editItem needs an existing item, so an empty cell gets a new QTableWidgetItem first; the
    // comma expression then yields that item.
    grid->editItem(grid->item(1, 2) ? grid->item(1, 2) : (grid->setItem(1, 2, new QTableWidgetItem), grid->item(1, 2)));
    // The open cell editor has the focus, so it is the widget that receives the typed keys.
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "Forno");
    QTest::keyClick(editor, Qt::Key_Tab);
    QApplication::processEvents();

    // EditedCol and EditedRow are 1-based like SetCell: column 3 is the label, row 2 is grid row
    // 1.
    EXPECT_EQ(Configure().EditedCol, 3);
    EXPECT_EQ(Configure().EditedRow, 2);
    EXPECT_EQ(Configure().Cell(3, 2), "");
    EXPECT_EQ(ui.MessageTexts(), std::vector<QString>{"Label já declarado"});
    Configure().hide();
}

TEST_F(ConfigureDialog, ParityWarningFollowsParityAndModels)
{
    // With parity index 1, a row using only the first offered model shows no warning; adding the
    // second offered model shows it, and going back to parity index 0 hides it again.
    Advance().SetParityItemIndex(1);
    Configure().SetCell(2, 1, "Pendix_4C");
    Configure().CheckParityWarning();
    EXPECT_TRUE(Configure().LabelWarning->isHidden());
    Configure().SetCell(2, 2, "Vireon(Sulmara)");
    Configure().CheckParityWarning();
    EXPECT_FALSE(Configure().LabelWarning->isHidden());
    Advance().SetParityItemIndex(0);
    Configure().CheckParityWarning();
    EXPECT_TRUE(Configure().LabelWarning->isHidden());
}

TEST_F(ConfigureDialog, AClickInTheModelColumnTakesTheModelChosenInTheModelDialog)
{
    // The timer fires once the click's model dialog runs its event loop. It picks item 2, the
    // third offered model, and confirms.
    QTimer::singleShot(0, [this] {
        TFormSelectDevice* select = dialogs->FormSelectDevice;
        select->ListBoxSelectedDeviceMouseDown(select->ListBoxSelectedDevice->item(2));
        select->ButtonOKClick();
    });
    Configure().StringGridDeviceClick(2, 7);
    EXPECT_EQ(Configure().Cell(2, 7), "w571");

    // Cancelling the model dialog leaves the model already in the cell.
    QTimer::singleShot(0, [this] { dialogs->FormSelectDevice->ButtonCancelClick(); });
    Configure().StringGridDeviceClick(2, 7);
    EXPECT_EQ(Configure().Cell(2, 7), "w571");
}

// Cancel, Esc and the close box alike leave the dialog with the saved settings put back: a COM port
// chosen on a profile saved for Modbus TCP is no longer the link's choice.
TEST_F(ConfigureDialog, CancelEscAndTheCloseBoxPutTheSavedSettingsBack)
{
    // A saved Modbus TCP profile with one row. Each way of leaving must bring back this profile.
    Store([](SettingsStore& s) {
        s.WriteInteger("Protocolo", 1);
        s.WriteString("Baud", "10.0.0.5");
        s.WriteInteger("Timeout", 3000);
        s.WriteInteger("Parity", 0);
        s.WriteString("Address1", "4");
        s.WriteString("Device1", "w571");
        s.WriteString("Label1", "Forno");
    });
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"Cancel", [this] { Configure().ButtonCancelClick(); }},
        {"Esc", [this] { QTest::keyClick(Configure().ComboBaud, Qt::Key_Escape); }},
        {"close box", [this] { PressCloseBox(Configure()); }},
    };
    for (const auto& [way, leave] : ways) {
        SCOPED_TRACE(way);
        Configure().show();
        Configure().EditIP->setText("10.9.9.9");
        Configure().SetCell(3, 1, "Edited");
        // A COM port picked on top of the TCP profile; the ASSERT below shows it took effect
        // before the dialog is left.
        Configure().ComboPort->setCurrentIndex(1);  // COM3
        Configure().ComboPortChange();
        ASSERT_EQ(Configure().EthernetSelected, 0);
        leave();
        EXPECT_FALSE(Configure().isVisible());
        EXPECT_EQ(Configure().EthernetSelected, 1);
        EXPECT_EQ(Configure().ComboPort->currentIndex(), 0);
        EXPECT_EQ(Configure().EditIP->text(), "10.0.0.5");
        EXPECT_EQ(Configure().Cell(3, 1), "Forno");
        // Restoring the settings also rebuilds the device from the saved row.
        EXPECT_NE(FindDeviceByName("Forno"), nullptr);
    }
}

TEST_F(ConfigureDialog, PortNumbersOfPortNames)
{
    EXPECT_EQ(TFormConfigure::GetPortNumber("COM3"), 3);
    EXPECT_EQ(TFormConfigure::GetPortNumber("COM12"), 12);
    // SelectPortByNumber returns the combo index it chose: 2 for COM12. For 7, which is not
    // listed, it falls back to 1, the first COM port.
    EXPECT_EQ(Configure().SelectPortByNumber(12), 2);
    EXPECT_EQ(Configure().SelectPortByNumber(7), 1);
}

TEST_F(ConfigureDialog, TheIpEditTakesOnlyAddressKeys)
{
    Configure().show();
    Configure().ComboPort->setCurrentIndex(0);
    Configure().ComboPortChange();
    Configure().EditIP->clear();
    // Letters are dropped while digits, dots and blanks pass: "10.a0 .x1" becomes "10.0 .1". The
    // blank is left for OK's trimming and refusal.
    QTest::keyClicks(Configure().EditIP, "10.a0 .x1");
    EXPECT_EQ(Configure().EditIP->text(), "10.0 .1");
    Configure().hide();
}

}  // namespace

namespace {

// Pens that record what the dialog does to them.
class CountingPens : public MonitorConfigPens {
public:
    int PenCount() const override { return 1; }
    std::string PenDeviceText(int) const override { return text; }
    void SetPenDevices(int, const std::vector<std::string>& offered, int selected) override
    {
        items = offered;
        // selected must index into offered; the pen's text becomes that entry.
        text = offered[selected];
    }
    std::string PenModelCaption(int) const override { return model; }
    void SetPenModelCaption(int, const std::string& caption) override { model = caption; }
    void LoadDeviceParams(int) override {}
    void ClearChannelCatalog() override { ++catalogueClears; }

    std::string text = "Forno";
    std::string model;
    std::vector<std::string> items;
    int catalogueClears = 0;
};

// A settings file edited by hand may hold labels cp1252 cannot hold. Read as '?'s, "Сенсор" and
// "Датчик" would be one label and the instrument at address 1 would become address 2. Such a row is
// shown whole, makes no device and is offered to no pen; OK names its row as the fault and writes
// nothing. Relabelled, every row is a device of its own at its own address.
TEST_F(ConfigureDialog, ALabelTheSettingsCannotHoldIsNamedAndNeverMergedWithAnother)
{
    const QString labels[] = {QString::fromUtf8("Сенсор"), QString::fromUtf8("Датчик"), QString::fromUtf8("センサー"),
                              QString::fromUtf8("Medição")};
    Store([](SettingsStore& s) {
        s.WriteInteger("Protocolo", 1);
        s.WriteString("Baud", "127.0.0.1");
        s.WriteInteger("Timeout", 3000);
        s.WriteInteger("Parity", 0);
        for (int n = 1; n <= 4; ++n) {
            s.WriteString("Address" + std::to_string(n), std::to_string(n));
            s.WriteString("Device" + std::to_string(n), "w571");
        }
    });
    const QString file = home.configDir() + "/Kelvane/Plotmira.conf";
    const auto label = [](int n) { return QString("Settings/Communication/Label%1").arg(n); };
    {
        // QSettings writes the labels as Unicode straight into the INI file, bypassing
        // SettingsStore, the way a hand edit would.
        QSettings edited(file, QSettings::IniFormat);
        for (int n = 1; n <= 4; ++n)
            edited.setValue(label(n), labels[n - 1]);
    }
    CountingPens pens;
    // The pen starts on "Nenhum", so it stays unselected while the offer is rebuilt.
    pens.text = "Nenhum";
    Configure().SetMonitorPens(&pens);

    LoadCommSettings(*dialogs);

    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(Configure().StringGridDevice->item(n - 1, 2)->text(), labels[n - 1]);
    const std::string medicao = Cp1252::FromQString(labels[3]);
    // Only the fourth label fits cp1252, so the only device built is at address 4, and it is the
    // only device offered to the pen after "Nenhum".
    ASSERT_EQ(g_DeviceList.size(), 1u);
    EXPECT_EQ(g_DeviceList[0]->Id.Label, medicao);
    EXPECT_EQ(g_DeviceList[0]->GetAddress(), 4);
    EXPECT_EQ(pens.items, (std::vector<std::string>{"Nenhum", medicao}));

    Configure().setResult(QDialog::Rejected);
    Configure().ButtonOKClick();
    EXPECT_NE(Configure().result(), QDialog::Accepted);
    ASSERT_EQ(ui.MessageTexts().size(), 1u);
    const QString refusal = ui.MessageTexts()[0];
    // The refusal names the first label that cannot be held and its row, and asks for another
    // label.
    EXPECT_TRUE(refusal.contains("\"" + labels[0] + "\" da linha 1")) << refusal.toStdString();
    EXPECT_TRUE(refusal.contains(QString::fromUtf8("Digite outro rótulo"))) << refusal.toStdString();
    EXPECT_EQ(Configure().StringGridDevice->currentRow(), 0);
    EXPECT_EQ(Configure().StringGridDevice->currentColumn(), 2);
    // The refused OK leaves the hand-edited file untouched.
    EXPECT_EQ(QSettings(file, QSettings::IniFormat).value(label(1)).toString(), labels[0]);
    EXPECT_EQ(g_DeviceList.size(), 1u);

    ui.Clear();
    const char* const relabelled[] = {"Sensor", "Sonda", "Sensor 3"};
    // Only the first three rows are relabelled; the fourth already fits.
    for (int n = 1; n <= 3; ++n)
        Configure().SetCell(3, n, relabelled[n - 1]);
    Configure().ButtonOKClick();
    EXPECT_EQ(Configure().result(), QDialog::Accepted);
    EXPECT_TRUE(ui.MessageTexts().empty());
    for (int n = 1; n <= 3; ++n) {
        const CDevice* device = FindDeviceByName(relabelled[n - 1]);
        ASSERT_NE(device, nullptr) << relabelled[n - 1];
        // Each relabelled row becomes its own device at its stored address, 1 to 3, so none were
        // merged.
        EXPECT_EQ(device->GetAddress(), n);
    }
    // The pens are unset before the local CountingPens goes out of scope.
    Configure().SetMonitorPens(nullptr);
}

TEST_F(ConfigureDialog, OkBringsThePensInLineAndDropsTheChannelCataloguesOnlyWhenSaved)
{
    CountingPens pens;
    Configure().SetMonitorPens(&pens);
    Configure().SetCell(1, 2, "5");
    Configure().SetCell(2, 2, "w571");
    Configure().SetCell(3, 2, "Forno");
    Configure().ButtonOKClick();
    // The offer is "Nenhum" plus each device, and the pen's model caption follows the row's model.
    EXPECT_EQ(pens.items, (std::vector<std::string>{"Nenhum", "Forno"}));
    EXPECT_EQ(pens.model, "w571");
    EXPECT_EQ(pens.catalogueClears, 1);

    // The settings file cannot be written: a warning, the catalogues stay, the dialog still closes.
    SettingsStore().DeleteKey(CommSettingsKey);
    const std::string settingsFile = home.configDir().toStdString() + "/Kelvane/Plotmira.conf";
    std::filesystem::remove(settingsFile);
    // A directory where the settings file should be makes the write fail.
    std::filesystem::create_directories(settingsFile);
    Configure().setResult(QDialog::Rejected);
    Configure().ButtonOKClick();
    EXPECT_EQ(ui.MessageTexts(), std::vector<QString>{"Erro ao salvar configurações !"});
    // The count stays at 1 because catalogues are only dropped after a successful save, while the
    // result still shows the dialog closing.
    EXPECT_EQ(pens.catalogueClears, 1);
    EXPECT_EQ(Configure().result(), QDialog::Accepted);
    Configure().SetMonitorPens(nullptr);
}

}  // namespace
