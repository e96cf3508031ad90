// One refresh of a live chart window with 8 pens and 2 constant lines of 86,400 points each (12 hours
// at 500 ms): every series takes its new point, the oldest points are trimmed and the chart is
// drawn. Beside it, the same refresh done by setting every series' whole data again (what a chart
// wrapper without appending would do). Run offscreen: QT_QPA_PLATFORM is set here.

#include "main/device/umanager.h"
#include "main/monitor/forms/monitor_window_host.h"
#include "main/monitor/forms/uconfconst.h"
#include "main/monitor/forms/ugraph.h"
#include "main/monitor/forms/upenconf.h"
#include "main/views/forms/file_chart_plot.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

// Each series holds 86,400 points, so the ten series start with 864,000 points in all.
constexpr int Points = 86400;
constexpr int PeriodMs = 500;
constexpr TDateTime TwelveHours = 0.5;  // 86,400 points at 500 ms
// One 500 ms period in TDateTime days: 500 / 86,400,000 = 1/172,800 of a day, and 86,400 of them
// make the 0.5 day of TwelveHours.
constexpr TDateTime Step = PeriodMs / 86400000.0;

// The main window's part, without a main window.
class BenchHost : public MonitorWindowHost {
public:
    // Fixed answers to what the window asks its host: the auto scale and a 12-hour window size set
    // how far the chart looks back, and the dialogs are owned here so the window can reach them.
    std::uint32_t GraphColor() const override { return 0xFFFFFF; }
    std::uint32_t GridColor() const override { return 0xC0C0C0; }
    bool ScaleAuto() const override { return true; }
    TDateTime WindowSize() const override { return TwelveHours; }
    std::uint32_t AlarmColor() const override { return 0xFF; }
    int AlarmWidth() const override { return 1; }
    bool AlarmDotted() const override { return false; }
    int AcquisitionInterval() const override { return PeriodMs; }
    bool AcquisitionActive() const override { return true; }
    void SetAcquisitionActive(bool) override {}
    bool WaitPassDone(std::chrono::milliseconds) override { return true; }
    void DisablePlayStop() override {}
    // Handed out by reference, so the window can change the count, which starts at one open
    // window.
    int& MonitorWindowCount() override { return count_; }
    std::string NoneText() const override { return "Nenhum"; }
    void SetPenItem(int, const std::string&, bool) override {}
    void EnablePenMenu() override {}
    void EnableMonitorMenu(bool) override {}
    void HidePenMenu() override {}
    bool HasOtherMonitorWindow(const QWidget*) const override { return false; }
    bool HasOtherFileWindow(const QWidget*) const override { return false; }
    MonitorConfigDialog* ConfMonitor() override { return nullptr; }
    TFormPenConf& PenDialog() override { return pen_; }
    TFormConfConst& ConstDialog() override { return const_; }

private:
    int count_ = 1;
    TFormPenConf pen_;
    TFormConfConst const_;
};

// Values run from 10 to 90, the same range as the two constant lines. Each series is offset by its
// number so the pens differ.
double Wave(int series, long k) { return 50 + 40 * std::sin(k / 500.0 + series); }

