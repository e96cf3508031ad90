/*
 * Builds the device-configuration dialog: a connection choice (Modbus TCP or a listed COM port)
 * with baud rate or IP address, and a grid of address, model and label per device. Grid edits are
 * recorded by the cell delegate and checked for duplicates when the cursor next moves, while model
 * cells open the model dialog instead of an editor. OK validates every row and the IP address,
 * rebuilds the device list with the resolved link, writes the settings record and clears the pens'
 * channel catalog. The advanced dialog is shared: it is opened from here, its connection defaults
 * follow this dialog's choice, and its parity drives the warning label.
 */
#include "main/device/forms/uconfigure.h"

#include "main/device/comm_settings.h"
#include "main/device/file_utils.h"
#include "main/device/forms/uadvance.h"
#include "main/device/forms/uselectdevice.h"
#include "main/device/gerenciador_conexoes_seriais.h"
#include "main/device/link_state.h"
#include "main/device/monitor_pens.h"
#include "platform/cp1252.h"
#include "platform/port_catalog.h"
#include "platform/ui.h"
#include "platform/ui/cp1252_typing.h"
#include "platform/ui/dialog_exits.h"
#include "platform/ui/handler_guard.h"
#include "platform/ui/key_press_filter.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Grid columns counted from 1, as Cell and SetCell take them, with 0 the row number; the table
// widget's own columns are one less.
constexpr int AddressCol = 1;
constexpr int ModelCol = 2;
constexpr int LabelCol = 3;
// The baud rates offered, in the order of ComboBaud's items.
const char* const Bauds[] = {"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"};
// Taken when the baud combo shows no number, for example with nothing selected.
constexpr int FallbackBaud = 19200;

// The names of the ports present now; this is the default port lister.
std::vector<std::string> CatalogPorts()
{
    std::vector<std::string> names;
    for (const PortCatalog::Port& port : PortCatalog().presentPorts())
        names.push_back(port.name);
    return names;
}

// The editor of the device grid: opens with the cell's text trimmed, takes only what cp1252 holds,
// reports a text it hands back changed, and never edits the model column (models are chosen from
// the model dialog).
class DeviceCellDelegate : public QStyledItemDelegate {
public:
    DeviceCellDelegate(TFormConfigure* form) : QStyledItemDelegate(form), form_(form) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Returning no editor keeps the model column from being typed in; a click there opens the
        // model dialog instead.
        if (index.column() + 1 == ModelCol)
            return nullptr;
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            KeepTypingToCp1252(line);  // the cells are kept in the settings
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setText(index.data(Qt::EditRole).toString().trimmed());
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // Only a real change records the edit: the old text is kept and compared after the base
        // class has written the editor's text.
        const QString before = index.data(Qt::EditRole).toString();
        QStyledItemDelegate::setModelData(editor, model, index);
        if (index.data(Qt::EditRole).toString() != before)
            guarded([&] { form_->StringGridDeviceSetEditText(index.column() + 1, index.row() + 1); });
    }

private:
    TFormConfigure* form_;
};

}  // namespace

