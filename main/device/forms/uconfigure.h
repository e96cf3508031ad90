#pragma once

#include "main/device/device_table.h"
#include "main/device/forms/form_support.h"
#include "platform/ui/drop_down_combo.h"

#include <QComboBox>
#include <QDialog>

#include <array>
#include <functional>
#include <string>
#include <vector>

class MonitorConfigPens;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TFormAdvance;
class TFormSelectDevice;

// The communication configuration dialog: the connection (Modbus TCP or a COM port), the baud rate
// or IP address, and the table of 64 devices (slave address, model, label) from which the device
// list is built. Its OK stores everything under Settings\Communication.
//
// The grid is addressed as the table it shows: Cell(col, row) with column 0 the row numbers and
// row 0 the headers; columns 1, 2, 3 the address, the model and the label of rows 1 to 64.
class TFormConfigure : public QDialog {
    Q_OBJECT
public:
    // Present COM ports by name ("COM3"), in the order listed.
    using PortLister = std::function<std::vector<std::string>()>;

    TFormConfigure(TFormAdvance* advance, TFormSelectDevice* selectDevice, QWidget* parent = nullptr);

    // The COM-port source (the shared port catalogue by default); refills the list.
    void SetPortLister(PortLister lister);
    // The monitor configuration's pens; none until live monitoring provides them.
    void SetMonitorPens(MonitorConfigPens* pens) { pens_ = pens; }
    // What Cancel runs to put the saved settings back (the settings loader).
    void SetSettingsReloader(std::function<void()> reload) { reloadSettings_ = std::move(reload); }

    void Language(const TextLookup& lookup);

    // Operations other windows call.
    void UpdateDeviceList();
    void ComboPortDropDown();
    static int GetPortNumber(const std::string& portName);
    int SelectPortByNumber(int number);
    void ComboPortChange();
    void CheckParityWarning();

    // The grid's cells (cp1252), and the table as a whole: a label cp1252 cannot hold (from a
    // settings file edited by hand) is shown whole and carried whole in the row's UnheldLabel.
    std::string Cell(int col, int row) const;
    void SetCell(int col, int row, const std::string& text);
    DeviceTable Table() const;
    void SetTable(const DeviceTable& table);

    // The IP address field's text without the blanks around it (cp1252): what the Modbus TCP link
    // connects to, also when a monitoring file or older settings put blanks there.
    std::string IpAddress() const;

    // Shows the views of one connection kind: Modbus TCP (IP edit) or serial (baud list).
    void ShowTcpViews();
    void ShowSerialViews();
    // Selects the baud item with this text; none when the list has no such item.
    void SelectBaud(const std::string& baud);

    // Handlers.
    void StringGridDeviceClick(int col, int row);
    void StringGridDeviceSetEditText(int col, int row);
    void StringGridDeviceSelectCell(int col, int row);
    void ButtonOKClick();
    void ButtonCancelClick();
    void ConfigurarClick();

    DropDownCombo* ComboPort;  // refilled each time it drops down
    QComboBox* ComboBaud;
    QLineEdit* EditIP;
    QTableWidget* StringGridDevice;
    QLabel* LabelWarning;
    QPushButton* Configurar;
    QPushButton* ButtonOK;
    QPushButton* ButtonCancel;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;

    RowLabelList RowLabels;
    int EditedCol = 0;
    int EditedRow = 0;
    // 0..3 the column headers, 4 "Label já declarado", 5 "Endereço já declarado", 6 "Nenhum" (cp1252).
    std::array<std::string, 7> Texts;
    // The main window's texts of a failed save: message and caption (cp1252).
    std::string SaveErrorText;
    std::string SaveErrorCaption;
    // 1 while Modbus TCP is the connection, 0 while a COM port is.
    int EthernetSelected = 1;

private:
    void ApplyHeaders();
    // A cell's text as the grid shows it (rows 1..64, columns 1..3).
    QString CellText(int col, int row) const;
    // Whether the rows become Modbus TCP rows: the connection chosen, or what ResolveRowLink
    // chooses when none is.
    bool RowsUseTcp() const;
    // The connection rebuilt rows get; chooses the connection when none is chosen.
    RowLink ResolveRowLink();
    void CheckDuplicate(int col, const std::string& message);

    TFormAdvance* advance_;
    TFormSelectDevice* selectDevice_;
    MonitorConfigPens* pens_ = nullptr;
    PortLister portLister_;
    std::function<void()> reloadSettings_;
    bool checkingCell_ = false;
};