// A window whose pens read the 8 channels of one device, every series already full.
struct FullWindow {
    // The device must be built before the window, because the pens point at it, and host is
    // declared first so it outlives the window that refers to it.
    FullWindow() : device([] {
                       DEV_ID id;
                       id.Label = "Bench";
                       return id;
                   }()) {
        CreateDeviceLists();
        device.Polled = device.Answered = true;
        device.ChannelCount = 8;
        // One value per channel; each refresh overwrites element 0 with the channel's next
        // reading.
        device.Values.assign(8, {1.0f});
        for (int k = 0; k < 8; ++k)
            device.ParamNames[static_cast<std::size_t>(k)] = "Ch" + std::to_string(k);
        {
            // Registered under the list's lock, as the refresh reads the list.
            DeviceListLock lock;
            g_DeviceList.push_back(&device);
        }
        window = std::make_unique<TFormGraph>(host, std::make_unique<CConstante>(), 1, "Bench");
        window->resize(1320, 700);
        window->show();
        MonitorWindowState& s = window->State();
        for (int i = 0; i < 8; ++i) {
            s.PenDevice[i] = &device;
            s.PenDeviceName[i] = "Bench";
            s.PenChannel[i] = "Ch" + std::to_string(i);
            s.PenConf[i].Enabled = true;
            s.FirstPointDrawn[i] = true;
            window->SetPenShown(i, true);
        }
        s.Constants->SetValue1(90);
        s.Constants->SetValue2(10);
        window->SetConstantShown(1, true);
        window->SetConstantShown(2, true);
        window->ApplyTimeWindow();
        // Starting 86,400 steps before now puts the last prefilled point just before the first
        // refresh, so the window already spans a full 12 hours.
        start = DelphiTime::Now() - Points * Step;
        for (int series = 0; series < 10; ++series)
            for (int k = 0; k < Points; ++k)
                window->Chart1()->AppendPoint(series, start + k * Step, series < 8 ? Wave(series, k) : 90 - 80 * (series - 8));
        g_FirstSampleTime = start;
        g_FirstSampleTimeSet = true;
        // The flags set by the SetValue calls above are cleared, so the constants stand as
        // unchanged.
        window->State().Constants->SetModified1(false);
        window->State().Constants->SetModified2(false);
    }
    // Closing is confirmed and marked before the window is destroyed. The list is then emptied so
    // it keeps no pointer to the device member, which is destroyed after this body.
    ~FullWindow() {
        window->SetCloseConfirmed(true);
        window->SetClosing(true);
        window.reset();
        DeviceListLock lock;
        g_DeviceList.clear();
    }

    BenchHost host;
    CDevice device;
    std::unique_ptr<TFormGraph> window;
    TDateTime start = 0;
};

void BM_LiveRefresh(benchmark::State& state) {
    FullWindow full;
    // The wave continues from index 86,400, right after the prefilled points.
    long k = Points;
    for (auto _ : state) {
        {
            DeviceListLock lock;
            for (int c = 0; c < 8; ++c)
                full.device.Values[static_cast<std::size_t>(c)][0] = static_cast<float>(Wave(c, k));
        }
        // One whole refresh: each series takes the device's new value, the oldest points are
        // trimmed and the chart is drawn.
        full.window->TimerGraficoTimer();
        ++k;
    }
    // A refresh trims before it adds: a series holds the window's points and the newest one.
    if (full.window->Chart1()->PointCount(0) > full.window->MaxPoints + 1)
        state.SkipWithError("the series were not trimmed");
    state.counters["points"] = full.window->Chart1()->PointCount(0);
}
BENCHMARK(BM_LiveRefresh)->Unit(benchmark::kMillisecond);

// The baseline: each refresh hands every series its whole data again.
void BM_RefreshBySettingWholeSeries(benchmark::State& state) {
    FullWindow full;
    FileChartPlot* chart = full.window->Chart1();
    // A copy of the chart's data kept by the benchmark: times are recomputed from start, and
    // values are read back from the chart.
    std::vector<std::vector<double>> xs(10);
    std::vector<std::vector<float>> ys(10);
    for (int series = 0; series < 10; ++series)
        for (int k = 0; k < Points; ++k) {
            xs[static_cast<std::size_t>(series)].push_back(full.start + k * Step);
            ys[static_cast<std::size_t>(series)].push_back(chart->PointAt(series, k).second);
        }
    long k = Points;
    for (auto _ : state) {
        for (int series = 0; series < 10; ++series) {
            std::vector<double>& x = xs[static_cast<std::size_t>(series)];
            std::vector<float>& y = ys[static_cast<std::size_t>(series)];
            // Erasing the front shifts every remaining element, so each series stays at 86,400
            // points per refresh.
            x.erase(x.begin());
            y.erase(y.begin());
            x.push_back(full.start + k * Step);
            y.push_back(series < 8 ? Wave(series, k) : 90 - 80 * (series - 8));
            SeriesPoints p;
            // Both vectors are copied whole into p for every series on every refresh; this is the
            // cost the baseline measures.
            p.Times = x;
            p.Y = y;
            chart->SetSeriesPoints(series, p);
        }
        // Drawn once after all ten series are set, as the live refresh draws once.
        chart->Replot();
        ++k;
    }
}
BENCHMARK(BM_RefreshBySettingWholeSeries)->Unit(benchmark::kMillisecond);

}  // namespace

#include "bench/offscreen_main.h"
