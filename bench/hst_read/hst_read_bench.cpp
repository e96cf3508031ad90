// Reading a current-generation recording of 20 channels x 200,000 and x 2,000,000 samples (the
// benchmark's argument), beside reading the same bytes with plain read() into a buffer made once,
// and text-exporting the shorter one. Counters: the peak resident memory during the benchmark, the
// file's size and the size of the arrays the recording holds once read.

#include "main/device/device.h"
#include "main/history/export_heading.h"
#include "main/history/history.h"
#include "main/history/history_texts.h"
#include "main/history/hst_layout.h"
#include "bench/peak_memory.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int Channels = 20;
constexpr int Samples = 200000;
constexpr int LongSamples = 2000000;

// The recording's file, written once for every benchmark of the run.
class SampleFile {
public:
    explicit SampleFile(int samples) {
        std::string pattern = (std::filesystem::temp_directory_path() / "hstbench.XXXXXX").string();
        dir_ = ::mkdtemp(pattern.data());
        path_ = dir_ + "/bench.hst";
        // Written record by record, so the set-up leaves no large arrays behind in the peak memory.
        std::string bytes;
        hst::Header header;
        header.Version = hst::CurrentVersion;
        header.Model = "Vireon(Sulmara)";
        header.Seconds = 1;
        hst::EncodeHeader(hst::CurrentLayout, header, bytes);
        for (int k = 0; k < Channels; ++k) {
            hst::ChannelRecord channel;
            channel.Present = 1;
            channel.Decimals = static_cast<uint8_t>(k % 4);
            hst::EncodeChannelRecord(channel, bytes);
        }
        std::FILE* file = std::fopen(path_.c_str(), "wb");
        for (int i = 0; i < samples; ++i) {
            hst::ByteWriter w(bytes);
            w.F64(45351.5 + i / 86400.0);
            for (int k = 0; k < Channels; ++k) {
                w.F32(static_cast<float>((i % 1000) * 25 - 10000 + k));
                w.I16(static_cast<int16_t>(i % 3 - 1));
                w.Zeros(2);
            }
            if (bytes.size() > (1 << 20) || i + 1 == samples) {
                std::fwrite(bytes.data(), 1, bytes.size(), file);
                bytes.clear();
            }
        }
        std::fclose(file);
    }
    ~SampleFile() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    const std::string& path() const { return path_; }
    std::string textPath() const { return dir_ + "/bench.txt"; }

private:
    std::string dir_, path_;
};

// The file of `samples` samples, written on first use.
const SampleFile& File(int samples = Samples) {
    static std::map<int, SampleFile> files;
    return files.try_emplace(samples, samples).first->second;
}

void ReportMemory(benchmark::State& state, int samples) {
    state.counters["peak_rss_bytes"] = bench::PeakResidentBytes();
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(File(samples).path()));
}

double ArrayBytes(const CDevice& d) {
    double bytes = 0;
    for (size_t k = 0; k < d.Values.size(); ++k)
        bytes += static_cast<double>(d.Values[k].size() * sizeof(float) + d.States[k].size() * sizeof(float) +
                                     d.Times[k].size() * sizeof(TDateTime));
    return bytes;
}

void ReportFileSize(benchmark::State& state, int samples) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(std::filesystem::file_size(File(samples).path())));
}

void BM_ReadHistory(benchmark::State& state) {
    const int samples = static_cast<int>(state.range(0));
    HIST_ID request;
    request.FilePath = File(samples).path();
    bench::ResetPeakResident();
    double arrays = 0;
    for (auto _ : state) {
        CDevice device(DEV_ID{});
        if (!CHistory(request, HistoryRead).ReadFile(device))
            state.SkipWithError("read failed");
        arrays = ArrayBytes(device);
        benchmark::DoNotOptimize(device.Values.data());
    }
    ReportFileSize(state, samples);
    state.counters["decoded_array_bytes"] = arrays;
    ReportMemory(state, samples);
}
BENCHMARK(BM_ReadHistory)->Arg(Samples)->Arg(LongSamples)->Unit(benchmark::kMillisecond);

// The file's bytes with plain read() calls.
void ReadWhole(const std::string& path, char* buffer, size_t size) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(fd, buffer + done, size - done);
        if (got <= 0)
            break;
        done += static_cast<size_t>(got);
    }
    ::close(fd);
}

void BM_PlainRead(benchmark::State& state) {
    const int samples = static_cast<int>(state.range(0));
    const std::string& path = File(samples).path();
    bench::ResetPeakResident();
    std::vector<char> buffer(std::filesystem::file_size(path));
    for (auto _ : state) {
        ReadWhole(path, buffer.data(), buffer.size());
        benchmark::DoNotOptimize(buffer.data());
    }
    ReportFileSize(state, samples);
    ReportMemory(state, samples);
}
BENCHMARK(BM_PlainRead)->Arg(Samples)->Arg(LongSamples)->Unit(benchmark::kMillisecond);

// The same plain read into a buffer made for each read: what new memory costs the process (its
// pages are touched for the first time), as it does for the arrays of every recording read.
void BM_PlainReadIntoNewBuffer(benchmark::State& state) {
    const int samples = static_cast<int>(state.range(0));
    const std::string& path = File(samples).path();
    const size_t size = std::filesystem::file_size(path);
    for (auto _ : state) {
        std::unique_ptr<char[]> buffer(new char[size]);
        ReadWhole(path, buffer.get(), size);
        benchmark::DoNotOptimize(buffer.get());
    }
    ReportFileSize(state, samples);
}
BENCHMARK(BM_PlainReadIntoNewBuffer)->Arg(Samples)->Unit(benchmark::kMillisecond);

void BM_ExportText(benchmark::State& state) {
    HIST_ID request;
    request.FilePath = File().path();
    bench::ResetPeakResident();
    CDevice device(DEV_ID{});
    if (!CHistory(request, HistoryRead).ReadFile(device))
        state.SkipWithError("read failed");
    request.FilePath = File().textPath();
    const ExportHeading heading = ComposeExportHeading(device, GenerationCurrent, false, g_HistoryTexts.ColumnTemplate);
    for (auto _ : state)
        if (!CHistory(request, HistoryCreate).ExportText(device, heading, ','))
            state.SkipWithError("export failed");
    state.counters["text_bytes"] = static_cast<double>(std::filesystem::file_size(request.FilePath));
    ReportMemory(state, Samples);
}
BENCHMARK(BM_ExportText)->Unit(benchmark::kMillisecond);

}  // namespace
