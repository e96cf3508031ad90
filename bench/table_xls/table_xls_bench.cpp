// A table window's sheet of 16380 rows x 20 channels: filled from the recording (numbers with a
// "," separator, the heaviest cell form) and written as .xls, each beside a baseline of the bare
// work it cannot avoid: printing the same values into one text, and copying as many bytes as the
// file holds.

#include "main/views/table_fill.h"
#include "main/views/table_source.h"
#include "main/views/workbook.h"
#include "main/views/xls_writer.h"
#include "tools/hstmake/synthetic_recording.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr int Channels = 20;
constexpr int Rows = 16380;

const CDevice& Sample() {
    static const CDevice recording = synthetic::Recording(Channels, Rows, false);
    return recording;
}

class PresetFilter : public DateFilter {
public:
    std::optional<std::pair<TDateTime, TDateTime>> Choose(TDateTime first, TDateTime last) override {
        return std::make_pair(DelphiTime::CutToWholeSeconds(first), DelphiTime::CutToWholeSeconds(last));
    }
};

const SheetSource& Source() {
    static const SheetSource source = OpenedChartSource(Sample(), "/dados/bench.hst", false);
    return source;
}

Workbook Filled(char separator) {
    static const TableTexts texts = BuiltinTableTexts();
    PresetFilter filter;
    FillSettings settings;
    settings.Texts = &texts;
    settings.DecimalSeparator = separator;
    settings.Filter = &filter;
    Workbook book;
    SheetLayout layout;
    SheetRows rows;
    FillSheet(book, 1, Source(), settings, layout, rows);
    return book;
}

void BM_FillSheet(benchmark::State& state) {
    Source();
    for (auto _ : state) {
        Workbook book = Filled(',');
        benchmark::DoNotOptimize(book.Current().Rows.size());
    }
    state.SetItemsProcessed(state.iterations() * Rows * Channels);
}
BENCHMARK(BM_FillSheet)->Unit(benchmark::kMillisecond);

// Baseline: the values printed as the cells print them, into one text.
void BM_BaselinePrintValues(benchmark::State& state) {
    const CDevice& r = Sample();
    for (auto _ : state) {
        std::string text;
        text.reserve(static_cast<std::size_t>(Rows) * Channels * 8);
        char cell[32];
        for (int i = 0; i < Rows; ++i)
            for (int k = 0; k < Channels; ++k) {
                const int n = std::snprintf(cell, sizeof cell, "%.1f", static_cast<double>(r.Values[k][i]));
                text.append(cell, static_cast<std::size_t>(n));
            }
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(state.iterations() * Rows * Channels);
}
BENCHMARK(BM_BaselinePrintValues)->Unit(benchmark::kMillisecond);

void BM_WriteXls(benchmark::State& state) {
    const Workbook book = Filled(',');
    std::size_t size = 0;
    for (auto _ : state) {
        const std::string bytes = XlsBytes(book);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["file_bytes"] = static_cast<double>(size);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(size));
}
BENCHMARK(BM_WriteXls)->Unit(benchmark::kMillisecond);

// Baseline: copying as many bytes as the file holds.
void BM_BaselineCopyFileBytes(benchmark::State& state) {
    const std::string source(XlsBytes(Filled(',')).size(), 'x');
    for (auto _ : state) {
        std::string copy(source.size(), '\0');
        std::memcpy(copy.data(), source.data(), source.size());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(source.size()));
}
BENCHMARK(BM_BaselineCopyFileBytes)->Unit(benchmark::kMillisecond);

}  // namespace
