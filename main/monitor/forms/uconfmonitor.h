#pragma once

#include "main/device/monitor_pens.h"
#include "main/history/logger_download.h"
#include "main/monitor/channel_catalog.h"
#include "main/monitor/logger_pen_reads.h"
#include "main/monitor/monitor_apply.h"
#include "main/monitor/monitor_config_dialog.h"

#include <QDialog>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class UpDownButtons;

// What the monitoring configuration dialog needs of the program beside Apply's host: the model of a
// label in the device table, closing a window, and the Play button.
class ConfMonitorHost : public MonitorApplyHost {
public:
    // The model column of the device table's first row with that label; empty when none.
    virtual std::string ModelOfLabel(const std::string& label) = 0;
    virtual void CloseWindow(MonitorWindow* window) = 0;
    // With automatic communication off: Play enabled when neither Play nor Stop is.
    virtual void EnablePlayWhenIdle() = 0;
    // The shared progress dialog, shown while the dialog reads from a logger.
    virtual DownloadProgress& Progress() = 0;
    // Between the reads of a job that takes Cancel: the progress dialog takes a press of its Cancel
    // that waits; whether the user cancelled the job.
    virtual bool ReadsCancelled() = 0;
};

// "Configuração das Penas": the one monitoring configuration dialog, editing the live window in its
// Tag. The window pushes its configuration in when activated (MonitorConfigDialog); Apply writes the
// fields back into it; the communication dialog keeps its device lists in line (MonitorConfigPens).
class TFormConfMonitor : public QDialog, public MonitorConfigDialog, public MonitorConfigPens {
    Q_OBJECT
public:
    explicit TFormConfMonitor(ConfMonitorHost& host, QWidget* parent = nullptr);

    // MonitorConfigDialog
    MonitorWindow* Tag() const override { return tag_; }
    void SetTag(MonitorWindow* window) override { tag_ = window; }
    void SetCaption(const QString& caption) override;
    void ShowDialog() override;
    void HideDialog() override;
    void SetPenRow(int pen, const MonitorPenRow& row) override;
    void SetConstants(bool checked, const MonitorConstantRow& first, const MonitorConstantRow& second) override;
    void SetTitle(const std::string& title) override;
    void SetHistoryFields(const MonitorHistoryFields& fields) override;
    void SetAppendHistory(bool append) override { AppendHistory = append; }
    void SetPensLocked(bool locked) override { PensLocked = locked; }

    // MonitorConfigPens
    int PenCount() const override { return kLivePenCount; }
    std::string PenDeviceText(int pen) const override;
    void SetPenDevices(int pen, const std::vector<std::string>& items, int selected) override;
    std::string PenModelCaption(int pen) const override;
    void SetPenModelCaption(int pen, const std::string& model) override;
    void LoadDeviceParams(int pen) override;
    void ClearChannelCatalog() override { Catalog.ClearChannelCatalog(); }

    // Handlers, public so tests drive them as the events do. Apply tells how it ended (the
    // monitoring-file reader drops a window it could not set up).
    ApplyResult ButtonApplyClick();
    // Apply pressed by the monitoring file's reader for the window it has just opened and filled the
    // dialog for: the window opens whatever its history file takes.
    ApplyResult ApplyLoadedWindow();
    void ButtonCloseClick();
    void ButtonHistFileNameClick();
    void CheckHistoryClick();
    void CheckConstClick();
    void ComboDevNamePenChange(int pen);
    // The newer data logger's catalogue (uconfmonitor_catalog.cpp): unit and decimals of the tag
    // chosen; the catalogue offered at a device change (true when it filled the channel list); a
    // search that appends an entry; the channel list filled with the enabled channels' tags.
    void ComboDevParPenChange(int pen);
    bool OfferChannelCatalog(int pen);
    bool SearchEnabledChannels(int pen);
    bool FillParamsFromCatalog(int pen);
    void PanelDevPenClick(int pen);
    void Language();
    // Reads from a classic logger into a pen's fields, the title, which channels are enabled.
    void ReadPenTags(int pen, int channel);
    void ReadLoggerTitle(int pen);
    // Nothing when the user cancelled the reads before this one.
    std::optional<std::array<bool, 8>> ReadEnabledChannelFlags(int pen);
    // The hand-over before a pen read, and after it.
    void PauseAcquisition();
    void RestoreAcquisition();
    // The shared progress dialog while a pen is read: waiting, half way.
    void ShowReadProgress();

