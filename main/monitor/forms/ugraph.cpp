/*
 * The live monitoring window: a chart of kLivePenCount pens plus two constant lines and two alarm
 * lines, a column of value panels and a status row. The constructor builds the widgets, colours
 * the pens, takes the constants and the time window, empties every pen, ties the shared
 * configuration dialog to this window and activates it. Activation pushes the window's
 * configuration into that dialog and fills the host's pen menu. The pen and constants dialogs are
 * modal, and their results go into state_ under DeviceListLock because the recorder reads the pen
 * table. Closing asks once, then releases the history, constants and pen use counts, and stops
 * acquisition when no monitoring window is left.
 */
#include "main/monitor/forms/ugraph.h"

#include "main/device/umanager.h"
#include "main/frame/language.h"
#include "main/frame/program_files.h"
#include "main/history/recordings.h"
#include "main/monitor/forms/colour_shape.h"
#include "main/monitor/forms/live_value_panel.h"
#include "main/monitor/forms/monitor_window_host.h"
#include "main/monitor/forms/uconfconst.h"
#include "main/monitor/forms/upenconf.h"
#include "main/monitor/live_chart_math.h"
#include "main/monitor/live_pen_reading.h"
#include "main/monitor/monitor_activation.h"
#include "main/monitor/monitor_config_dialog.h"
#include "main/views/forms/chart_window_layout.h"
#include "main/views/forms/file_chart_plot.h"
#include "platform/cp1252.h"
#include "platform/ui.h"
#include "platform/ui/handler_guard.h"
#include "platform/ui/poll_timer.h"
#include "platform/ui/win_colour.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <qcustomplot.h>

namespace {

// Q turns the cp1252 strings kept in Messages and the pen labels into QString; U turns UTF-8
// literals into cp1252 so they can be stored beside translated lines.
QString Q(const std::string& cp1252) { return Cp1252::ToQString(cp1252); }
std::string U(const char* utf8) { return Cp1252::FromUtf8(utf8); }

// The translated line of that index, as TranslatedLineOrEmpty gives it; Language reads the
// window's texts through it.
std::string Line(int index) { return TranslatedLineOrEmpty(index); }

// Designed colours (Windows colour values): the pens, the constant lines, the alarm lines.
constexpr std::array<std::uint32_t, kLivePenCount> kPenColours = {33023,    0xFF0000, 0x008000, 16512,
                                                                  0x800080, 0x808080, 0x800000, 0x008080};
constexpr std::uint32_t kConstColour = 12615808;
constexpr std::uint32_t kAlarmColour = 0x0000FF;
constexpr int kPanelColumnWidth = 120;
// StopAcquisitionIfLast waits this step at most twice, so closing the last window waits about a
// second at most.
constexpr auto kPassWaitStep = std::chrono::milliseconds(500);

// Shown by ShowConfigDialog when the host has no configuration dialog to give.
const char* const kDialogMissing =
    "O diálogo de configuração da monitoração ainda não está disponível nesta versão.";

}  // namespace

