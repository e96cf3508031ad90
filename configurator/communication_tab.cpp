/*
 * Drives the "Comunicação" tab: choosing the host port, searching parity and rate combinations for
 * a logger, reading its register image, and writing a new address, rate and parity. The handlers
 * change `master_.Link` and reopen the port, so each later transfer runs at the new settings, and
 * they report back through `CommunicationView`. A successful search ends in `ButtonNetReadClick`,
 * as does `WriteNetworkParameters`, so the window is refilled from what the logger answers at the
 * settings then in use. `HeldButton` and `ShownCommProgress` tie the button state and the progress
 * dialog to scope, so both are restored when a transfer throws.
 */
#include "configurator/communication_tab.h"

#include "configurator/register_reads.h"
#include "configurator/ui_text.h"
#include "platform/cp1252.h"
#include "platform/ui.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace vironde {

namespace {

// Entries of the string table.
constexpr int PortNotConfigured = 141;
constexpr int ConfirmNetwork = 142;
constexpr int ReadErrorAddress = 143;
constexpr int AndBaudRate = 144;
constexpr int SearchPointToPoint = 145;
constexpr int Success = 148;
constexpr int SearchStarts = 149;
constexpr int NotOnANetwork = 150;
constexpr int StartSearch = 151;
constexpr int SearchDone = 152;
constexpr int NoLogger = 153;
constexpr int Searching = 177;

// The rates are ordered from highest to lowest. This order drives both the search and the six-item
// rate list.
constexpr std::array<int32_t, 6> SearchRates = {57600, 19200, 9600, 4800, 2400, 1200};
constexpr int ReadBarMaximum = 100;
// Each parity steps the bar six times. As `CommProgress` specifies, the bar stays at its maximum
// once the sum passes it.
constexpr int SearchBarMaximum = 5;
// Only answers naming an address in 1..247 count, which is the Modbus range of slave addresses.
constexpr int HighestAddress = 247;

std::vector<std::string> SixRates()
{
    std::vector<std::string> items;
    for (const int32_t rate : SearchRates)
        items.push_back(std::to_string(rate));
    return items;
}

}  // namespace

// A button of the tab disabled while its transfer runs, enabled again however the transfer ends, a
// thrown error included.
class HeldButton {
public:
    // The button is disabled on construction and re-enabled by the destructor.
    explicit HeldButton(std::function<void(bool)> enable) : enable_(std::move(enable)) { enable_(false); }
    ~HeldButton() { enable_(true); }
    HeldButton(const HeldButton&) = delete;
    HeldButton& operator=(const HeldButton&) = delete;

private:
    std::function<void(bool)> enable_;
};

// "1200" and any unknown text both fall to the last return.
int32_t BaudOfText(const std::string& text)
{
    for (const int32_t rate : {57600, 19200, 9600, 4800, 2400})
        if (text == std::to_string(rate))
            return rate;
    return 1200;
}

int BaudCode(int32_t baud)
{
    // The code is the rate's position in `LoggerBaudRates`.
    const auto at = std::find(LoggerBaudRates.begin(), LoggerBaudRates.end(), baud);
    return at == LoggerBaudRates.end() ? -1 : static_cast<int>(at - LoggerBaudRates.begin());
}

std::vector<std::string> BaudItemsFor(int firmware)
{
    std::vector<std::string> items = SixRates();
    // Firmware below 220, for example 219, loses the first item, 57600, and keeps the five items
    // from 19200 down.
    if (firmware < 220)
        items.erase(items.begin());
    return items;
}

CommunicationTab::CommunicationTab(RtuMaster& master, LoggerConfig& config, FirmwareView& firmwareView,
                                   const StringTable& texts, CommProgress& progress, CommunicationView& view)
    : master_(master), config_(config), firmwareView_(firmwareView), texts_(texts), progress_(progress), view_(view)
{
}

void CommunicationTab::Reopen()
{
    master_.RtuClosePort();
    master_.RtuOpenPort();
}

void CommunicationTab::SetParity(uint16_t parity)
{
    master_.Link.CommParity = parity;
    // Two stop bits without parity, one with.
    master_.Link.CommStopBits = parity > 0 ? 0 : 2;
}

