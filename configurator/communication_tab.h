#pragma once

#include "configurator/comm_progress.h"
#include "configurator/logger_config.h"
#include "configurator/rtu_master.h"
#include "configurator/string_table.h"

#include <string>
#include <vector>

namespace vironde {

// What the "Comunicação" tab's logic reads from and does to the main window.
class CommunicationView {
public:
    virtual ~CommunicationView() = default;
    // ComboNetBaud, ComboNetAddr (position p is address p + 1), RadioGroupParidade.
    virtual std::string BaudText() const = 0;
    virtual std::vector<std::string> BaudItems() const = 0;
    virtual void SetBaudItems(const std::vector<std::string>& items) = 0;
    virtual void SelectBaud(const std::string& text) = 0;
    virtual int AddressIndex() const = 0;
    virtual void SelectAddress(int index) = 0;
    virtual int ParityIndex() const = 0;
    // Selects a parity item; no handler runs.
    virtual void SetParityIndex(int index) = 0;
    // RadioGroupStopBit: 0 "1 Bit", 1 "2 Bits".
    virtual void ShowStopBits(int index) = 0;
    // ComboHostPort: selects the entry of a port number again.
    virtual void SelectHostPort(int portNumber) = 0;
    // EditSearchBaud and EditSearchAddr.
    virtual void ShowSearchFields(int32_t baud, int address) = 0;
    virtual void EnableSearch(bool on) = 0;
    virtual void EnableNetRead(bool on) = 0;
    virtual void EnableApply(bool on) = 0;
    virtual void EnableOkAndApply(bool on) = 0;
    // The settings writer of the window (link settings and password flag).
    virtual void SaveSettings() = 0;
    virtual void ShowConfigTabs() = 0;
    virtual void EnterCommOnlyMode() = 0;
    // A configuration was read and decoded into the window's image: the window enables or disables
    // the acquisition controls by the status word, fills the four tabs, makes them visible, shows
    // the search fields, activates "Canais" with the focus on its title, sets Apply's caption to
    // "&Aplicar" and enables OK and Apply.
    virtual void ShowReadConfiguration() = 0;
};

// The rate a rate text names; any other text gives 1200.
int32_t BaudOfText(const std::string& text);
// The code register 187 takes for a rate: its position in the logger's rate table (0 = 1200 ...
// 5 = 57600); -1 for a rate the logger has no code for.
int BaudCode(int32_t baud);
// The rate list of the tab: six rates from firmware 2.20 on, else the five from 19200 on.
std::vector<std::string> BaudItemsFor(int firmware);

// The "Comunicação" tab: host port, automatic search, network read and network write.
class CommunicationTab {
public:
    CommunicationTab(RtuMaster& master, LoggerConfig& config, FirmwareView& firmwareView, const StringTable& texts,
                     CommProgress& progress, CommunicationView& view);

    // The host port chosen (its COM number). False when it cannot be opened.
    bool ComboHostPortChange(int portNumber);
    // The automatic search over parities none, odd, even and rates 57600 ... 1200 at address 0.
    // A combination counts when the logger answers identity 32 and then its own address.
    void ButtonSearchClick(int portNumber);
    void ButtonNetReadClick();
    // Apply's "Comunicação" branch: address, then rate, then parity, each at the link it finds.
    void WriteNetworkParameters();
    void ComboNetBaudChange() { view_.EnableApply(true); }
    void ComboNetAddrChange() { view_.EnableApply(true); }
    void RadioGroupParidadeClick();
    // Leaving the tab: an address or rate chosen but not applied goes back to the one in use,
    // the rate by the list item whose text it is.
    void LeaveTab();

    // 1..18: the combination the last search found the logger at; 0 when it found none.
    int FoundAtCombination() const { return foundAt_; }

private:
    void SetParity(uint16_t parity);
    void Reopen();

    RtuMaster& master_;
    LoggerConfig& config_;
    FirmwareView& firmwareView_;
    const StringTable& texts_;
    CommProgress& progress_;
    CommunicationView& view_;
    int foundAt_ = 0;
};

}  // namespace vironde
