#pragma once

#include "configurator/offset_calibration.h"

#include <QWidget>

#include <array>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class PollTimer;

namespace vironde {

// The page of the hidden tab "Calibração" (tsCalibOffset): per channel its tag, live value, unit,
// status list, filter, the Down and Up buttons and the offset in use; the offset file buttons below.
// The main window hosts it and forwards its key chord, Apply, Cancel, the leaving of the tab and
// Timer1's live values; the offsets' logic is OffsetCalibration's.
class TCalibOffsetTab : public QWidget {
public:
    TCalibOffsetTab(OffsetCalibration& offsets, const LoggerConfig& config, const StringTable& texts,
                    QWidget* parent = nullptr);

    // The key chord: all words read again; false (with the box shown and the buttons disabled) when
    // they could not be read. The window then shows the tab and makes it active, or hides it.
    bool OpenByKeyChord();
    // Entering the tab: tags, units (the pending °C or °F), filters, status lists, the offsets read
    // and the buttons of the active channels.
    void Fill();
    // Widens the status lists to the longest texts they may hold (the string table's, translated).
    void ReserveTextWidths();
    // The offset boxes from the current offsets.
    void ShowOffsets();
    void EnableOffsetButtons(bool on);
    // Timer1's tick on this tab: LiveTabs::CalibrationTick's texts.
    void ShowLiveValues(const std::array<std::string, LoggerChannels>& values);

    // A step enabled Apply.
    std::function<void()> OnApplyEnabled;
    // A loaded file was sent: true when the words were read again (the tab is then shown as the
    // key chord shows it), false when they were not (the tab is then hidden as the key chord's
    // failure hides it).
    std::function<void(bool)> OnOffsetsReloaded;

    std::array<QLineEdit*, LoggerChannels> edTagCalib{};
    std::array<QLineEdit*, LoggerChannels> edValCalib{};
    std::array<QLineEdit*, LoggerChannels> edUnitCalib{};
    std::array<QComboBox*, LoggerChannels> ComboStatusCalibCh{};
    std::array<QLineEdit*, LoggerChannels> EditFiltCalibCh{};
    std::array<QToolButton*, LoggerChannels> btnChDown{};
    std::array<QToolButton*, LoggerChannels> btnChUp{};
    std::array<QLineEdit*, LoggerChannels> EditOfsCh{};
    QPushButton* btSalvarOffset;
    QPushButton* btCarregarOffset;
    PollTimer* btnTimer;

private:
    void ButtonDown(int code);
    void ButtonUp(int code);
    void ButtonClick(int code);
    void btnTimerTimer();

    OffsetCalibration& offsets_;
    const LoggerConfig& config_;
    const StringTable& texts_;
};

}  // namespace vironde
