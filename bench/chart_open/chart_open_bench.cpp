// Opening a current-generation recording of 20 channels x 200,000 and x 2,000,000 samples (the
// benchmark's argument) in its chart window until the chart is drawn (offscreen, into a pixmap),
// one more drawing of the open chart (also of a recording a hundred times shorter, which should
// take about as long), and beside them the plain read of the file into a recording. The recording
// a hundred times shorter is opened and read too: its open is nearly all the window's own work,
// which does not grow with the recording. Counters: the peak resident memory during the benchmark
// and the file's size. The open until drawn is measured also with the program's progress dialog
// drawn as the open goes on (beside the open that shows no progress). Run offscreen: QT_QPA_PLATFORM
// is set here.

#include "main/views/forms/file_chart_plot.h"
#include "main/views/forms/file_chart_window.h"
#include "main/views/forms/standalone_file_host.h"
#include "main/views/forms/file_windows.h"
#include "main/history/recordings.h"
#include "main/shell/forms/file_load_progress.h"
#include "main/shell/forms/uprogress.h"
#include "tools/hstmake/synthetic_recording.h"
#include "bench/peak_memory.h"

#include <QApplication>
#include <QPixmap>

#include <atomic>

#include <benchmark/benchmark.h>
#include <qcustomplot.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int Channels = 20;
constexpr int Samples = 200000;
constexpr int LongSamples = 2000000;
constexpr int ChartWidth = 1200;
constexpr int ChartHeight = 700;

// The recording's file of 20 channels, written once per length for the run (with runs of missing
// samples). A child process makes and writes the recording, so its memory stays out of the peaks
// measured here.
const std::string& SampleFile(int samples = Samples) {
    static std::map<int, std::string> files;
    std::string& path = files[samples];
    if (path.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "chartbench.XXXXXX").string();
        path = std::string(::mkdtemp(pattern.data())) + "/bench.hst";
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(synthetic::Write(synthetic::Recording(Channels, samples, true), path, GenerationCurrent) ? 0 : 1);
        int status = 0;
        ::waitpid(child, &status, 0);
    }
    return path;
}

void ReportMemory(benchmark::State& state, const std::string& path) {
    state.counters["peak_rss_bytes"] = bench::PeakResidentBytes();
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(path));
}

void BM_ReadFile(benchmark::State& state) {
    const std::string& path = SampleFile(static_cast<int>(state.range(0)));
    bench::ResetPeakResident();
    for (auto _ : state) {
        CDevice* recording = OpenHistoryFile(path, GenerationCurrent);
        benchmark::DoNotOptimize(recording->Values.data());
        FreeFileDevice(recording);
    }
    ReportMemory(state, path);
}
BENCHMARK(BM_ReadFile)->Arg(Samples / 100)->Arg(Samples)->Arg(LongSamples)->Unit(benchmark::kMillisecond);

// The main window's part with the program's progress dialog, drawn as the open goes on.
class ProgressShowingHost : public StandaloneFileHost {
public:
    void ShowProgress(const std::string& caption) override { progress_.Show(dialog_, caption); }
    void SetProgress(const QString& line, int percent) override { progress_.Set(dialog_, line, percent); }
    void HideProgress() override {
        if (dialog_.isVisible())
            progress_.Hide(dialog_);
    }

private:
    std::atomic<bool> cancel_{false};
    TFormProgress dialog_{cancel_};
    FileLoadProgress progress_;
};

template <class Host>
void BM_OpenUntilDrawn(benchmark::State& state) {
    const std::string& path = SampleFile(static_cast<int>(state.range(0)));
    Host host;
    bench::ResetPeakResident();
    for (auto _ : state) {
        std::unique_ptr<FileChartWindow> window(NewFileWindow(GenerationCurrent, host));
        window->resize(ChartWidth + 120, ChartHeight);
        if (!window->OpenFile(path))
            state.SkipWithError("the recording did not open");
        QPixmap picture = window->ChartFile()->Plot()->toPixmap(ChartWidth, ChartHeight);
        benchmark::DoNotOptimize(picture.cacheKey());
    }
    ReportMemory(state, path);
}
BENCHMARK_TEMPLATE(BM_OpenUntilDrawn, StandaloneFileHost)
    ->Arg(Samples / 100)->Arg(Samples)->Arg(LongSamples)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_OpenUntilDrawn, ProgressShowingHost)
    ->Arg(Samples / 100)->Arg(Samples)->Arg(LongSamples)->Unit(benchmark::kMillisecond);

void BM_Replot(benchmark::State& state) {
    StandaloneFileHost host;
    std::unique_ptr<FileChartWindow> window(NewFileWindow(GenerationCurrent, host));
    window->resize(ChartWidth + 120, ChartHeight);
    window->OpenFile(SampleFile(static_cast<int>(state.range(0))));
    QPixmap picture(ChartWidth, ChartHeight);
    for (auto _ : state) {
        QCPPainter painter(&picture);
        window->ChartFile()->Plot()->toPainter(&painter, ChartWidth, ChartHeight);
        benchmark::DoNotOptimize(picture.cacheKey());
    }
}
BENCHMARK(BM_Replot)->Arg(Samples / 100)->Arg(Samples)->Unit(benchmark::kMillisecond);

}  // namespace

#include "bench/offscreen_main.h"
