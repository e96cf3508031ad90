/*
 * Lays out the communication page and implements CommunicationView for CommunicationTab, which
 * owns the page's logic. The page turns user choices into calls on logic_, and logic_ reads and
 * sets the widgets back through the view methods. The combo setters run under QSignalBlocker. The
 * combos are wired through activated, which Qt emits only for user choices, so logic_ sees just
 * what the user did. Requests that concern the whole window go to the Host callbacks, and any of
 * them may be left empty. Fill builds the port and baud lists from the link settings and the
 * firmware.
 */
#include "configurator/forms/communication_page.h"

#include "configurator/forms/page_widgets.h"
#include "platform/port_catalog.h"
#include "platform/ui/drop_down_combo.h"
#include "platform/ui/radio_group.h"
#include "platform/ui/user_job.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vironde {

namespace {

// Addresses 1 to HighestAddress fill ComboNetAddr in order, so each address's index is one less
// than the address.
constexpr int HighestAddress = 247;

// Runs a Host callback only when one is set, so an empty callback is simply skipped.
void Call(const std::function<void()>& f)
{
    if (f)
        f();
}

}  // namespace

TCommunicationPage::TCommunicationPage(RtuMaster& master, LoggerConfig& config, FirmwareView& firmwareView,
                                       const StringTable& texts, CommProgress& progress, Host host, QWidget* parent)
    : QWidget(parent), master_(master), config_(config), host_(std::move(host)),
      logic_(master, config, firmwareView, texts, progress, *this)
{
    setObjectName("TabSheet3Page");
    auto* hostGroup = new QGroupBox(QString::fromUtf8("Parâmetros do Host (PC)"), this);
    hostGroup->setObjectName("GroupHost");
    auto* hostGrid = new QGridLayout(hostGroup);
    auto* hostPort = new DropDownCombo(hostGroup);
    // A port plugged in since the last listing can be chosen.
    hostPort->SetDropDownHandler([this] { ComboHostPortDropDown(); });
    ComboHostPort = hostPort;
    ComboHostPort->setObjectName("ComboHostPort");
    hostGrid->addWidget(NamedLabel(hostGroup, "LblHostPort", "Porta"), 0, 0);
    hostGrid->addWidget(ComboHostPort, 0, 1);

    auto* netGroup = new QGroupBox(QString::fromUtf8("Operação em Rede"), this);
    netGroup->setObjectName("GroupNetwork");
    auto* netGrid = new QGridLayout(netGroup);
    ComboNetBaud = new QComboBox(netGroup);
    ComboNetBaud->setObjectName("ComboNetBaud");
    ComboNetAddr = new QComboBox(netGroup);
    ComboNetAddr->setObjectName("ComboNetAddr");
    for (int a = 1; a <= HighestAddress; ++a)
        ComboNetAddr->addItem(QString::number(a));
    ButtonNetRead = new QPushButton(QString::fromUtf8("&Ler Configurações"), netGroup);
    ButtonNetRead->setObjectName("ButtonNetRead");
    ButtonNetRead->setToolTip(QString::fromUtf8("Realiza leitura da configuração"));
    netGrid->addWidget(NamedLabel(netGroup, "LblNetBaud", "Baud Rate"), 0, 0);
    netGrid->addWidget(ComboNetBaud, 0, 1);
    netGrid->addWidget(NamedLabel(netGroup, "LblNetAddr", "Endereço"), 1, 0);
    netGrid->addWidget(ComboNetAddr, 1, 1);
    netGrid->addWidget(ButtonNetRead, 2, 0, 1, 2);

    // Parity items are ordered none, odd, even; their indexes are what ParityIndex and
    // SetParityIndex pass.
    RadioGroupParidade = new RadioGroup(QStringLiteral("Paridade"), {"Nenhuma", QString::fromUtf8("Ímpar"), "Par"}, this);
    RadioGroupParidade->setObjectName("RadioGroupParidade");
    RadioGroupStopBit = new RadioGroup(QStringLiteral("Stop Bits"), {"1 Bit", "2 Bits"}, this);
    RadioGroupStopBit->setObjectName("RadioGroupStopBit");
    // The stop bits group is shown only: it stays disabled, and ShowStopBits sets it.
    RadioGroupStopBit->setEnabled(false);

    auto* searchGroup = new QGroupBox(QString::fromUtf8("Busca Automática"), this);
    searchGroup->setObjectName("GroupSearch");
    auto* searchGrid = new QGridLayout(searchGroup);
    EditSearchBaud = ReadOnlyEdit(searchGroup, "EditSearchBaud", 6);
    EditSearchAddr = ReadOnlyEdit(searchGroup, "EditSearchAddr", 6);
    ButtonSearch = new QPushButton(QStringLiteral("&Procurar"), searchGroup);
    ButtonSearch->setObjectName("ButtonSearch");
    ButtonSearch->setToolTip(QStringLiteral("Procura por Registrador"));
    searchGrid->addWidget(NamedLabel(searchGroup, "LblSearchBaud", "Baud Rate"), 0, 0);
    searchGrid->addWidget(EditSearchBaud, 0, 1);
    searchGrid->addWidget(NamedLabel(searchGroup, "LblSearchAddr", "Endereço"), 1, 0);
    searchGrid->addWidget(EditSearchAddr, 1, 1);
    searchGrid->addWidget(ButtonSearch, 2, 0, 1, 2);

    auto* layout = new QGridLayout(this);
    layout->addWidget(hostGroup, 0, 0);
    layout->addWidget(netGroup, 1, 0);
    layout->addWidget(RadioGroupParidade, 0, 1);
    layout->addWidget(RadioGroupStopBit, 1, 1);
    layout->addWidget(searchGroup, 0, 2, 2, 1);

    // activated fires only on a user's choice, so the blocked setters below never reach logic_;
    // the port lambda passes the port number stored with the item.
    connect(ComboHostPort, &QComboBox::activated, this, [this] { logic_.ComboHostPortChange(ChosenPort()); });
    connect(ComboNetBaud, &QComboBox::activated, this, [this] { logic_.ComboNetBaudChange(); });
    connect(ComboNetAddr, &QComboBox::activated, this, [this] { logic_.ComboNetAddrChange(); });
    RadioGroupParidade->SetClickHandler([this] { logic_.RadioGroupParidadeClick(); });
    // The search and the read talk to the logger: jobs.
    connect(ButtonSearch, &QPushButton::clicked, this, [this] {
        const UserJob job;
        // The search gets the port chosen at the moment of the click.
        logic_.ButtonSearchClick(ChosenPort());
    });
    connect(ButtonNetRead, &QPushButton::clicked, this, [this] {
        const UserJob job;
        logic_.ButtonNetReadClick();
    });
}

