// The live chart window's drawing: the refresh, the alarm and constant lines, the time window and
// the zoom.

#include "main/device/umanager.h"
#include "main/history/history.h"
#include "main/monitor/forms/live_value_panel.h"
#include "main/monitor/forms/monitor_window_host.h"
#include "main/monitor/forms/ugraph.h"
#include "main/monitor/live_chart_math.h"
#include "main/monitor/live_pen_reading.h"
#include "main/views/forms/file_chart_plot.h"
#include "platform/ui/poll_timer.h"
#include "platform/cp1252.h"

#include <QApplication>
#include <QLabel>

#include <cmath>
#include <limits>

// Shared by every live chart window: the time of the first sample that any refresh handled. A
// constant line that changes restarts from it, so the line spans the whole acquisition and not
// just the visible window.
TDateTime g_FirstSampleTime = 0;
// Tells an unset first sample time apart from a time that happens to be 0. Only the first handled
// sample sets it.
bool g_FirstSampleTimeSet = false;

namespace {

// Starts the refresh timer again on every way out of a refresh.
struct RestartAtEnd {
    // The refresh timer, which the refresh stops on entry.
    PollTimer& timer;
    // Runs on the normal end, on each early return and during exception unwinding, so the refresh
    // never leaves the timer stopped.
    ~RestartAtEnd() { timer.start(); }
};

}  // namespace

// The timer is stopped while the refresh runs so that a slow refresh cannot be re-entered by the
// next tick. The RestartAtEnd guard below starts it again.
void TFormGraph::TimerGraficoTimer() {
    timerGrafico_->stop();
    RestartAtEnd restart{*timerGrafico_};
    // The period first, also for a window that waits for Play or for a link: a timer left at its
    // first interval of 0 would tick without pause.
    SetTimerInterval(host_.AcquisitionInterval());
    // A closing window, or an acquisition that is not running, only gets its interval updated and
    // the timer restarted. It draws nothing, and the constants and replot below are skipped.
    if (Closing || !host_.AcquisitionActive())
        return;

    const bool averaging = state_.History && state_.History->Average;
    const std::array<PenReading, kLivePenCount> readings = ReadPens(state_, averaging);
    bool handled = false;
    TDateTime t = 0;
    for (int i = 0; i < kLivePenCount; ++i) {
        // A skipped pen adds no point at all, not even a gap, and does not count as handled.
        if (readings[i].Result == PenReading::Kind::Skipped)
            continue;
        handled = true;
        if (state_.History)
            state_.History->SetRecording(true);
        // When the pen has gone past its limit, ApplyTimeWindow recomputes MaxPoints from the
        // window size and interval and trims every series. The pen is then trimmed again against
        // the new limit.
        if (chart_->PointCount(i) > MaxPoints) {
            ApplyTimeWindow();
            chart_->DropOldest(i, PointsToDrop(chart_->PointCount(i), MaxPoints));
        }
        // The time is read separately for each pen. The date label below shows the time of the
        // last handled pen.
        t = DelphiTime::Now();
        if (!g_FirstSampleTimeSet) {
            g_FirstSampleTime = t;
            g_FirstSampleTimeSet = true;
        }
        // The selected pen's alarm lines are rebuilt for each handled pen, so they follow its time
        // span as it grows.
        ShowAlarmLines(SelectedPen);
        if (readings[i].Result == PenReading::Kind::Value)
            DrawValue(i, t, readings[i].Raw);
        else
            DrawMissing(i, t);
    }
    // The axes, labels and counter move only when some pen was handled. The counter is shown
    // before it is incremented, so the first acquisition is labelled 0.
    if (handled) {
        SlideTimeAxis(DelphiTime::Now());
        if (!Zoomed)
            FitValueAxisToData();
        labelDateTime_->setText(Cp1252::ToQString(Messages[1] + ": " + DelphiTime::DateTimeToStr(t)));
        labelNumber_->setText(Cp1252::ToQString(Messages[2] + ": " + std::to_string(AcquisitionCount)));
        ++AcquisitionCount;
    }
    SetConstConf();
    chart_->Replot();
}

// The raw reading is converted with the pen's decimals. The alarm check only runs for an enabled
// pen whose device name differs from Messages[0].
void TFormGraph::DrawValue(int pen, TDateTime t, float raw) {
    const double x = DisplayedValue(raw, state_.Decimals[pen]);
    PEN_CONF& p = state_.PenConf[pen];
    if (state_.PenDeviceName[pen] != Messages[0] && p.Enabled) {
        // The label's current text and visibility go in, and CheckPenAlarm updates them and
        // returns how many beeps to sound.
        AlarmLabel label{Cp1252::FromQString(Panel(pen)->LabelAlr->text()), Panel(pen)->LabelAlr->isVisibleTo(this)};
        int beeps = 0;
        {
            // The lock covers only the check, so it is already released when the label is updated
            // and the beeps sound.
            DeviceListLock lock;  // the recorder reads the pen table
            beeps = CheckPenAlarm(p, state_.Sound[pen], x, label);
        }
        SetAlarmLabel(pen, label);
        for (int b = 0; b < beeps; ++b)
            QApplication::beep();
    }
    if (!state_.FirstPointDrawn[pen]) {
        chart_->AppendPoint(pen, t, 0.0);  // the line rises from zero at the first value
        state_.FirstPointDrawn[pen] = true;
    }
    chart_->AppendPoint(pen, t, x);
    SetValueText(pen, PenValueText(x, state_.Decimals[pen]));
}