    bool AppendHistory = false;
    bool NewHistory = false;
    bool WasAcquiring = false;
    bool PensLocked = false;
    MonitorApplyTexts Texts;
    LoggerReadTexts ReadTexts;
    std::string FillAllQuestion, NoActiveChannels;
    // The progress dialog's caption and texts while reading from a classic logger.
    std::string WaitCaption, ReadingLoggerTags, ReadingPenTags;
    std::string SearchQuestion, SearchFailed;
    ChannelCatalog Catalog;
    // How a newer logger is asked for its enabled channels; none: it is never found.
    EnabledChannelSearch ChannelSearch;
    LoggerReader Reader = LoggerReader::DeviceLayer();

    // One pen's row.
    struct PenRow {
        QLabel* Label;        // LabelP1
        QLabel* PanelDev;     // PanelDevPen1: the device's model
        QComboBox* DevName;   // ComboDevNamePen1
        QComboBox* DevPar;    // ComboDevParPen1
        QLineEdit* Tag;       // EditTag1
        QLineEdit* Unit;      // EditUnit1
        QLineEdit* Dec;       // EditDec1
    };
    const PenRow& Row(int pen) const { return rows_[static_cast<std::size_t>(pen)]; }
    struct ConstRow {
        QLineEdit* Name;
        QLineEdit* Value;
        UpDownButtons* UpDown;  // UpDownConstValue1
        QLineEdit* Tag;
        QLineEdit* Unit;
    };
    const ConstRow& Const(int which) const { return consts_[static_cast<std::size_t>(which - 1)]; }

    QLineEdit* EditTitle;
    QCheckBox* CheckHistory;
    QLabel* LabelHistFileName;
    QLineEdit* EditHistFileName;
    QPushButton* ButtonHistFileName;
    QCheckBox* CheckBoxNovoHist;
    QLabel* LabelSecToSave;
    QSpinBox* SpinSecToSave;
    QLabel* LabelMode;
    QRadioButton* RadioInstant;
    QRadioButton* RadioAverage;
    QRadioButton* RadioMinimum;
    QRadioButton* RadioMaximum;
    QCheckBox* CheckConst;
    QPushButton* ButtonApply;
    QPushButton* ButtonClose;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    ApplyResult Apply(ApplySource source);
    void BuildLayout();
    void SetConstantControlsEnabled(bool on);
    void SetPanelFromTable(int pen);
    // The hand-over before a device change: true when acquisition was running.
    bool PauseForDeviceChange();
    // A box shown while the dialog holds the acquisition paused for its reads waits with the
    // acquisition running as it ran before the dialog paused it (acquisition_during_box.h).
    void WhileAcquisitionRuns(const std::function<void()>& box);
    // The pen's device is a listed newer data logger and no history is being continued.
    bool CatalogApplies(int pen) const;
    LoggerPen PenOf(int pen);
    // Pen 1 chose a classic logger: every pen from its enabled channels, and its title.
    void FillAllPensFromLogger();
    MonitorApplyFields Fields() const;
    void TakeBack(const MonitorApplyFields& fields);

    ConfMonitorHost& host_;
    MonitorWindow* tag_ = nullptr;
    std::array<PenRow, kLivePenCount> rows_{};
    std::array<ConstRow, 2> consts_{};
    std::vector<QWidget*> constLabels_;
    bool readingLogger_ = false;  // a pen read or the filling of all pens is under way
    // The run flag found before the first pause since the dialog was shown; given back when it hides
    // without a successful Apply, so the windows do not stay frozen.
    std::optional<bool> runBeforePause_;
};
