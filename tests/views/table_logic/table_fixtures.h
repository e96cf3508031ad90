#pragma once

#include "main/device/device.h"
#include "main/views/table_builder.h"
#include "main/views/table_fill.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace table_fixtures {

constexpr double Start = 45361.5;  // 10/03/2024 12:00:00
constexpr double Second = 1.0 / 86400.0;

// `channels` channels of `samples` samples `step` seconds apart from Start; channel k's sample j is
// k * 100 + j / 10. Tags "T<k+1>", unit "mV", input type 20, decimals 1, multiplier 1.
CDevice Recording(int channels, int samples, double step = 1.0);

// The source of an unzoomed chart window showing every channel of the recording.
SheetSource Unzoomed(const CDevice& recording, const std::string& caption, bool oldest = false);
// The same window with its time axis from `from` to `to` seconds after Start.
SheetSource Zoomed(const CDevice& recording, const std::string& caption, double from, double to, bool oldest = false);

// The date filter of the tests: answers every call with the scripted answer, or as the dialog
// confirmed unchanged does (both ends cut to whole seconds).
class FakeFilter : public DateFilter {
public:
    std::optional<std::pair<TDateTime, TDateTime>> Choose(TDateTime first, TDateTime last) override;
    std::vector<std::pair<TDateTime, TDateTime>> Presets;
    bool Scripted = false;
    std::optional<std::pair<TDateTime, TDateTime>> Answer;
    bool Throw = false;
    std::function<void()> OnChoose;  // runs while the "dialog" is open
};

// A chart window of the tests.
class FakeChart : public TableChart {
public:
    FakeChart(CDevice recording, std::string caption, bool oldest = false)
        : Device(std::move(recording)), Name(std::move(caption)), IsOldest(oldest), View(Unzoomed(Device, Name, oldest)) {}
    bool Oldest() const override { return IsOldest; }
    std::string Caption() const override { return Name; }
    bool GetViewChanged() const override { return ViewChanged; }
    void SetViewChanged(bool changed) override { ViewChanged = changed; }
    bool FoundNoSamples() const override { return NoSamples; }
    void SetFoundNoSamples(bool found) override { NoSamples = found; }
    SheetSource Source() const override {
        SheetSource s = View;
        s.Recording = &Device;
        return s;
    }
    // Zooms the time axis to seconds [from, to] after Start and marks the view changed.
    void ZoomTo(double from, double to);

    CDevice Device;
    std::string Name;
    bool IsOldest;
    SheetSource View;
    bool ViewChanged = false;
    bool NoSamples = false;
};

FillSettings Settings(FakeFilter* filter, bool oldest = false);

}  // namespace table_fixtures
