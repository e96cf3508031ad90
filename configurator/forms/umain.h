#pragma once

#include "configurator/acquisition_editing.h"
#include "configurator/channel_editing.h"
#include "configurator/config_edits.h"
#include "configurator/config_write.h"
#include "configurator/live_tabs.h"
#include "configurator/logger_config.h"
#include "configurator/offset_calibration.h"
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
class PollTimer;
class QWidget;
class RadioGroup;

namespace vironde {

class TCalibOffsetTab;
class TCommunicationPage;
class TDiagnosticsTab;
class TFormDlgComm;
class TFormProgLog;
class TFrmLogin;
class TFrmPwdAdmin;

// The configurator's main window: reads the logger when shown and shows its configuration on the
// tabs "Canais", "Aquisições", "Comunicação" and "Diagnóstico", or only "Comunicação" when no
// logger could be read; Ctrl+Shift+C opens the hidden "Calibração". What decides lives in
// vironde_core; the window holds widgets and forwards (the wiring of each tab in its own unit).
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
    void ShowInCelsius();
    void ShowInFahrenheit();
    void EnableStopControls(bool enable);
    void DisableAcquisitionControls();
    void EnableAcquisitionControls();
    void EnableMultiplierFields();
    // The "Aquisições" fields back into the image, the count of "Parar após" too when it is chosen;
    // a field that is no number throws, the fields read before it kept.
    void ReadAcquisitionFields();
    void ComboHostPortDropDown();

    // The buttons and the page control (umain_buttons.cpp).
    void ButtonOKClick();
    void ButtonApplyClick();
    void ButtonHelpClick();
    void btnSenhaClick();
    void PageControl1Change();
    void PageControl1Changing(QWidget* leaving);
    void Timer1Timer();
    // The key chord: reads the offsets and shows "Calibração", or hides it when they cannot be read.
    void OpenCalibrationTab();
    void HideCalibrationTab();

    RtuMaster& Master() { return master_; }
    LoggerConfig& Config() { return config_; }
    const StringTable& Texts() const { return texts_; }
    bool PasswordFlag() const { return passwordFlag_; }
    ConfigEdits& Edits() { return edits_; }
    TFrmLogin& Login() { return *login_; }
    TFrmPwdAdmin& PasswordAdmin() { return *pwdAdmin_; }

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
    PollTimer* Timer1;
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
    QPushButton* ButtonStartRemote;
    QPushButton* ButtonStopRemote;
    QLabel* LbDateTimeVirDel;
    // The pages of "Comunicação", "Diagnóstico" and "Calibração".
    TCommunicationPage* CommPage;
    TDiagnosticsTab* DiagPage;
    TCalibOffsetTab* CalibPage;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Esc: the Cancel button.
    void reject() override;

private:
    void BuildChannelsTab();
    void BuildAcquisitionsTab();
    void BuildPages();
    // The window's fixed size: the form's, or larger where the desktop's font needs more room for
    // the texts of some tab (the translation's included).
    void FitToTexts();
    void WireChannelsTab();
    void WireAcquisitionsTab();
    void WireButtons();
    // After a reading of the configuration: every tab filled, the edits and the live state reset.
    void ShowReadConfiguration();
    // Apply enabled while an edit is unsent.
    void ShowApplyState();
    void ShowAcquisitionChoice();
    void ShowFilledFields(const AcquisitionEditor::FilledFields& filled);
    // "Em" of the start: its year list and fields show the PC's local date and time, which the
    // editor put into the image, the fields as plain numbers.
    void SetStartToNow();
    // A date into its year list and its five fields (month, day, hours, minutes, seconds), with two
    // digits each or as plain numbers.
    static void ShowDateFields(QComboBox* year, const std::array<QLineEdit*, 5>& fields, const LoggerDateTime& date,
                               bool twoDigits);
    void ShowSummary(const AcquisitionSummary& labels);
    ConfigTab ActiveTab() const;
    void FormShow();
    void FormClose();
    void SetCaption(const std::string& control, int item, const std::string& text);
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
    bool shown_ = false;
    ConfigEdits edits_;
    ChannelEditor channels_{config_, edits_, texts_};
    AcquisitionEditor acquisitions_{config_, edits_, texts_};
    ConfigWriter writer_;
    LiveTabs live_{master_, config_, texts_};
    OffsetCalibration offsets_;
    std::unique_ptr<TFrmLogin> login_;
    std::unique_ptr<TFrmPwdAdmin> pwdAdmin_;
    QWidget* currentPage_ = nullptr;  // the page PageControl1Changing leaves
};

}  // namespace vironde