// The order matters: BuildLayout fills panels_ before the pen loop styles them, Messages gets
// defaults before Language may overwrite them, and Ready is set only at the end, so LayoutPanel,
// Activate and resizeEvent do nothing while the window is still being built.
TFormGraph::TFormGraph(MonitorWindowHost& host, std::unique_ptr<CConstante> constants, int mode,
                       const std::string& caption, QWidget* parent)
    : QWidget(parent), host_(host), chart_(new FileChartPlot(kSeriesCount, this)), panelValues_(new QWidget(this)),
      panelStatus_(new QWidget(this)), labelNumber_(new QLabel(this)), labelDateTime_(new QLabel(this)),
      btnRecognize_(new QPushButton(QString::fromUtf8("&Reconhecer Alarmes"), this)),
      btnConfConst_(new QPushButton("&Constantes", this)), timerGrafico_(new PollTimer(this)),
      timerBuffered_(new QTimer(this)) {
    // 1. The form and its texts.
    static int created = 0;
    // The first window is named FormGraph and later ones FormGraph_1, FormGraph_2 and so on; the
    // counter is static and never goes down, so a name is not reused after its window closes.
    setObjectName(created == 0 ? QString("FormGraph") : QString("FormGraph_%1").arg(created));
    ++created;
    // The widget is deleted once a close is accepted; closeEvent releases the monitoring before
    // that.
    setAttribute(Qt::WA_DeleteOnClose);
    SetCaption(Q(caption));
    // Index 0 is the none text for empty pens, 3 the prefix of the configuration dialog's caption,
    // and 4 the question asked before closing; Language replaces 0 to 4 with translated lines,
    // while 5 to 7 stay empty.
    Messages = {host_.NoneText(), "Data", U("Aquisição"), U("Configuração de Penas"),
                U("Você tem certeza que deseja interromper a monitoração? O registro histórico será interrompido!"),
                "", "", ""};
    BuildLayout();

    // 2. The pen table: each pen in its series' colour, no alarm.
    for (int i = 0; i < kLivePenCount; ++i) {
        // The stored pen colour matches its series colour, so the pen dialog opens showing the
        // colour that is drawn.
        state_.PenConf[i].Color = kPenColours[i];
        panels_[i]->LabelAlr->hide();
        panels_[i]->LabelValue->setStyleSheet(QString("color: %1;").arg(ToQColor(kPenColours[i]).name()));
    }

    // 3. Mode and constants.
    OpenedFromMenu = mode == 0;
    // A null argument gets default constants, so state_.Constants is never null until
    // ReleaseConstants resets it on close.
    state_.Constants = constants ? std::move(constants) : std::make_unique<CConstante>();
    // The constants take their colours from the chart series, which BuildLayout has already set to
    // kConstColour.
    state_.Constants->SetColor1(chart_->SeriesColour(kConst1Series));
    state_.Constants->SetColor2(chart_->SeriesColour(kConst2Series));

    // 4. Chart: colours, time window, value axis.
    ScaleAuto = host_.ScaleAuto();
    chart_->SetColours(host_.GraphColor(), host_.GridColor());
    const TDateTime now = DelphiTime::Now();
    // The time axis spans the host's window size ending now; the value axis starts at -10 to 100.
    MaxPoints = WindowSeconds(host_.WindowSize());
    chart_->SetAxes({{now - host_.WindowSize(), now}, {-10.0, 100.0}});
    chart_->SetTitle(QString());
    AcquisitionCount = 0;

    // 5, 6. Texts and empty pens.
    if (g_LanguageLoaded)
        Language();
    for (int i = 0; i < kLivePenCount; ++i) {
        // Each pen starts with the none text as device and channel, the no-value text, empty
        // labels and no decimal places.
        state_.PenDeviceName[i] = Messages[0];
        state_.PenChannel[i] = Messages[0];
        SetValueText(i, kNoValueText);
        SetPenLabels(i, "", "");
        state_.Decimals[i] = 0;
    }

    // 7, 8. The configuration dialog edits this window; opened from the menu it shows.
    if (MonitorConfigDialog* dialog = host_.ConfMonitor()) {
        // The dialog's caption reads, for example, "Configuração de Penas - " followed by this
        // window's caption.
        dialog->SetTag(this);
        dialog->SetCaption(Q(Messages[3]) + " - " + Caption());
    }
    // Opened from the menu (mode 0), the dialog shows with the pens unlocked.
    if (OpenedFromMenu)
        ShowConfigDialog(false);

    // 9. Ready: lay out and activate.
    Ready = true;
    // Panels arrange themselves only from here on; before this their layout would run on a
    // half-built window.
    for (LiveValuePanel* panel : panels_) {
        panel->SetArranging(true);
        panel->Arrange();
    }
    // FormActivate always refills the dialog, even though SetTag already points it at this window.
    FormActivate();
}

TFormGraph::~TFormGraph() = default;

