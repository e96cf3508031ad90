/*
 * Builds the test data for the table tests. Recording creates a CDevice whose channels share
 * regular sample times and predictable values. Unzoomed derives a chart window's SheetSource from
 * it, and Zoomed moves only that window's axis ends. FakeChart and FakeFilter implement the
 * builder's window and date-filter interfaces with plain fields the tests set and read. Settings
 * assembles the FillSettings every fill uses.
 */
#include "tests/views/table_logic/table_fixtures.h"

#include "main/views/chart_series.h"

#include <algorithm>
#include <stdexcept>

namespace table_fixtures {

CDevice Recording(int channels, int samples, double step) {
    DEV_ID id;
    id.Model = "Modelo";
    CDevice d(id);
    std::vector<int32_t> counts(static_cast<std::size_t>(channels), samples);
    // Sizes each channel's arrays first, so the loop below can write times, values and states by
    // index.
    d.SetChannelCounts(counts.data(), static_cast<uint8_t>(channels));
    d.FileDeviceName = "Modelo";
    d.Title = "Forno";
    d.FirstTime = Start;
    // For example, 10 samples 1 s apart end at Start + 9 s.
    d.LastTime = Start + (samples - 1) * step * Second;
    d.BaseInterval = step * Second;
    for (int k = 0; k < channels; ++k) {
        const auto c = static_cast<std::size_t>(k);
        d.Tags[c] = "T" + std::to_string(k + 1);
        d.Units[c] = "mV";
        d.InputTypes[c] = 20;
        d.Decimals[c] = 1;
        d.Multipliers[c] = 1;
        for (int j = 0; j < samples; ++j) {
            const auto s = static_cast<std::size_t>(j);
            d.Times[c][s] = Start + j * step * Second;
            // Channel k's sample j is k * 100 + j / 10, e.g. channel 1, sample 9 gives 100.9.
            d.Values[c][s] = static_cast<float>(k * 100 + j / 10.0);
            d.States[c][s] = 0.0f;
        }
    }
    return d;
}

SheetSource Unzoomed(const CDevice& recording, const std::string& caption, bool oldest) {
    SheetSource s;
    s.Caption = caption;
    s.Recording = &recording;
    // The oldest table has 16 slots and the newer one 20; slots past the recording's channels are
    // neither shown nor given values.
    s.Slots = oldest ? 16 : 20;
    const int channels = static_cast<int>(recording.Values.size());
    for (int k = 0; k < s.Slots; ++k) {
        const bool has = k < channels && !recording.Values[static_cast<std::size_t>(k)].empty();
        s.Shown.push_back(has);
        s.HasValues.push_back(has);
        s.Decimals[static_cast<std::size_t>(k)] = recording.Decimals[static_cast<std::size_t>(k)];
    }
    // The bounds start at opposite extremes so the first time sample sets both; both ends are cut
    // to whole seconds.
    double lo = 1e300, hi = -1e300;
    for (int k = 0; k < channels; ++k)
        for (double t : recording.Times[static_cast<std::size_t>(k)]) {
            lo = std::min(lo, CutToSecond(t));
            hi = std::max(hi, CutToSecond(t));
        }
    s.DataMin = s.AxisMin = lo;
    s.DataMax = s.AxisMax = hi;
    return s;
}

SheetSource Zoomed(const CDevice& recording, const std::string& caption, double from, double to, bool oldest) {
    SheetSource s = Unzoomed(recording, caption, oldest);
    // Only the axis moves; DataMin and DataMax keep the recording's whole-second range.
    s.AxisMin = Start + from * Second;
    s.AxisMax = Start + to * Second;
    return s;
}

void FakeChart::ZoomTo(double from, double to) {
    View.AxisMin = Start + from * Second;
    View.AxisMax = Start + to * Second;
    ViewChanged = true;
}

std::optional<std::pair<TDateTime, TDateTime>> FakeFilter::Choose(TDateTime first, TDateTime last) {
    // The preset is recorded before the callback, the throw or the scripted answer, so every call
    // counts.
    Presets.emplace_back(first, last);
    if (OnChoose)
        OnChoose();
    if (Throw)
        throw std::runtime_error("falha ao ler /tmp/Запись.hst");  // a failure names its file whole
    if (Scripted)
        return Answer;
    // Unscripted answers model the dialog confirmed unchanged.
    return std::make_pair(DelphiTime::CutToWholeSeconds(first), DelphiTime::CutToWholeSeconds(last));
}

FillSettings Settings(FakeFilter* filter, bool oldest) {
    // Static, so the pointer stored in the settings stays valid after the function returns.
    static const TableTexts texts = BuiltinTableTexts();
    FillSettings settings;
    settings.Oldest = oldest;
    settings.Texts = &texts;
    settings.Filter = filter;
    return settings;
}

}  // namespace table_fixtures
