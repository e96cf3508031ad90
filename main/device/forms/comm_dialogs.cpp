/*
 * Owns the three communication dialogs and moves the stored settings into them. LoadCommSettings
 * fills the configure and advance forms either from the stored link or from the serial defaults,
 * then loads the table and refreshes the device list. ChannelSearchLinkFromDialogs reloads the
 * settings before reading the connection from the forms, so the search uses what was last stored.
 * Port indexes count entry 0 as Modbus TCP.
 */
#include "main/device/forms/comm_dialogs.h"

#include "main/device/comm_settings.h"
#include "main/device/forms/uadvance.h"
#include "main/device/forms/uconfigure.h"
#include "main/device/forms/uselectdevice.h"
#include "main/device/link_state.h"
#include "main/device/plugin_discovery.h"
#include "platform/cp1252.h"

#include <QLineEdit>

namespace {

// The serial link defaults: 9600 baud, the first COM port when one is listed.
void PutSerialDefaults(TFormConfigure& configure, TFormAdvance& advance)
{
    configure.SelectBaud(DefaultSerialBaud);
    configure.EthernetSelected = 0;
    configure.ShowSerialViews();
    // Entry 0 is the Modbus TCP choice, so 1 is the first COM port; with no COM port listed the
    // selection becomes -1.
    configure.ComboPort->setCurrentIndex(configure.ComboPort->count() >= 2 ? 1 : -1);
    configure.ComboPortChange();
    // The defaults go into the shared link state as well as the dialog, so the link uses them
    // before OK is ever pressed.
    g_TimeoutMs = static_cast<int16_t>(DefaultSerialTimeoutMs);
    g_Parity = 0;
    advance.SetParityItemIndex(0);
    advance.RadioGroupParityClick();
}

// The stop bits of a link whose settings have none stored, into the link state and the dialog
// alike, so that the dialog shows what the port uses and OK stores it.
void PutStopBits(int stopBits, TFormAdvance& advance)
{
    g_StopBits = stopBits;
    advance.SetStopItemIndex(stopBits);
}

void PutStoredLink(const StoredLink& link, TFormConfigure& configure, TFormAdvance& advance)
{
    if (link.Tcp) {
        // Over Modbus TCP the stored "Baud" text holds the IP address.
        configure.EditIP->setText(Cp1252::ToQString(TrimBlanks(link.Baud)));  // older settings may hold blanks
        configure.EthernetSelected = 1;
        configure.ShowTcpViews();
        configure.ComboPort->setCurrentIndex(0);
    } else {
        configure.SelectBaud(link.Baud);
        configure.EthernetSelected = 0;
        configure.ShowSerialViews();
        // A stored port index outside the current list selects nothing rather than a wrong port.
        configure.ComboPort->setCurrentIndex(link.Port >= 0 && link.Port < configure.ComboPort->count() ? link.Port : -1);
    }
    configure.ComboPortChange();
    g_TimeoutMs = static_cast<int16_t>(link.Timeout);
    g_Parity = link.Parity;
    // With no stored "StopBit", the value is derived from the stored parity; the stop bits are set
    // before the parity click.
    PutStopBits(StopBitsFor(link.StopBit, link.Parity), advance);
    advance.SetParityItemIndex(link.Parity);
    advance.RadioGroupParityClick();
}

}  // namespace

CommDialogs::CommDialogs(QWidget* parent) : CommDialogs(parent, DiscoverModels()) {}

CommDialogs::CommDialogs(QWidget* parent, const std::vector<std::string>& models)
    : FormConfigure(nullptr), FormAdvance(new TFormAdvance(parent)), FormSelectDevice(new TFormSelectDevice(models, parent))
{
    FormConfigure = new TFormConfigure(FormAdvance, FormSelectDevice, parent);
    // Links the advance form back to the configure form, so each can reach the other.
    FormAdvance->SetConfigure(FormConfigure);
    // The reloader captures this, so it must not run after the CommDialogs is destroyed.
    FormConfigure->SetSettingsReloader([this] { LoadCommSettings(*this); });
}

void CommDialogs::Language(const TextLookup& lookup)
{
    FormConfigure->Language(lookup);
    FormAdvance->Language(lookup);
    FormSelectDevice->Language(lookup);
}

int CommDialogs::ConfigureDevices()
{
    // The COM port list is refreshed first, so the stored port index refers to the current
    // entries.
    FormConfigure->ComboPortDropDown();
    LoadCommSettings(*this);
    return FormConfigure->exec();
}

bool LoadCommSettings(TFormConfigure& configure, TFormAdvance& advance)
{
    const StoredCommSettings stored = ReadCommSettings();
    if (stored.Link)
        PutStoredLink(*stored.Link, configure, advance);
    else
        PutSerialDefaults(configure, advance);
    // Nothing stored yet (a first start): the stop bits that go with no parity.
    if (!stored.KeyExists)
        PutStopBits(StopBitsFor(std::nullopt, 0), advance);
    configure.SetTable(stored.Rows);  // all empty without the key
    configure.UpdateDeviceList();
    return true;
}

ChannelSearchLink ChannelSearchLinkFromDialogs(CommDialogs& dialogs)
{
    TFormConfigure& configure = *dialogs.FormConfigure;
    // Reloading discards any unsaved edits in the dialogs, so the link reflects the stored
    // settings.
    LoadCommSettings(dialogs);
    ChannelSearchLink link;
    link.Ethernet = configure.EthernetSelected == 1;
    if (link.Ethernet) {
        link.Ip = configure.IpAddress();
        link.TcpPort = dialogs.FormAdvance->TcpPort;
        return link;
    }
    // When nothing or the Modbus TCP entry is selected on a serial link, the first COM port is
    // used if one is listed.
    if (configure.ComboPort->currentIndex() <= 0 && configure.ComboPort->count() >= 2)
        configure.ComboPort->setCurrentIndex(1);
    link.ComPort = Cp1252::FromQString(configure.ComboPort->currentText());
    // The baud is passed as the combo index, not as a rate.
    link.BaudIndex = configure.ComboBaud->currentIndex();
    return link;
}