void TFormGraph::BuildLayout() {
    chart_->setObjectName("Chart1");
    chart_->SetFoot(QString());
    for (int i = 0; i < kLivePenCount; ++i) {
        chart_->SetSeriesTitle(i, QString("Pena %1").arg(i + 1));
        chart_->SetSeriesPen(i, kPenColours[i], 1, false);
        chart_->SetSeriesShown(i, false);  // until a configuration gives the pen a device
    }
    chart_->SetSeriesTitle(kConst1Series, "Const. 1");
    chart_->SetSeriesTitle(kConst2Series, "Const. 2");
    chart_->SetSeriesTitle(kAlarmLowSeries, "Alarme Low");
    chart_->SetSeriesTitle(kAlarmHighSeries, "Alarme Hi");
    for (int s : {kConst1Series, kConst2Series}) {
        chart_->SetSeriesPen(s, kConstColour, 1, true);
        chart_->SetSeriesShown(s, false);  // until the configuration or the constants dialog shows it
    }
    for (int s : {kAlarmLowSeries, kAlarmHighSeries}) {
        chart_->SetSeriesPen(s, kAlarmColour, 2, false);
        chart_->SetSeriesShown(s, false);
    }
    chart_->Plot()->xAxis->ticker().dynamicCast<QCPAxisTickerDateTime>()->setDateTimeFormat("hh:mm:ss");
    // The filter catches double-clicks on the plot itself; see eventFilter.
    chart_->Plot()->installEventFilter(this);
    // Every chart, panel, button and timer handler below runs through guarded.
    connect(chart_, &FileChartPlot::ZoomDragged, this, [this](double from, double to, double low, double high) {
        guarded([&] { Chart1Zoom({{from, to}, {low, high}}); });
    });
    connect(chart_, &FileChartPlot::UndoZoomDragged, this, [this] { guarded([this] { Chart1UndoZoom(); }); });

    panelValues_->setObjectName("PanelValues");
    panelValues_->setFixedWidth(kPanelColumnWidth);
    auto* column = new QVBoxLayout(panelValues_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (int i = 0; i < kLivePenCount; ++i) {
        auto* panel = new LiveValuePanel(i + 1, panelValues_);
        panels_[i] = panel;
        column->addWidget(panel, 1);
        // A click selects the pen and draws its alarm lines; a double-click opens its pen dialog.
        connect(panel, &LiveValuePanel::Clicked, this, [this, i] { guarded([this, i] { PanelChClick(i); }); });
        connect(panel, &LiveValuePanel::DoubleClicked, this, [this, i] { guarded([this, i] { ShowPenDialog(i); }); });
    }
    auto* panelA = new QWidget(panelValues_);
    panelA->setObjectName("A");
    auto* aLayout = new QVBoxLayout(panelA);
    btnConfConst_->setObjectName("BtnConfConst");
    aLayout->addWidget(btnConfConst_);
    column->addWidget(panelA, 1);
    connect(btnConfConst_, &QPushButton::clicked, this, [this] { guarded([this] { BtnConfConstClick(); }); });

    panelStatus_->setObjectName("PanelStatus");
    labelNumber_->setObjectName("LabelNumberAquisition");
    labelNumber_->setText(QString::fromUtf8("Aquisição:"));
    labelDateTime_->setObjectName("LabelDateTimeAquisition");
    btnRecognize_->setObjectName("btnRecognizeAlarm");
    btnRecognize_->hide();
    btnRecognize_->setEnabled(false);
    connect(btnRecognize_, &QPushButton::clicked, this, [this] { guarded([this] { btnRecognizeAlarmClick(); }); });
    auto* statusRow = new QHBoxLayout(panelStatus_);
    statusRow->setContentsMargins(4, 2, 3, 2);
    statusRow->addWidget(labelNumber_);
    statusRow->addSpacing(24);
    statusRow->addWidget(labelDateTime_, 1);
    statusRow->addWidget(btnRecognize_);

    ArrangeChartWindow(*this, chart_, panelValues_, panelStatus_);

    timerGrafico_->setObjectName("TimerGrafico");
    connect(timerGrafico_, &PollTimer::timeout, this, [this] { guarded([this] { TimerGraficoTimer(); }); });
    timerBuffered_->setObjectName("TimerBuferredDisplay");
    timerBuffered_->setInterval(2000);
    // Each resize restarts this timer, and BufferedDisplay turns true again only 2 seconds after
    // the last resize; the timer stops itself so it fires once.
    connect(timerBuffered_, &QTimer::timeout, this, [this] {
        timerBuffered_->stop();
        BufferedDisplay = true;
    });
    resize(640, 420);
}

void TFormGraph::Language() {
    labelNumber_->setText(Q(Line(125) + ":"));
    labelDateTime_->setText(Q(Line(126)));
    btnConfConst_->setText(Q(Line(287)));
    btnRecognize_->setText(Q(Line(281)));
    Messages[0] = Line(90);
    Messages[1] = Line(127);
    Messages[2] = Line(125);
    Messages[3] = Line(128);
    Messages[4] = Line(298);
}

// ---- the monitoring configuration ------------------------------------------------------------

void TFormGraph::ShowConfigDialog(bool locked) {
    MonitorConfigDialog* dialog = host_.ConfMonitor();
    if (!dialog) {
        Ui::Get().Information(QString(), QString::fromUtf8(kDialogMissing));
        return;
    }
    // Append-history mode is cleared on every show; the lock is only ever set here, so an unlocked
    // show keeps any lock already set on the dialog.
    dialog->SetAppendHistory(false);
    if (locked)
        dialog->SetPensLocked(true);
    dialog->ShowDialog();
}

void TFormGraph::FormActivate() { Activate(true); }

// The dialog is refilled only when it is not already editing this window, so the fields it shows
// for this window are not overwritten on reactivation.
void TFormGraph::WindowActivated() {
    const MonitorConfigDialog* dialog = host_.ConfMonitor();
    Activate(!dialog || dialog->Tag() != this);
}

void TFormGraph::Activate(bool fillDialog) {
    // Activation does nothing before the constructor ends and while the window is closing.
    if (!Ready || Closing)
        return;
    MonitorConfigDialog* dialog = host_.ConfMonitor();
    if (dialog && fillDialog)
        PushWindowIntoDialog(*this, *dialog, Q(Messages[3]) + " - " + Caption(), Messages[0]);
    // The host's pen menu has 16 items: the first kLivePenCount get this window's tags and polled
    // state, and the rest are emptied and disabled.
    for (int k = 0; k < 16; ++k)
        host_.SetPenItem(k, k < kLivePenCount ? PenTag(k) : std::string(), k < kLivePenCount && PenPolled(k));
    host_.EnableMonitorMenu(true);
    host_.EnablePenMenu();
}

bool TFormGraph::PenPolled(int pen) const {
    // The pen's device pointer is checked to be still listed, under the device lock, before Polled
    // is read from it.
    DeviceListLock lock;
    const CDevice* device = state_.PenDevice[pen];
    return IsListedDevice(device) && device->Polled;
}

void TFormGraph::Chart1DblClick() {
    FormActivate();
    // A double-click on the chart opens the dialog with the pens locked, unlike Alt+Enter and the
    // menu.
    ShowConfigDialog(true);
}

void TFormGraph::PreferencesChanged() {
    chart_->SetColours(host_.GraphColor(), host_.GridColor());
    ApplyTimeWindow();
}

// ---- MonitorWindow ---------------------------------------------------------------------------

QString TFormGraph::Caption() const { return windowTitle(); }
void TFormGraph::SetCaption(const QString& caption) { setWindowTitle(caption); }
bool TFormGraph::PenShown(int pen) const { return chart_->SeriesShown(pen); }
void TFormGraph::SetPenShown(int pen, bool shown) { chart_->SetSeriesShown(pen, shown); }
std::string TFormGraph::PenTag(int pen) const { return Cp1252::FromQString(Panel(pen)->LabelTag->text()); }
std::string TFormGraph::PenUnit(int pen) const { return Cp1252::FromQString(Panel(pen)->LabelEngUnit->text()); }

void TFormGraph::SetPenLabels(int pen, const std::string& tag, const std::string& unit) {
    Panel(pen)->LabelTag->setText(Q(tag));
    Panel(pen)->LabelEngUnit->setText(Q(unit));
}

void TFormGraph::SetValueText(int pen, const std::string& text) { Panel(pen)->LabelValue->setText(Q(text)); }
bool TFormGraph::ConstantShown(int which) const { return chart_->SeriesShown(kConst1Series + which - 1); }
void TFormGraph::SetConstantShown(int which, bool shown) { chart_->SetSeriesShown(kConst1Series + which - 1, shown); }
void TFormGraph::SetChartTitle(const std::string& title) { chart_->SetTitle(Q(title)); }

void TFormGraph::SetRefreshRunning(bool running) {
    if (running)
        timerGrafico_->start();
    else
        timerGrafico_->stop();
}

// ---- the pen and constants dialogs -----------------------------------------------------------

void TFormGraph::ShowPenDialog(int pen) {
    // The dialog's Tag points at this window only while it runs modally; Stored holds a value only
    // when the user kept the edits.
    TFormPenConf& dialog = host_.PenDialog();
    const PEN_CONF& p = state_.PenConf[pen];
    SelectedPen = pen;
    dialog.Tag = this;
    dialog.Load({p.Enabled, p.AlarmLow, p.AlarmHigh, p.Acknowledge, p.Low, p.High, p.Color, chart_->SeriesDotted(pen),
                 chart_->SeriesWidth(pen), state_.Sound[pen]},
                chart_->SeriesShown(pen));
    dialog.exec();
    dialog.Tag = nullptr;
    if (const auto& v = dialog.Stored()) {
        {
            DeviceListLock lock;  // the recorder reads the pen table
            PEN_CONF& stored = state_.PenConf[pen];
            state_.Sound[pen] = v->Sound;
            stored.Enabled = v->Enabled;
            stored.AlarmLow = v->AlarmLow;
            stored.AlarmHigh = v->AlarmHigh;
            stored.Acknowledge = v->Acknowledge;
            stored.Low = v->Low;
            stored.High = v->High;
            stored.Color = v->Color;
        }
        // The pen's Enabled flag decides whether its series is drawn.
        chart_->SetSeriesShown(pen, v->Enabled);
        chart_->SetSeriesPen(pen, v->Color, v->Width, v->Dotted);
        Panel(pen)->LabelValue->setStyleSheet(QString("color: %1;").arg(ToQColor(v->Color).name()));
        ShowAlarmLines(pen);
    }
    // The recognise button shows, and is enabled, when any pen asks for acknowledgement.
    bool acknowledging = false;
    for (const PEN_CONF& p2 : state_.PenConf)
        acknowledging = acknowledging || p2.Acknowledge;
    btnRecognize_->setVisible(acknowledging);
    btnRecognize_->setEnabled(acknowledging);
    // With neither alarm set, a leftover alarm label is hidden.
    if (!state_.PenConf[pen].AlarmLow && !state_.PenConf[pen].AlarmHigh)
        Panel(pen)->LabelAlr->hide();
    chart_->Replot();
}

void TFormGraph::BtnConfConstClick() {
    TFormConfConst& dialog = host_.ConstDialog();
    CConstante& constants = *state_.Constants;
    for (int which = 1; which <= 2; ++which) {
        const TFormConfConst::Constant& c = dialog.Const(which);
        const int series = kConst1Series + which - 1;
        const CONST_CONF& entry = constants.Entry(which);
        c.Shape->SetColour(entry.Color);
        {
            // The check is set with its signals blocked, and CheckConstClick is then called by
            // hand so the dialog's controls follow it exactly once; the value is filled only for a
            // checked constant.
            const QSignalBlocker fill(c.Check);
            c.Check->setChecked(entry.Enabled);
        }
        dialog.CheckConstClick(which);
        if (c.Check->isChecked())
            c.EditValue->setText(QString::number(entry.Value));
        c.Dotted->setChecked(chart_->SeriesDotted(series));
        c.EditWidth->setValue(chart_->SeriesWidth(series));
        dialog.EditWidthChange(which);
    }
    // Nothing is stored unless the dialog is accepted.
    if (dialog.exec() != QDialog::Accepted)
        return;
    for (int which = 1; which <= 2; ++which) {
        const TFormConfConst::Constant& c = dialog.Const(which);
        const int series = kConst1Series + which - 1;
        // An unchecked constant is hidden and disabled; its colour, width and value are left as
        // they were.
        if (!c.Check->isChecked()) {
            SetConstantShown(which, false);
            DeviceListLock lock;
            which == 1 ? constants.SetEnabled1(false) : constants.SetEnabled2(false);
            continue;
        }
        SetConstantShown(which, true);
        const std::uint32_t colour = c.Shape->Colour();
        {
            DeviceListLock lock;
            which == 1 ? constants.SetEnabled1(true) : constants.SetEnabled2(true);
            which == 1 ? constants.SetColor1(colour) : constants.SetColor2(colour);
        }
        chart_->SetSeriesPen(series, colour, c.EditWidth->value(), c.Dotted->isChecked());
        // The value is stored as a whole number read from the edit by WholeNumber.
        const int value = WholeNumber(Cp1252::FromQString(c.EditValue->text()));
        DeviceListLock lock;
        which == 1 ? constants.SetValue1(value) : constants.SetValue2(value);
    }
    chart_->Replot();
}

void TFormGraph::btnRecognizeAlarmClick() {
    // The whole loop holds the device lock, so the recorder sees each acknowledged pen's alarm
    // state only once the loop has finished.
    DeviceListLock lock;
    for (int i = 0; i < kLivePenCount; ++i) {
        if (!state_.PenConf[i].Acknowledge)
            continue;
        AlarmLabel label;
        AcknowledgePenAlarm(state_.PenConf[i], label);
        SetAlarmLabel(i, label);
    }
}

void TFormGraph::SetAlarmLabel(int pen, const AlarmLabel& label) {
    QLabel* alarm = Panel(pen)->LabelAlr;
    alarm->setText(Q(label.Text));
    alarm->setVisible(label.Visible);
}

// ---- keys, mouse, layout ---------------------------------------------------------------------

void TFormGraph::PanelChClick(int pen) {
    SelectedPen = pen;
    ShowAlarmLines(pen);
    chart_->Replot();
}

void TFormGraph::LayoutPanel(int pen) {
    if (Ready)
        Panel(pen)->Arrange();
}

void TFormGraph::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Shift+F1 to Shift+F8 open the dialog of pens 0 to 7; Shift+F3, for example, gives pen 2. The
    // key is consumed even when that pen is not polled.
    if (event->modifiers() == Qt::ShiftModifier && key >= Qt::Key_F1 && key <= Qt::Key_F8) {
        const int pen = key - Qt::Key_F1;
        if (PenPolled(pen))
            guarded([this, pen] { ShowPenDialog(pen); });
        return;
    }
    // Alt+Enter opens the configuration dialog unlocked.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && event->modifiers().testFlag(Qt::AltModifier)) {
        guarded([this] {
            FormActivate();
            ShowConfigDialog(false);
        });
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFormGraph::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!Ready)
        return;
    // Buffered display is off while the window is being resized; the timer turns it back on.
    BufferedDisplay = false;
    timerBuffered_->start();
}