// The port number is the item's data; with no item chosen, the empty QVariant gives 0.
int TCommunicationPage::ChosenPort() const { return ComboHostPort->currentData().toInt(); }

void TCommunicationPage::ComboHostPortDropDown()
{
    // The data is kept rather than the index, because the refill can move or drop the entry.
    const QVariant chosen = ComboHostPort->currentData();
    // The blocker keeps the clearing and refilling from emitting index changes.
    const QSignalBlocker block(ComboHostPort);
    ComboHostPort->clear();
    // Each present port becomes an item whose text is its name and whose data is its number.
    for (const PortCatalog::Port& port : PortCatalog().presentPorts())
        ComboHostPort->addItem(QString::fromStdString(port.name), port.number);
    // The port chosen stays chosen while it is present.
    if (chosen.isValid())
        ComboHostPort->setCurrentIndex(ComboHostPort->findData(chosen));
}

void TCommunicationPage::Fill()
{
    const LinkSettings& link = master_.Link;
    // The port list is rebuilt before SelectHostPort, so the stored port can be found in it.
    ComboHostPortDropDown();
    SelectHostPort(link.CommPort);
    // SetBaudItems leaves nothing chosen, so a stored rate missing from the firmware's list keeps
    // the index at -1 and the fallback runs; if 1200 is missing too, no rate is chosen.
    SetBaudItems(BaudItemsFor(config_.Firmware));
    SelectBaud(std::to_string(link.CommBaud));
    if (ComboNetBaud->currentIndex() < 0)
        SelectBaud("1200");  // a rate not in the list
    // Parity can be changed only when the firmware value is at least 220, but it still shows the
    // stored parity.
    RadioGroupParidade->setEnabled(config_.Firmware >= 220);
    RadioGroupParidade->SetItemIndex(link.CommParity);
    // CommStopBits 2 chooses the second item; any other value chooses the first.
    ShowStopBits(link.CommStopBits == 2 ? 1 : 0);
    // Address 1 selects index 0 and 247 selects index 246; an address of 0 gives -1, which leaves
    // nothing chosen.
    SelectAddress(link.CommAddress - 1);
    ShowSearchFields(link.CommBaud, link.CommAddress);
}

