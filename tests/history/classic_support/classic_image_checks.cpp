/*
 * Test assertion that a decoded recording holds what a ClassicLoggerImage says it keeps. The kept
 * entries are split by channel in image order, and each channel's values are walked in order. Zero
 * rows from time-stamp records are passed over, and every other row must match the next expected
 * entry in value, time and alarm state, with nothing left over on either side.
 */
#include "classic_image_checks.h"

#include <cmath>
#include <sstream>
#include <vector>

namespace {

// Start of an acquisition as the decoder sees it: its time-stamp record when that is kept (with
// tenths), otherwise the whole seconds of the register or clock time that stands for it.
TDateTime AcquisitionStart(const ClassicLoggerImage& image, int acquisition, CalendarMonth today) {
    const ClassicLoggerImage::StampTime& t = image.Acquisitions()[static_cast<size_t>(acquisition)];
    const bool stamped = image.RecordKept(acquisition);
    // Stamped or wrapped starts take their year from today: a month later than today's month
    // belongs to the year before, so December seen in June 2026 is 2025. Other starts keep the
    // image's own year.
    const int year = stamped || image.Wrapped() ? (today.Month < t.Month ? today.Year - 1 : today.Year) : t.Year;
    // Tenths become milliseconds only for stamped starts, so 7 tenths give 700.
    return *DelphiTime::EncodeDateTime({year, t.Month, t.Day, t.Hour, t.Minute, t.Second, stamped ? t.Tenths * 100 : 0});
}

}  // namespace

::testing::AssertionResult RecordingMatchesImage(const CDevice& recording, const ClassicLoggerImage& image,
                                                 CalendarMonth today) {
    std::vector<ClassicLoggerImage::TickEntry> expected[ClassicLoggerImage::Channels];
    for (const auto& e : image.KeptEntries())
        expected[e.Channel].push_back(e);
    const auto timeOf = [&](const ClassicLoggerImage::TickEntry& e) {
        // BaseInterval is a fraction of a day, so tick 10 with a 1 s interval adds 10 / 86400.
        return AcquisitionStart(image, e.Acquisition, today) + e.Tick * recording.BaseInterval;
    };
    for (int ch = 0; ch < ClassicLoggerImage::Channels; ++ch) {
        // A negative count is taken as zero.
        const size_t count = recording.SampleCounts[ch] > 0 ? static_cast<size_t>(recording.SampleCounts[ch]) : 0;
        size_t k = 0;
        for (size_t i = 0; i < count; ++i) {
            const float value = recording.Values[ch][i];
            if (value == 0.0f) {
                // A row of a time-stamp record; the record also closes the last tick of the
                // acquisition before it with 0 for the channels after the last sample.
                const bool closesLastTick = k < expected[ch].size() && !expected[ch][k].Raw &&
                                            (k + 1 == expected[ch].size() ||
                                             expected[ch][k + 1].Acquisition != expected[ch][k].Acquisition);
                // A zero row uses up the expected entry only when that entry is a missing sample
                // ending its acquisition and lies at its time within 1e-7 day; any other zero row
                // is just skipped.
                if (closesLastTick && std::fabs(recording.Times[ch][i] - timeOf(expected[ch][k])) <= 1e-7)
                    ++k;
                continue;
            }
            if (k == expected[ch].size())
                return ::testing::AssertionFailure() << "channel " << ch + 1 << ": more entries than the image keeps ("
                                                     << expected[ch].size() << "), next value " << value;
            const auto& e = expected[ch][k++];
            const double time = timeOf(e);
            // Entries without a raw value are expected as MissingValue; the others are scaled with
            // the recording's own settings.
            const float want = e.Raw ? ScaleRawValue(recording, *e.Raw, ch) : CDevice::MissingValue;
            if (value != want || std::fabs(recording.Times[ch][i] - time) > 1e-7)
                return ::testing::AssertionFailure()
                       << "channel " << ch + 1 << " acquisition " << e.Acquisition << " tick " << e.Tick
                       << ": value " << value << " at " << recording.Times[ch][i] << ", expected " << want << " at "
                       << time;
            // The alarm state is 0 for a sample and MissingValue for a missing one.
            if (recording.States[ch][i] != (e.Raw ? 0.0f : CDevice::MissingValue))
                return ::testing::AssertionFailure() << "channel " << ch + 1 << " entry " << i << ": alarm state "
                                                     << recording.States[ch][i];
        }
        // Every kept entry must have been matched.
        if (k != expected[ch].size())
            return ::testing::AssertionFailure() << "channel " << ch + 1 << ": " << k << " entries decoded, "
                                                 << expected[ch].size() << " kept";
    }
    return ::testing::AssertionSuccess();
}