TFormConfigure::TFormConfigure(TFormAdvance* advance, TFormSelectDevice* selectDevice, QWidget* parent)
    : QDialog(parent), advance_(advance), selectDevice_(selectDevice), portLister_(CatalogPorts)
{
    // In order: the row-number, address, model and label headers, the two duplicate messages and
    // the text for no device; Language translates them by index.
    Texts = {Cp1252::FromUtf8("N°"),
             Cp1252::FromUtf8("Endereço"),
             "Dispositivo",
             Cp1252::FromUtf8("Rótulo"),
             Cp1252::FromUtf8("Label já declarado"),
             Cp1252::FromUtf8("Endereço já declarado"),
             "Nenhum"};
    SaveErrorText = Cp1252::FromUtf8("Erro ao salvar configurações !");
    SaveErrorCaption = Cp1252::FromUtf8("Atenção");
    // Starts at 1 to match the TCP views shown at the end of the constructor, although no port
    // entry is selected yet.
    EthernetSelected = 1;

    setWindowTitle(QStringLiteral("Configurar Dispositivo"));
    Label1 = new QLabel(QStringLiteral("Conexão: "), this);
    Label2 = new QLabel(QStringLiteral("Baud Rate:"), this);
    Label3 = new QLabel(QStringLiteral("IP: "), this);
    ComboPort = new DropDownCombo(this);
    ComboBaud = new QComboBox(this);
    for (const char* baud : Bauds)
        ComboBaud->addItem(QString::fromLatin1(baud));
    // No baud is selected until one is chosen or loaded.
    ComboBaud->setCurrentIndex(-1);
    EditIP = new QLineEdit(this);
    KeyPressFilter::Install(EditIP, IPKeyFilter);
    KeepTypingToCp1252(EditIP);  // a paste passes the key filter
    LabelWarning = new QLabel(
        QStringLiteral("Atenção!!! Certifique-se que os aparelhos configurados possuem paridade configurável!"), this);
    LabelWarning->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    LabelWarning->setWordWrap(true);
    LabelWarning->hide();
    Configurar = new QPushButton(QStringLiteral("&Avançado"), this);
    ButtonOK = new QPushButton(QStringLiteral("&OK"), this);
    ButtonCancel = new QPushButton(QStringLiteral("&Cancelar"), this);

    // Three visible columns; the row number is shown in the vertical header, not as a column.
    StringGridDevice = new QTableWidget(DeviceTableRows, 3, this);
    StringGridDevice->setItemDelegate(new DeviceCellDelegate(this));
    StringGridDevice->setEditTriggers(QAbstractItemView::AllEditTriggers);
    StringGridDevice->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGridDevice->setTabKeyNavigation(true);
    StringGridDevice->horizontalHeader()->setStretchLastSection(true);
    QStringList numbers;
    for (int n = 1; n <= DeviceTableRows; ++n)
        numbers << QString::number(n);
    StringGridDevice->setVerticalHeaderLabels(numbers);

    auto* link = new QGridLayout;
    link->addWidget(Label1, 0, 0);
    link->addWidget(ComboPort, 0, 1);
    link->addWidget(Label2, 1, 0);
    // The baud and IP widgets share one grid cell, as do their labels; ShowTcpViews and
    // ShowSerialViews hide one pair and raise the other.
    link->addWidget(Label3, 1, 0);
    link->addWidget(ComboBaud, 1, 1);
    link->addWidget(EditIP, 1, 1);
    link->addWidget(Configurar, 0, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(link);
    layout->addWidget(StringGridDevice);
    layout->addWidget(LabelWarning);
    layout->addLayout(ButtonRow(ButtonOK, ButtonCancel));
    resize(460, 520);

    ComboPort->SetDropDownHandler([this] { ComboPortDropDown(); });
    // activated fires only on a user's choice, not on the selections the code makes elsewhere.
    connect(ComboPort, &QComboBox::activated, this, [this](int) { guarded([&] { ComboPortChange(); }); });
    connect(StringGridDevice, &QTableWidget::cellClicked, this,
            [this](int row, int col) { guarded([&] { StringGridDeviceClick(col + 1, row + 1); }); });
    // The check runs once the editor has handed its text back.
    connect(
        StringGridDevice, &QTableWidget::currentCellChanged, this,
        [this](int row, int col, int, int) { guarded([&] { StringGridDeviceSelectCell(col + 1, row + 1); }); },
        Qt::QueuedConnection);
    connect(ButtonOK, &QPushButton::clicked, this, [this] { guarded([&] { ButtonOKClick(); }); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { guarded([&] { ButtonCancelClick(); }); });
    ExitByCancel(*this, *ButtonCancel);
    connect(Configurar, &QPushButton::clicked, this, [this] { guarded([&] { ConfigurarClick(); }); });
    InstallHelpKey(this);

    // Fills the port list, with nothing selected, before the headers and the TCP views are
    // applied.
    ComboPortDropDown();
    ApplyHeaders();
    ShowTcpViews();
}

void TFormConfigure::SetPortLister(PortLister lister)
{
    // An empty lister falls back to the port catalog; the list is rebuilt at once from the new
    // source.
    portLister_ = lister ? std::move(lister) : PortLister(CatalogPorts);
    ComboPortDropDown();
}

void TFormConfigure::Language(const TextLookup& lookup)
{
    const auto translate = [&](int line, const std::string& builtin) { return TranslatedText(lookup, line, builtin); };
    const auto translateWidget = [&](int line, const QString& builtin) {
        return Cp1252::ToQString(translate(line, Cp1252::FromQString(builtin)));
    };
    setWindowTitle(translateWidget(101, windowTitle()));
    // The connection and baud labels get a colon only when translated; their built-in texts
    // already end with one.
    if (const std::string* text = lookup ? lookup(102) : nullptr)
        Label1->setText(Cp1252::ToQString(*text + ":"));
    if (const std::string* text = lookup ? lookup(103) : nullptr)
        Label2->setText(Cp1252::ToQString(*text + ":"));
    ButtonOK->setText(translateWidget(104, ButtonOK->text()));
    ButtonCancel->setText(translateWidget(105, ButtonCancel->text()));
    Configurar->setText(translateWidget(106, Configurar->text()));
    LabelWarning->setText(translateWidget(302, LabelWarning->text()));
    for (int i = 0; i <= 5; ++i)
        Texts[i] = translate(111 + i, Texts[i]);
    Texts[6] = translate(90, Texts[6]);
    SaveErrorText = translate(260, SaveErrorText);
    SaveErrorCaption = translate(163, SaveErrorCaption);
    ApplyHeaders();
}

void TFormConfigure::ApplyHeaders()
{
    // The column headers come from Texts[1] to Texts[3]; Texts[0], the number header, becomes the
    // vertical header's tooltip.
    StringGridDevice->setHorizontalHeaderLabels({Cp1252::ToQString(Texts[1]), Cp1252::ToQString(Texts[2]), Cp1252::ToQString(Texts[3])});
    StringGridDevice->setCornerButtonEnabled(false);
    StringGridDevice->verticalHeader()->setToolTip(Cp1252::ToQString(Texts[0]));
}

std::string TFormConfigure::Cell(int col, int row) const
{
    // Row 0 gives the header texts, e.g. Cell(2, 0) is Texts[2]; column 0 gives the row number,
    // e.g. Cell(0, 5) is "5"; anything out of range is empty.
    if (row == 0)
        return col >= 0 && col <= 3 ? Texts[col] : std::string();
    if (row < 1 || row > DeviceTableRows)
        return {};
    if (col == 0)
        return std::to_string(row);
    const QTableWidgetItem* item = col <= 3 ? StringGridDevice->item(row - 1, col - 1) : nullptr;
    return item ? Cp1252::FromQString(item->text()) : std::string();
}

void TFormConfigure::SetCell(int col, int row, const std::string& text)
{
    // Column 0 and cells out of range are ignored; a cell without an item gets a new one.
    if (col < 1 || col > 3 || row < 1 || row > DeviceTableRows)
        return;
    if (QTableWidgetItem* item = StringGridDevice->item(row - 1, col - 1))
        item->setText(Cp1252::ToQString(text));
    else
        StringGridDevice->setItem(row - 1, col - 1, new QTableWidgetItem(Cp1252::ToQString(text)));
}

// Unlike Cell, gives the Qt text without cp1252 conversion, so characters cp1252 lacks survive;
// empty when the cell has no item.
QString TFormConfigure::CellText(int col, int row) const
{
    const QTableWidgetItem* item = StringGridDevice->item(row - 1, col - 1);
    return item ? item->text() : QString();
}

DeviceTable TFormConfigure::Table() const
{
    DeviceTable table;
    for (int n = 1; n <= DeviceTableRows; ++n) {
        const QString label = CellText(LabelCol, n);
        // A label with characters cp1252 cannot hold is also kept whole, as UTF-8, in UnheldLabel;
        // a label cp1252 holds leaves UnheldLabel empty.
        table[n - 1] = DeviceRow{Cell(AddressCol, n), Cell(ModelCol, n), Cp1252::FromQString(label),
                                 Cp1252::Holds(label) ? std::string() : label.toStdString()};
    }
    return table;
}

void TFormConfigure::SetTable(const DeviceTable& table)
{
    for (int n = 1; n <= DeviceTableRows; ++n) {
        const DeviceRow& row = table[n - 1];
        SetCell(AddressCol, n, row.Address);
        SetCell(ModelCol, n, row.Model);
        SetCell(LabelCol, n, row.Label);
        if (!row.UnheldLabel.empty())  // shown whole, as the settings hold it
            StringGridDevice->item(n - 1, LabelCol - 1)->setText(QString::fromStdString(row.UnheldLabel));
    }
}

void TFormConfigure::ShowTcpViews()
{
    ComboBaud->hide();
    Label2->hide();
    EditIP->show();
    EditIP->raise();
    Label3->show();
    Label3->raise();
}

void TFormConfigure::ShowSerialViews()
{
    EditIP->hide();
    Label3->hide();
    ComboBaud->show();
    ComboBaud->raise();
    Label2->show();
    Label2->raise();
}

// A baud not in the list gives findText -1, which clears the selection.
void TFormConfigure::SelectBaud(const std::string& baud) { ComboBaud->setCurrentIndex(ComboBaud->findText(Cp1252::ToQString(baud))); }

void TFormConfigure::ComboPortDropDown()
{
    // Signals are blocked while the list is rebuilt; the previous selection is dropped and none is
    // set.
    const QSignalBlocker blocker(ComboPort);
    ComboPort->clear();
    ComboPort->addItem(QStringLiteral("Modbus TCP"));
    for (const std::string& name : portLister_())
        ComboPort->addItem(Cp1252::ToQString(name));
    ComboPort->setCurrentIndex(-1);
}

int TFormConfigure::GetPortNumber(const std::string& portName) { return ComNumberOf(portName); }

// Rebuilds the list first, then gives the index of the port whose COM number matches, or 1, the
// first entry after Modbus TCP, when none does.
int TFormConfigure::SelectPortByNumber(int number)
{
    ComboPortDropDown();
    for (int i = 1; i < ComboPort->count(); ++i)
        if (GetPortNumber(Cp1252::FromQString(ComboPort->itemText(i))) == number)
            return i;
    return 1;
}

void TFormConfigure::ComboPortChange()
{
    // Index 0 is Modbus TCP; any other index is a COM port.
    const bool tcp = ComboPort->currentIndex() == 0;
    if (tcp)
        ShowTcpViews();
    else
        ShowSerialViews();
    EthernetSelected = tcp ? 1 : 0;
    // Switching the connection resets the advanced time-out to that connection's default,
    // replacing any value typed there.
    if (advance_)
        advance_->EditTimeout->setText(QString::number(tcp ? DefaultTcpTimeoutMs : DefaultSerialTimeoutMs));
}

void TFormConfigure::CheckParityWarning()
{
    // Without an advanced dialog, parity counts as none (index 0).
    const int parity = advance_ ? advance_->ParityItemIndex() : 0;
    LabelWarning->setVisible(NeedsParityWarning(parity, Table()));
}

std::string TFormConfigure::IpAddress() const
{
    return TrimBlanks(Cp1252::FromQString(EditIP->text()));
}

bool TFormConfigure::RowsUseTcp() const
{
    // Nothing chosen: Modbus TCP when no COM port is listed, else the first COM port.
    const int choice = ComboPort->currentIndex();
    // Example: with only "Modbus TCP" listed and nothing chosen, the count is 1, so TCP; with COM
    // ports listed, the first one is taken.
    return choice == 0 || (choice < 0 && ComboPort->count() < 2);
}

RowLink TFormConfigure::ResolveRowLink()
{
    RowLink link;
    link.Tcp = RowsUseTcp();
    // An unchosen port is set to the entry RowsUseTcp implied, with signals blocked, so
    // ComboPortChange does not run and the views shown and EthernetSelected stay as they were.
    if (ComboPort->currentIndex() < 0) {
        const QSignalBlocker blocker(ComboPort);
        ComboPort->setCurrentIndex(link.Tcp ? 0 : 1);
    }
    if (link.Tcp) {
        link.Ip = IpAddress();
        return link;
    }
    // A port name without a number leaves the row's port at 0.
    link.ComPort = static_cast<uint8_t>(std::max(0, GetPortNumber(Cp1252::FromQString(ComboPort->currentText()))));
    bool isNumber = false;
    // Example: with no baud selected the text is empty, toInt fails, and both the combo and the
    // link take 19200.
    link.Baud = ComboBaud->currentText().toInt(&isNumber);
    if (!isNumber) {
        SelectBaud(std::to_string(FallbackBaud));
        link.Baud = FallbackBaud;
    }
    return link;
}

void TFormConfigure::UpdateDeviceList()
{
    DeviceTable table = Table();
    // The link is resolved only when some row is complete, since resolving may change the port and
    // baud selection; otherwise a default RowLink is passed.
    const RowLink link = HasCompleteRow(table) ? ResolveRowLink() : RowLink{};
    // RebuildDeviceList may change the rows, so they are written back to the grid before the pens
    // are refreshed; Texts[6] names the no-device entry.
    RowLabels = RebuildDeviceList(table, link);
    SetTable(table);
    if (pens_)
        RefreshPenLists(*pens_, table, RowLabels, Texts[6]);
    CheckParityWarning();
}

void TFormConfigure::StringGridDeviceClick(int col, int row)
{
    // Only model cells in range open the model dialog, and the chosen model is written only when
    // the dialog is accepted.
    if (col != ModelCol || row < 1 || row > DeviceTableRows || !selectDevice_)
        return;
    if (selectDevice_->exec() == QDialog::Accepted) {
        SetCell(ModelCol, row, selectDevice_->ChosenModel());
        CheckParityWarning();
    }
}

void TFormConfigure::StringGridDeviceSetEditText(int col, int row)
{
    // Records the 1-based cell whose text changed; the queued cell-change handler checks it
    // afterwards.
    EditedCol = col;
    EditedRow = row;
}

void TFormConfigure::CheckDuplicate(int col, const std::string& message)
{
    // An empty cell is never a duplicate.
    const QString text = CellText(col, EditedRow);
    if (text.isEmpty())
        return;
    for (int n = 1; n <= DeviceTableRows; ++n) {
        if (n == EditedRow || CellText(col, n) != text)
            continue;
        Ui::Get().Message(Ui::Icon::None, QString(), Cp1252::ToQString(message));
        // The edited cell is cleared, not the earlier row, and the cursor returns to the edited
        // row in the current column, or column 0 when there is none.
        SetCell(col, EditedRow, std::string());
        checkingCell_ = true;
        StringGridDevice->setCurrentCell(EditedRow - 1, std::max(0, StringGridDevice->currentColumn()));
        checkingCell_ = false;
        return;
    }
}

void TFormConfigure::StringGridDeviceSelectCell(int, int)
{
    // The cell arguments are ignored: the check is always on the cell last edited.
    if (checkingCell_ || EditedRow < 1 || EditedRow > DeviceTableRows)
        return;
    if (EditedCol == LabelCol) {
        if (QTableWidgetItem* item = StringGridDevice->item(EditedRow - 1, LabelCol - 1))  // trimmed whole
            item->setText(QString::fromStdString(TrimBlanks(item->text().toStdString())));
        CheckDuplicate(LabelCol, Texts[4]);
    } else if (EditedCol == AddressCol) {
        CheckDuplicate(AddressCol, Texts[5]);
    }
}

void TFormConfigure::ButtonOKClick()
{
    // Every row and the IP address are checked before anything is applied: a refused entry keeps
    // the dialog open. Labels and addresses are checked over all complete rows here, as the cell
    // check sees only the cell last edited. Blanks typed around the address are dropped. No address at all is refused
    // only when Modbus TCP rows are to connect to it.
    if (const auto error = ValidateDeviceTable(Table(), {Texts[4], Texts[5]})) {
        Ui::Get().Message(Ui::Icon::Warning, Cp1252::ToQString(SaveErrorCaption), QString::fromStdString(error->Message));
        const QSignalBlocker quiet(StringGridDevice);  // the refused cell is shown, not checked again
        StringGridDevice->setCurrentCell(error->Row - 1, error->Column - 1);
        return;
    }
    if (RowsUseTcp()) {
        const std::string ip = IpAddress();
        // No address at all is accepted when no row is complete; otherwise IpAddressError decides.
        const auto error = ip.empty() && !HasCompleteRow(Table()) ? std::nullopt : IpAddressError(ip);
        if (error) {
            Ui::Get().Message(Ui::Icon::Warning, Cp1252::ToQString(SaveErrorCaption), QString::fromStdString(*error));
            EditIP->setFocus();
            return;
        }
        // The trimmed address replaces the typed one.
        EditIP->setText(Cp1252::ToQString(ip));
    }
    // The device list is rebuilt before the record is filled, so Rows holds the rebuilt table.
    UpdateDeviceList();

    CommSettingsRecord record;
    record.Protocolo = EthernetSelected;
    record.Port = ComboPort->currentIndex();
    // Baud carries the IP address text when EthernetSelected is 1, else the baud text; Port is the
    // combo index, where 0 means Modbus TCP.
    record.Baud = Cp1252::FromQString(EthernetSelected == 1 ? EditIP->text() : ComboBaud->currentText());
    record.Timeout = g_TimeoutMs.load();
    record.Parity = g_Parity.load();
    record.StopBit = g_StopBits.load();
    record.Rows = Table();
    // A failed write only warns and the dialog still closes; the pens' channel catalog is cleared
    // only after a successful write.
    if (!WriteCommSettings(record))
        Ui::Get().Message(Ui::Icon::Warning, Cp1252::ToQString(SaveErrorCaption), Cp1252::ToQString(SaveErrorText));
    else if (pens_)
        pens_->ClearChannelCatalog();
    accept();
}

void TFormConfigure::ButtonCancelClick()
{
    // The reload hook, when set, runs before the dialog closes.
    if (reloadSettings_)
        reloadSettings_();
    reject();
}

void TFormConfigure::ConfigurarClick()
{
    // Opens the shared advanced dialog modally; its OK refreshes this dialog's parity warning.
    if (advance_)
        advance_->exec();
}
