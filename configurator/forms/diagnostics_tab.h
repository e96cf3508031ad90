#pragma once

#include "configurator/live_tabs.h"

#include <QWidget>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class RadioGroup;

namespace vironde {

// The page of the tab "Diagnóstico" (TabSheet4): the live values, alarms and states of the eight
// channels, the status word, the stored acquisitions, and the filters and mains frequency that
// Timer1's tick writes. The main window hosts it and runs LiveTabs::DiagnosticsTick on it.
class TDiagnosticsTab : public QWidget, public DiagnosticsView {
public:
    TDiagnosticsTab(const LoggerConfig& config, const StringTable& texts, QWidget* parent = nullptr);

    // After a reading of the configuration: what Enter shows, and the filters and the mains
    // frequency the logger holds.
    void Fill();
    // Entering the tab: tags, units (°C or °F as written), serial number, firmware, the status
    // texts and alarm marks. The filters and the mains frequency stay as the user left them: a
    // choice made before the tab was last left is still to be written by a tick.
    void Enter();
    // Widens the status lists to the longest texts they may hold (the string table's, translated).
    void ReserveTextWidths();

    void ShowValue(int channel, const std::string& text) override;
    void ShowStatusField(const std::vector<std::string>& items, int selected) override;
    void ShowChannelStatus(int channel, const std::vector<std::string>& items) override;
    void ShowAlarmMarks(uint16_t alarmWord) override;
    std::string FilterText(int channel) const override;
    void SetFilterText(int channel, const std::string& text) override;
    bool Mains60Hz() const override;
    void SetMains(int frequency) override;
    void ShowStoredCount(const std::string& text) override;

    QComboBox* ComboStatusField;
    std::array<QLineEdit*, LoggerChannels> EditTagCh{};
    std::array<QLineEdit*, LoggerChannels> EditValCh{};
    std::array<QLineEdit*, LoggerChannels> EditUnitCh{};
    std::array<QLabel*, LoggerChannels> LblLoCh{};
    std::array<QLabel*, LoggerChannels> LblHiCh{};
    std::array<QComboBox*, LoggerChannels> ComboStatusCh{};
    std::array<QLineEdit*, LoggerChannels> EditFiltCh{};
    QLineEdit* EditLog;
    QLineEdit* EditSerial;
    QLineEdit* EditFirmware;
    RadioGroup* RadioPower;

private:
    const LoggerConfig& config_;
    const StringTable& texts_;
};

}  // namespace vironde
