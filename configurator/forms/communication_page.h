#pragma once

#include "configurator/communication_tab.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class RadioGroup;

namespace vironde {

// The page of the tab "Comunicação" (TabSheet3): the PC's port, the logger's address, rate and
// parity, the network read and the automatic search, over CommunicationTab. What belongs to the
// whole window (settings, the other tabs, OK and Apply) it asks of its host through Host.
class TCommunicationPage : public QWidget, public CommunicationView {
public:
    struct Host {
        std::function<void()> SaveSettings;
        std::function<void()> ShowConfigTabs;
        std::function<void()> EnterCommOnlyMode;
        std::function<void()> ShowReadConfiguration;
        std::function<void(bool)> EnableApply;
        std::function<void(bool)> EnableOkAndApply;
    };

    TCommunicationPage(RtuMaster& master, LoggerConfig& config, FirmwareView& firmwareView, const StringTable& texts,
                       CommProgress& progress, Host host, QWidget* parent = nullptr);

    CommunicationTab& Logic() { return logic_; }
    // Fills the tab from the link settings and the firmware of the image read.
    void Fill();
    // Refills ComboHostPort with the present COM ports, the one chosen kept chosen; run each time
    // the list drops down (ComboHostPortDropDown).
    void ComboHostPortDropDown();

    std::string BaudText() const override;
    std::vector<std::string> BaudItems() const override;
    void SetBaudItems(const std::vector<std::string>& items) override;
    void SelectBaud(const std::string& text) override;
    int AddressIndex() const override;
    void SelectAddress(int index) override;
    int ParityIndex() const override;
    void SetParityIndex(int index) override;
    void ShowStopBits(int index) override;
    void SelectHostPort(int portNumber) override;
    void ShowSearchFields(int32_t baud, int address) override;
    void EnableSearch(bool on) override;
    void EnableNetRead(bool on) override;
    void EnableApply(bool on) override;
    void EnableOkAndApply(bool on) override;
    void SaveSettings() override;
    void ShowConfigTabs() override;
    void EnterCommOnlyMode() override;
    void ShowReadConfiguration() override;

    QComboBox* ComboHostPort;
    QComboBox* ComboNetBaud;
    QComboBox* ComboNetAddr;
    RadioGroup* RadioGroupParidade;
    RadioGroup* RadioGroupStopBit;
    QLineEdit* EditSearchBaud;
    QLineEdit* EditSearchAddr;
    QPushButton* ButtonNetRead;
    QPushButton* ButtonSearch;

private:
    int ChosenPort() const;

    RtuMaster& master_;
    const LoggerConfig& config_;
    Host host_;
    CommunicationTab logic_;
};

}  // namespace vironde
