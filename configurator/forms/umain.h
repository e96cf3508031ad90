#pragma once

#include "configurator/logger_config.h"
#include "configurator/rtu_master.h"
#include "configurator/settings.h"
#include "configurator/string_table.h"
#include "platform/language_list.h"

#include <QDialog>

#include <array>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;
class QWidget;
class RadioGroup;

namespace vironde {

class TFormDlgComm;
class TFormProgLog;

// The configurator's main window: reads the logger when shown and shows its configuration on the
// tabs "Canais", "Aquisições", "Comunicação" and "Diagnóstico", or only "Comunicação" when no
// logger could be read. What decides lives in vironde_core; the window holds widgets and forwards.
class TFormMain : public QDialog {
    Q_OBJECT
public:
    // progress and progLog: the program's other fixed forms. lines: the translation, when loaded.
    TFormMain(TFormDlgComm& progress, TFormProgLog& progLog, std::optional<LanguageList> lines,
              QWidget* parent = nullptr);
    ~TFormMain() override;

    void ApplyTranslation();
    void EnterCommOnlyMode();
    void ShowConfigTabs();
    void ButtonCancelClick();
    void ButtonProgLogClick();

    // The fills of the tabs from the configuration image.
    void ShowChannelsTab();
    void ShowChannel(int channel);
    void ShowAcquisitionsTab();
    void ShowCommunicationTab();
    void ShowDiagnosticsTab();
    void ShowStatusField();
    void ShowChannelStatus(int channel);
    void ShowAlarmMarks();
    void ShowInCelsius();
    void ShowInFahrenheit();
    void EnableStopControls(bool enable);
    void DisableAcquisitionControls();
    void EnableAcquisitionControls();
    void EnableMultiplierFields();
    // The "Aquisições" fields back into the image; a field that is no number throws, the fields
    // read before it kept.
    void ReadAcquisitionFields();
    void ComboHostPortDropDown();

    RtuMaster& Master() { return master_; }
    LoggerConfig& Config() { return config_; }
    const StringTable& Texts() const { return texts_; }
    bool PasswordFlag() const { return passwordFlag_; }

    // Widgets, named as the forms name them.
    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    QWidget* TabSheet2;
    QWidget* TabSheet3;
    QWidget* TabSheet4;
    QWidget* tsCalibOffset;
    QPushButton* btnSenha;
    QPushButton* ButtonOK;
    QPushButton* ButtonCancel;
    QPushButton* ButtonApply;
    QPushButton* ButtonHelp;
    QTimer* Timer1;
    QTimer* btnTimer;
    // "Canais"
    QLineEdit* EditTitle;
    RadioGroup* RadioSelCh;
    std::array<QCheckBox*, 8> CheckHabCh{};
    std::array<QLineEdit*, 8> EditTag{};
    QComboBox* ComboInpType;
    RadioGroup* RadioUEng;
    QLineEdit* EditUEng;
    RadioGroup* RadioDec;
    RadioGroup* RadioHabDecimal;
    QLineEdit* EditLoScale;
    QLineEdit* EditHiScale;
    RadioGroup* RadioMode;
    QCheckBox* CheckAlm1Lo;
    QCheckBox* CheckAlm1Hi;
    QCheckBox* CheckAlm2Lo;
    QCheckBox* CheckAlm2Hi;
    QCheckBox* CheckAlm1Rl1;
    QCheckBox* CheckAlm1Rl2;
    QCheckBox* CheckAlm2Rl1;
    QCheckBox* CheckAlm2Rl2;
    QLineEdit* EditAlm1SP;
    QLineEdit* EditAlm2SP;
    RadioGroup* RadioRl1;
    RadioGroup* RadioRl2;
    // "Aquisições"
    QLineEdit* EditHrsInterv;
    QLineEdit* EditMinInterv;
    QLineEdit* EditSecInterv;
    QLineEdit* EditDecInterv;
    QLineEdit* EditStopNbr;
    QRadioButton* RadioStartRemote;
    QRadioButton* RadioStartTime;
    QRadioButton* RadioStartEvent;
    QRadioButton* RadioStopTime;
    QRadioButton* RadioStopNbr;
    QRadioButton* RadioStopWrap;
    QRadioButton* RadioStopFull;
    QComboBox* ComboStartYr;
    QComboBox* ComboStopYr;
    std::array<QLineEdit*, 5> EditStart{};  // month, day, hours, minutes, seconds
    std::array<QLineEdit*, 5> EditStop{};
    std::array<QLineEdit*, 8> EditMult{};
    QLabel* LblDateTimeActual;
    QLabel* LblMemAvail;
    QLabel* LblProgLog;
    QLabel* LblProgInterv;
    QLabel* LblExpectedTime;
    QPushButton* ButtonProgLog;
    // "Comunicação"
    QComboBox* ComboHostPort;
    QComboBox* ComboNetBaud;
    QComboBox* ComboNetAddr;
    RadioGroup* RadioGroupParidade;
    RadioGroup* RadioGroupStopBit;
    QLineEdit* EditSearchBaud;
    QLineEdit* EditSearchAddr;
    QPushButton* ButtonNetRead;
    QPushButton* ButtonSearch;
    // "Diagnóstico"
    QComboBox* ComboStatusField;
    std::array<QLineEdit*, 8> EditTagCh{};
    std::array<QLineEdit*, 8> EditUnitCh{};
    std::array<QLineEdit*, 8> EditFiltCh{};
    std::array<QComboBox*, 8> ComboStatusCh{};
    std::array<QLabel*, 8> LblLoCh{};
    std::array<QLabel*, 8> LblHiCh{};
    QLineEdit* EditSerial;
    QLineEdit* EditFirmware;
    RadioGroup* RadioPower;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildChannelsTab();
    void BuildAcquisitionsTab();
    void BuildCommunicationTab();
    void BuildDiagnosticsTab();
    void FormShow();
    void FormClose();
    void SetCaption(const std::string& control, int item, const std::string& text);
    void UpdateSummary();
    void ShowInScale(bool fahrenheit);
    void SetAcquisitionControls(bool enable);
    QString Entry(int n) const;

    TFormDlgComm& progress_;
    TFormProgLog& progLog_;
    std::optional<LanguageList> lines_;
    StringTable texts_;
    RtuMaster master_;
    bool passwordFlag_ = false;
    ConfiguratorSettings settings_;
    LoggerConfig config_;
    FirmwareView view_;
    int selectedChannel_ = 0;
    uint16_t statusCopy_ = 0;  // the status word the live refresh compares against
    bool shown_ = false;
};

}  // namespace vironde