bool CommunicationTab::ComboHostPortChange(int portNumber)
{
    LinkSettings& link = master_.Link;
    // The rate is taken from the combo before the port is reopened, so the port opens at the rate
    // shown.
    link.CommBaud = BaudOfText(view_.BaudText());
    const int16_t kept = link.CommPort;
    link.CommPort = static_cast<int16_t>(portNumber);
    master_.RtuClosePort();
    // A true result from `RtuOpenPort` is treated as failure: the previous port is restored in
    // both the combo and the link, and search is disabled.
    if (master_.RtuOpenPort()) {
        view_.SelectHostPort(kept);
        link.CommPort = kept;
        Ui::Get().Warning(UiText(texts_, StringTable::Attention), UiText(texts_, PortNotConfigured));
        view_.EnableSearch(false);
        return false;
    }
    view_.EnableSearch(true);
    view_.SaveSettings();
    return true;
}

void CommunicationTab::ButtonSearchClick(int portNumber)
{
    ComboHostPortChange(portNumber);
    const QString question =
        QString("%1.\n%2!\n%3").arg(UiText(texts_, SearchStarts), UiText(texts_, NotOnANetwork), UiText(texts_, StartSearch));
    if (Ui::Get().Ask(Ui::Icon::Warning, UiText(texts_, StringTable::Attention), question, Ui::Buttons::OkCancel) !=
        Ui::Answer::Ok)
        return;
    const HeldButton search([this](bool on) { view_.EnableSearch(on); });
    LinkSettings& link = master_.Link;
    const int16_t keptAddress = link.CommAddress;
    // The search asks at address 0. The user's address is restored only when nothing is found.
    link.CommAddress = 0;
    foundAt_ = 0;
    // Combinations count parity first, then rate: parity p and rate index r give p*6+r+1. For
    // example, odd parity (1) at 9600 (index 2) gives 9, so the range is 1..18.
    int combination = 0;
    int16_t address = 0;
    for (uint16_t parity = 0; parity <= 2 && foundAt_ == 0; ++parity) {
        SetParity(parity);
        // One dialog is shown per parity and closed at the end of that parity's pass.
        const ShownCommProgress shown(progress_, texts_.Entry(StringTable::CommunicationCaption),
                                      texts_.Entry(Searching), SearchBarMaximum);
        for (const int32_t rate : SearchRates) {
            ++combination;
            link.CommBaud = rate;
            Reopen();
            int16_t identity = 0;
            const bool answered = ReadIdentity(master_, identity) == RtuNoError;
            progress_.StepCommProgress(1);
            // A logger that names itself but not its address is no logger the tab can talk to.
            if (answered && identity == LoggerReg::ClassicIdentity && ReadSlaveAddress(master_, address) == RtuNoError &&
                address >= 1 && address <= HighestAddress) {
                foundAt_ = combination;
                break;
            }
        }
    }
    if (foundAt_ == 0) {
        link.CommAddress = keptAddress;
        Ui::Get().Warning(UiText(texts_, StringTable::Attention), UiText(texts_, NoLogger));
        return;
    }
    // After a find, both loops stop before changing the link, so it still holds the rate and
    // parity that answered.
    const std::string rateText = std::to_string(link.CommBaud);
    // The list shown may be the five-rate list, which lacks 57600. It is widened so that rate can
    // be selected.
    if (link.CommBaud == 57600) {
        const std::vector<std::string> items = view_.BaudItems();
        if (std::find(items.begin(), items.end(), rateText) == items.end())
            view_.SetBaudItems(SixRates());
    }
    view_.SelectBaud(rateText);
    // `SetParityIndex` runs no handler, so the click handler is called here to update the stop
    // bits and Apply.
    if (view_.ParityIndex() != link.CommParity) {
        view_.SetParityIndex(link.CommParity);
        RadioGroupParidadeClick();
    }
    // Combo position p is address p+1.
    view_.SelectAddress(address - 1);
    link.CommAddress = address;
    view_.ShowSearchFields(link.CommBaud, link.CommAddress);
    Ui::Get().Warning(UiText(texts_, Success), UiText(texts_, SearchDone));
    view_.EnableSearch(true);  // before the configuration is read
    view_.SaveSettings();
    view_.ShowConfigTabs();
    // The configuration is read at the settings just found.
    ButtonNetReadClick();
}