std::string TCommunicationPage::BaudText() const { return ComboNetBaud->currentText().toStdString(); }

std::vector<std::string> TCommunicationPage::BaudItems() const
{
    // The texts come back in list order.
    std::vector<std::string> items;
    for (int i = 0; i < ComboNetBaud->count(); ++i)
        items.push_back(ComboNetBaud->itemText(i).toStdString());
    return items;
}

void TCommunicationPage::SetBaudItems(const std::vector<std::string>& items)
{
    const QSignalBlocker block(ComboNetBaud);
    ComboNetBaud->clear();
    for (const std::string& item : items)
        ComboNetBaud->addItem(QString::fromStdString(item));
    // No rate is left chosen after a refill; the caller picks one with SelectBaud.
    ComboNetBaud->setCurrentIndex(-1);
}

void TCommunicationPage::SelectBaud(const std::string& text)
{
    // A text not in the list leaves the current choice as it was.
    const int index = ComboNetBaud->findText(QString::fromStdString(text));
    if (index >= 0) {
        const QSignalBlocker block(ComboNetBaud);
        ComboNetBaud->setCurrentIndex(index);
    }
}

int TCommunicationPage::AddressIndex() const { return ComboNetAddr->currentIndex(); }

void TCommunicationPage::SelectAddress(int index)
{
    // Blocked so that no currentIndexChanged listener sees the programmatic change.
    const QSignalBlocker block(ComboNetAddr);
    ComboNetAddr->setCurrentIndex(index);
}

int TCommunicationPage::ParityIndex() const { return RadioGroupParidade->ItemIndex(); }

void TCommunicationPage::SetParityIndex(int index) { RadioGroupParidade->SetItemIndex(index); }

void TCommunicationPage::ShowStopBits(int index) { RadioGroupStopBit->SetItemIndex(index); }

void TCommunicationPage::SelectHostPort(int portNumber)
{
    // findData gives -1 when the port is no longer listed; with fewer than two items, nothing is
    // then chosen.
    const int index = ComboHostPort->findData(portNumber);
    const QSignalBlocker block(ComboHostPort);
    // A port no longer present: the second entry, as the list has always done.
    ComboHostPort->setCurrentIndex(index >= 0 ? index : (ComboHostPort->count() > 1 ? 1 : -1));
}

void TCommunicationPage::ShowSearchFields(int32_t baud, int address)
{
    EditSearchBaud->setText(QString::number(baud));
    EditSearchAddr->setText(QString::number(address));
}

void TCommunicationPage::EnableSearch(bool on) { ButtonSearch->setEnabled(on); }

void TCommunicationPage::EnableNetRead(bool on) { ButtonNetRead->setEnabled(on); }

// These two Host calls take the flag, so they test the callback here instead of going through
// Call.
void TCommunicationPage::EnableApply(bool on)
{
    if (host_.EnableApply)
        host_.EnableApply(on);
}

void TCommunicationPage::EnableOkAndApply(bool on)
{
    if (host_.EnableOkAndApply)
        host_.EnableOkAndApply(on);
}

void TCommunicationPage::SaveSettings() { Call(host_.SaveSettings); }

void TCommunicationPage::ShowConfigTabs() { Call(host_.ShowConfigTabs); }

void TCommunicationPage::EnterCommOnlyMode() { Call(host_.EnterCommOnlyMode); }

void TCommunicationPage::ShowReadConfiguration() { Call(host_.ShowReadConfiguration); }

}  // namespace vironde