bool TFormGraph::eventFilter(QObject* watched, QEvent* event) {
    // A double-click on the plot is consumed here so the chart does not handle it as well.
    if (watched == chart_->Plot() && event->type() == QEvent::MouseButtonDblClick) {
        guarded([this] { Chart1DblClick(); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- closing ---------------------------------------------------------------------------------

void TFormGraph::closeEvent(QCloseEvent* event) {
    // Ready is false while the question is open, so Activate and LayoutPanel do nothing; a No
    // restores it and keeps the window open.
    Ready = false;
    if (!closeConfirmed_) {
        const bool yes = Ui::Get().Ask(Ui::Icon::Question, QStringLiteral("Plotmira"), Q(Messages[4]),
                                       Ui::Buttons::YesNo) == Ui::Answer::Yes;
        if (!yes) {
            Ready = true;
            event->ignore();
            return;
        }
        // Once confirmed, a later close event on the same window does not ask again.
        closeConfirmed_ = true;
    }
    // Release runs before FormDestroy so the monitoring is given up before the menus are updated.
    guarded([this] { ReleaseMonitoring(); });
    FormDestroy();
    event->accept();
}

void TFormGraph::ReleaseMonitoring() {
    timerGrafico_->stop();
    // The history is released first, waiting for a pass under way, and the pointer is cleared so
    // it is not released twice.
    if (state_.History) {
        ReleaseHistory(state_.History);  // waits for a history pass under way
        state_.History = nullptr;
    }
    ReleaseConstants();
    // A failure to give back the pens' use counts is reported, but closing goes on.
    if (!ReleasePenUseCounts(state_, host_.NoneText()))
        Ui::Get().Information(QString(), "Error in FormGraph:FormClose");
    // The host's window count is lowered, never below zero; StopAcquisitionIfLast relies on it
    // reaching zero.
    int& count = host_.MonitorWindowCount();
    if (count > 0)
        --count;
    // The dialog stops editing this window only if it was doing so, but it is hidden in either
    // case.
    if (MonitorConfigDialog* dialog = host_.ConfMonitor()) {
        if (dialog->Tag() == this)
            dialog->SetTag(nullptr);
        dialog->HideDialog();
    }
    StopAcquisitionIfLast();
}

void TFormGraph::ReleaseConstants() {
    DeviceListLock lock;  // the recorder of another pass may not read them any more
    state_.Constants.reset();
}

void TFormGraph::StopAcquisitionIfLast() {
    // Only the last monitoring window stops acquisition. If the pass is not done after 500 ms, the
    // run flag is cleared again and the wait repeats once, so the wait is about a second at most.
    if (host_.MonitorWindowCount() != 0)
        return;
    host_.DisablePlayStop();
    if (host_.AcquisitionActive())
        host_.SetAcquisitionActive(false);
    // At most about a second for the polling pass, the run flag cleared once more half-way.
    if (host_.WaitPassDone(kPassWaitStep))
        return;
    host_.SetAcquisitionActive(false);
    host_.WaitPassDone(kPassWaitStep);
}

void TFormGraph::FormDestroy() {
    timerGrafico_->stop();
    // The monitor menu is disabled when no other monitoring window remains, and the pen menu is
    // hidden only when no file window needs it either.
    if (!host_.HasOtherMonitorWindow(this)) {
        host_.EnableMonitorMenu(false);
        if (!host_.HasOtherFileWindow(this))
            host_.HidePenMenu();
    }
}