void CommunicationTab::ButtonNetReadClick()
{
    const HeldButton netRead([this](bool on) { view_.EnableNetRead(on); });
    LinkSettings& link = master_.Link;
    // The address is always taken from the combo.
    link.CommAddress = static_cast<int16_t>(view_.AddressIndex() + 1);
    // The rate text is read before the list may be replaced below.
    const int32_t rate = BaudOfText(view_.BaudText());
    if (link.CommBaud == 57600) {
        view_.SetBaudItems(SixRates());
        view_.SelectBaud("57600");
    }
    // The port is reopened only when the rate or parity actually changes.
    if (rate != link.CommBaud) {
        link.CommBaud = rate;
        Reopen();
    }
    const int parity = view_.ParityIndex();
    // -1, meaning no parity is selected, leaves the parity as it is.
    if (parity >= 0 && parity != link.CommParity) {
        SetParity(static_cast<uint16_t>(parity));
        Reopen();
    }
    LoggerRegisters image;
    uint8_t status = RtuNoError;
    {
        const ShownCommProgress shown(progress_, texts_.Entry(StringTable::CommunicationCaption),
                                      texts_.Entry(StringTable::ReadingConfiguration), ReadBarMaximum);
        // `ReadRegisterImage` passes positions straight to the bar, whose maximum is 100.
        status = ReadRegisterImage(master_, image, [this](int p) { progress_.SetCommPosition(p); });
    }
    if (status != RtuNoError) {
        const QString text = QString("%1 %2 %3 %4!\n\n%5")
                                 .arg(UiText(texts_, ReadErrorAddress))
                                 .arg(link.CommAddress)
                                 .arg(UiText(texts_, AndBaudRate))
                                 .arg(link.CommBaud)
                                 .arg(UiText(texts_, SearchPointToPoint));
        Ui::Get().Warning(UiText(texts_, StringTable::Attention), text);
        // On a failed read, OK and Apply are disabled.
        view_.EnableOkAndApply(false);
        return;
    }
    // An answer with a different identity puts the window into communication-only mode.
    if (image.Signed(LoggerReg::Identity) != LoggerReg::ClassicIdentity) {
        Ui::Get().Warning(UiText(texts_, StringTable::Attention), UiText(texts_, StringTable::ReadError));
        view_.EnterCommOnlyMode();
        return;
    }
    // Decoding fills `config_` and returns the firmware view.
    firmwareView_ = DecodeRegisterImage(image, config_);
    view_.ShowReadConfiguration();
    view_.ShowSearchFields(link.CommBaud, link.CommAddress);
    view_.SaveSettings();
}

void CommunicationTab::WriteNetworkParameters()
{
    if (Ui::Get().Ask(Ui::Icon::Warning, UiText(texts_, StringTable::Attention), UiText(texts_, ConfirmNetwork), Ui::Buttons::YesNo) !=
        Ui::Answer::Yes)
        return;
    LinkSettings& link = master_.Link;
    // Each write goes out at the link the previous one left; their statuses are not looked at: the
    // network read at the end tells whether the logger answers at the new parameters.
    const auto address = static_cast<int16_t>(view_.AddressIndex() + 1);
    // Only changed values are written. The address goes out at the old address, and only then does
    // the link switch.
    if (address != link.CommAddress) {
        master_.RtuWriteRegister(LoggerReg::SlaveAddress, address);
        link.CommAddress = address;
    }
    const int32_t rate = BaudOfText(view_.BaudText());
    if (rate != link.CommBaud) {
        // The code of the rate chosen, whatever list the rate was chosen from.
        master_.RtuWriteRegister(LoggerReg::BaudCode, static_cast<int16_t>(BaudCode(rate)));
        link.CommBaud = rate;
        // The port is reopened at the new rate before the parity write, so that write goes out at
        // the new rate.
        Reopen();
    }
    const int parity = view_.ParityIndex();
    if (parity >= 0 && parity != link.CommParity) {
        master_.RtuWriteRegister(LoggerReg::Parity, static_cast<int16_t>(parity));
        SetParity(static_cast<uint16_t>(parity));
        Reopen();
    }
    view_.ShowSearchFields(link.CommBaud, link.CommAddress);
    view_.SaveSettings();
    ButtonNetReadClick();
}

void CommunicationTab::RadioGroupParidadeClick()
{
    // Parity none, or nothing selected, shows "2 Bits", which matches `SetParity`.
    view_.ShowStopBits(view_.ParityIndex() <= 0 ? 1 : 0);
    view_.EnableApply(true);
}

void CommunicationTab::LeaveTab()
{
    const LinkSettings& link = master_.Link;
    // Both the address and the rate already match the link, so there is nothing to restore.
    if (view_.AddressIndex() + 1 == link.CommAddress && BaudOfText(view_.BaudText()) == link.CommBaud)
        return;
    view_.SelectAddress(link.CommAddress - 1);
    view_.SelectBaud(std::to_string(link.CommBaud));
}

}  // namespace vironde
