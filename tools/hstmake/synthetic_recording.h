#pragma once

// A made-up recording for screenshots, benchmarks and trials: smooth curves one second apart, with
// runs of missing samples, written by the program's own history writers.

#include "main/device/device.h"
#include "main/history/file_format.h"
#include "main/history/history.h"
#include "main/history/historyold.h"
#include "main/history/historyold2.h"

#include <cmath>
#include <string>
#include <vector>

namespace synthetic {

constexpr double Start = 45361.5;  // 10/03/2024 12:00:00
constexpr double Second = 1.0 / 86400.0;

// `channels` channels of `samples` samples; with `gaps`, every channel loses a run of samples now and
// then (channel 0 more often). Decimals 1, tags "Canal <n>", unit "°C".
inline CDevice Recording(int channels, int samples, bool gaps) {
    DEV_ID id;
    id.Model = "Vireon(Sulmara)";
    CDevice d(id);
    std::vector<int32_t> counts(static_cast<size_t>(channels), samples);
    d.SetChannelCounts(counts.data(), static_cast<uint8_t>(channels));
    d.ChannelCount = static_cast<uint8_t>(channels);
    d.FileDeviceName = id.Model;
    d.Title = "Forno 3";
    d.BaseInterval = Second;
    d.FirstTime = Start;
    d.LastTime = Start + (samples - 1) * Second;
    for (int k = 0; k < channels; ++k) {
        const size_t c = static_cast<size_t>(k);
        d.Tags[c] = "Canal " + std::to_string(k + 1);
        d.Units[c] = "\xB0" "C";
        d.Decimals[c] = 1;
        d.Multipliers[c] = 1;
        d.InputTypes[c] = 5;
        d.HighLimits[c] = 10000;
        const int gapEvery = k == 0 ? samples / 5 + 1 : samples / 2 + 7;
        for (int j = 0; j < samples; ++j) {
            const size_t s = static_cast<size_t>(j);
            const double phase = 6.283185307 * j / std::max(samples, 2);
            d.Times[c][s] = Start + j * Second;
            d.Values[c][s] = static_cast<float>(std::round((20.0 + 5.0 * k + 10.0 * std::sin(phase * (1 + k % 3) + k)) * 10.0) / 10.0);
            d.States[c][s] = 0.0f;
            if (gaps && j % gapEvery >= gapEvery - std::max(2, samples / 40))
                d.Values[c][s] = CDevice::MissingValue;
        }
    }
    return d;
}

// The request of a writer: the path and the recording's tags and units in its slots.
template <class Request>
Request WriteRequest(const CDevice& d, const std::string& path) {
    Request request;
    request.FilePath = path;
    for (size_t k = 0; k < Request::Slots; ++k) {
        request.Tags[k] = d.Tags[k];
        request.Units[k] = d.Units[k];
    }
    return request;
}

// Writes the recording as a file of the generation; the writer's result.
inline HistoryResult Write(const CDevice& d, const std::string& path, HistoryGeneration generation) {
    switch (generation) {
    case GenerationOldest:
        return CHistoryOld(WriteRequest<HISTOLD_ID>(d, path), HistoryCreate).WriteDevice(d);
    case GenerationV181:
        return CHistoryOLD2(WriteRequest<HISTOLD2_ID>(d, path), HistoryCreate).WriteDevice(d);
    default:
        return CHistory(WriteRequest<HIST_ID>(d, path), HistoryCreate).WriteDevice(d);
    }
}

}  // namespace synthetic