// No first point is marked here, so a later first value still starts its line from zero.
void TFormGraph::DrawMissing(int pen, TDateTime t) {
    // A gap in the line: no reading is drawn where the device gave none.
    chart_->AppendPoint(pen, t, std::numeric_limits<double>::quiet_NaN());
    SetValueText(pen, kMissingValueText);
}

// The span of the time axis is kept as it is, zoomed or not. For example, a span from 100.0 to
// 100.5 with now at 101.0 becomes 100.5 to 101.0.
void TFormGraph::SlideTimeAxis(TDateTime now) {
    ChartAxes axes = chart_->Axes();
    const double span = axes.Bottom.Max - axes.Bottom.Min;
    axes.Bottom = {now - span, now};
    chart_->SetAxes(axes);
}

// The value axis covers every shown series that has data, including the constant and alarm lines.
// For example, a pen from 10 to 20 with a constant at 25 gives FitValueAxis the range 10 to 25.
// With no data, the axis stays as it is.
void TFormGraph::FitValueAxisToData() {
    bool any = false;
    double lowest = 0.0, highest = 0.0;
    for (int s = 0; s < kSeriesCount; ++s) {
        if (!chart_->SeriesShown(s))
            continue;
        const auto span = chart_->SeriesValueSpan(s);
        if (!span)
            continue;
        lowest = any ? std::min(lowest, span->Min) : span->Min;
        highest = any ? std::max(highest, span->Max) : span->Max;
        any = true;
    }
    if (!any)
        return;
    const ValueAxis fitted = FitValueAxis(lowest, highest);
    ChartAxes axes = chart_->Axes();
    axes.Left = {fitted.Min, fitted.Max};
    chart_->SetAxes(axes);
}

// Constant 1 and constant 2 are drawn on series 8 and 9. The enabled flag of each follows whether
// its series is shown, so the recorder sees only the drawn constants. Each tick extends a shown
// line to now and clears its modified flag.
void TFormGraph::SetConstConf() {
    if (!state_.Constants)
        return;
    CConstante& constants = *state_.Constants;
    const TDateTime now = DelphiTime::Now();
    DeviceListLock lock;  // the recorder reads the enabled flags and values
    for (int which = 1; which <= 2; ++which) {
        const int series = kConst1Series + which - 1;
        const CONST_CONF& entry = constants.Entry(which);
        if (!chart_->SeriesShown(series)) {
            which == 1 ? constants.SetEnabled1(false) : constants.SetEnabled2(false);
            continue;
        }
        if (entry.Modified) {
            // A new value or colour starts the line again at the first sample time.
            chart_->ClearSeries(series);
            chart_->AppendPoint(series, g_FirstSampleTime, entry.Value);
        }
        chart_->AppendPoint(series, now, entry.Value);
        which == 1 ? constants.SetModified1(false) : constants.SetModified2(false);
        which == 1 ? constants.SetEnabled1(true) : constants.SetEnabled2(true);
    }
}

// The selected pen's limits become flat two-point lines across the pen's time span. A limit that
// is turned off hides its line. A pen with no points leaves the line shown but empty.
void TFormGraph::ShowAlarmLines(int pen) {
    const PEN_CONF& p = state_.PenConf[pen];
    const auto span = chart_->SeriesTimeSpan(pen);
    const std::pair<int, std::pair<bool, float>> lines[] = {{kAlarmLowSeries, {p.AlarmLow, p.Low}},
                                                            {kAlarmHighSeries, {p.AlarmHigh, p.High}}};
    for (const auto& [series, line] : lines) {
        const auto [on, limit] = line;
        if (!on) {
            chart_->SetSeriesShown(series, false);
            continue;
        }
        chart_->ClearSeries(series);
        if (span) {
            chart_->AppendPoint(series, span->Min, limit);
            chart_->AppendPoint(series, span->Max, limit);
        }
        chart_->SetSeriesShown(series, true);
        chart_->SetSeriesPen(series, host_.AlarmColor(), host_.AlarmWidth(), host_.AlarmDotted());
    }
}

// MaxPoints is recomputed and all twelve series are trimmed to it. The time axis is then reset to
// the full window ending now, which also undoes a zoomed time span.
void TFormGraph::ApplyTimeWindow() {
    MaxPoints = MaxPointsFor(host_.WindowSize(), host_.AcquisitionInterval());
    for (int s = 0; s < kSeriesCount; ++s)
        chart_->DropOldest(s, PointsToDrop(chart_->PointCount(s), MaxPoints));
    const TDateTime now = DelphiTime::Now();
    ChartAxes axes = chart_->Axes();
    axes.Bottom = {now - host_.WindowSize(), now};
    chart_->SetAxes(axes);
}

void TFormGraph::SetTimerInterval(int ms) { timerGrafico_->setInterval(ms); }

// Zoomed stops the refresh from refitting the value axis. The time axis still slides, keeping the
// zoomed width.
void TFormGraph::Chart1Zoom(const ChartAxes& axes) {
    chart_->SetAxes(axes);
    Zoomed = true;
    ScaleAuto = false;
    chart_->Replot();
}

// The full time window comes back, along with the preference's automatic scale, and the value axis
// is fitted to the data again.
void TFormGraph::Chart1UndoZoom() {
    Zoomed = false;
    ScaleAuto = host_.ScaleAuto();
    const TDateTime now = DelphiTime::Now();
    ChartAxes axes = chart_->Axes();
    axes.Bottom = {now - host_.WindowSize(), now};
    chart_->SetAxes(axes);
    FitValueAxisToData();
    chart_->Replot();
}

ChartAxes TFormGraph::RangeAxes() const { return chart_->Axes(); }

void TFormGraph::ApplyRange(const ChartAxes& axes) { Chart1Zoom(axes); }
