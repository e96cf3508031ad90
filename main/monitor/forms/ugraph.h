#pragma once

#include "main/frame/child_window.h"
#include "main/monitor/live_alarm.h"
#include "main/monitor/monitor_window.h"
#include "main/views/forms/urange.h"

#include <QWidget>

#include <array>
#include <memory>
#include <string>

class FileChartPlot;
class LiveValuePanel;
class MonitorWindowHost;
class QLabel;
class QPushButton;
class QTimer;
class PollTimer;

// The live monitoring window: up to eight pens (device channels) as lines on a time chart that
// slides with the acquisition, the latest value and the alarm state of each pen in a panel beside
// the chart, the alarm limit lines of the selected pen and two constant lines. Configured through
// the monitoring configuration dialog (MonitorWindow); the pen and constants dialogs edit it too.
// It owns its constant lines and its recorder, and holds use counts on the devices of its pens.
class TFormGraph : public QWidget, public MonitorChild, public MonitorWindow, public ZoomRangeChart {
    Q_OBJECT
public:
    // Series of the chart: the pens 0..7, then these.
    static constexpr int kConst1Series = 8;
    static constexpr int kConst2Series = 9;
    static constexpr int kAlarmLowSeries = 10;
    static constexpr int kAlarmHighSeries = 11;
    static constexpr int kSeriesCount = 12;

    // mode 0: opened from the menu (shows the configuration dialog); 1: from a monitoring file.
    TFormGraph(MonitorWindowHost& host, std::unique_ptr<CConstante> constants, int mode, const std::string& caption,
               QWidget* parent = nullptr);
    ~TFormGraph() override;

    // MonitorChild
    bool CloseConfirmed() const override { return closeConfirmed_; }
    void SetCloseConfirmed(bool confirmed) override { closeConfirmed_ = confirmed; }
    void SetClosing(bool closing) override { Closing = closing; }
    std::string CloseQuestion() const override { return Messages[4]; }
    void FormActivate() override;
    // The window area made this window the active one: chosen by the user, or active still when the
    // application or the main window is activated again. The configuration dialog takes this
    // window's configuration only when it was editing another window (or none): for the window it
    // edits, what the user set or read there stays until Apply or Fechar.
    void WindowActivated();
    // New chart colours and time span of the preferences.
    void PreferencesChanged() override;

    // MonitorWindow
    MonitorWindowState& State() override { return state_; }
    QString Caption() const override;
    void SetCaption(const QString& caption) override;
    bool PenShown(int pen) const override;
    void SetPenShown(int pen, bool shown) override;
    std::string PenTag(int pen) const override;
    std::string PenUnit(int pen) const override;
    void SetPenLabels(int pen, const std::string& tag, const std::string& unit) override;
    void SetValueText(int pen, const std::string& text) override;
    bool ConstantShown(int which) const override;
    void SetConstantShown(int which, bool shown) override;
    void SetChartTitle(const std::string& title) override;
    void SetRefreshRunning(bool running) override;

    // ZoomRangeChart (the zoom range dialog)
    ChartAxes RangeAxes() const override;
    void ApplyRange(const ChartAxes& axes) override;

    // Handlers and operations, public so the tests drive them as the events do.
    void TimerGraficoTimer();
    void ApplyTimeWindow();
    void SetTimerInterval(int ms);
    void ShowAlarmLines(int pen);
    void SetConstConf();
    void BtnConfConstClick();
    void ShowPenDialog(int pen);
    void btnRecognizeAlarmClick();
    void Chart1DblClick();
    void Chart1Zoom(const ChartAxes& axes);
    void Chart1UndoZoom();
    void PanelChClick(int pen);
    void LayoutPanel(int pen);
    void Language();
    void ReleaseConstants();

    int MaxPoints = 0;
    bool Ready = false;
    int SelectedPen = 0;
    int AcquisitionCount = 0;
    bool OpenedFromMenu = false;
    bool ScaleAuto = false;
    bool Closing = false;
    bool Zoomed = false;
    bool BufferedDisplay = true;
    std::array<std::string, 8> Messages;

    FileChartPlot* Chart1() const { return chart_; }
    LiveValuePanel* Panel(int pen) const { return panels_[static_cast<std::size_t>(pen)]; }
    QLabel* LabelNumberAquisition() const { return labelNumber_; }
    QLabel* LabelDateTimeAquisition() const { return labelDateTime_; }
    QPushButton* btnRecognizeAlarm() const { return btnRecognize_; }
    QPushButton* BtnConfConst() const { return btnConfConst_; }
    PollTimer* TimerGrafico() const { return timerGrafico_; }
    QTimer* TimerBuferredDisplay() const { return timerBuffered_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLayout();
    void ShowConfigDialog(bool locked);
    // The activation: the configuration dialog (when told to fill it) and the main window's pen menu.
    void Activate(bool fillDialog);
    // The pen has a device in the device list that is flagged for polling.
    bool PenPolled(int pen) const;
    // The pen's value in the panel and on the chart at time t, with its alarm check.
    void DrawValue(int pen, TDateTime t, float raw);
    void DrawMissing(int pen, TDateTime t);
    void SetAlarmLabel(int pen, const AlarmLabel& label);
    void FitValueAxisToData();
    void SlideTimeAxis(TDateTime now);
    // Closing confirmed: the recorder, the constants and the use counts go; the last window stops
    // the acquisition.
    void ReleaseMonitoring();
    void StopAcquisitionIfLast();
    void FormDestroy();

    MonitorWindowHost& host_;
    MonitorWindowState state_;
    bool closeConfirmed_ = false;

    FileChartPlot* chart_;
    std::array<LiveValuePanel*, kLivePenCount> panels_{};
    QWidget* panelValues_;
    QWidget* panelStatus_;
    QLabel* labelNumber_;
    QLabel* labelDateTime_;
    QPushButton* btnRecognize_;
    QPushButton* btnConfConst_;
    PollTimer* timerGrafico_;
    QTimer* timerBuffered_;
};
