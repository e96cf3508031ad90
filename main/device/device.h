#pragma once

#include "main/device/estruturas.h"
#include "platform/delphi_time.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One configured instrument or one open recording: its descriptor, the names and description of its
// channels and per channel a buffer of samples (value, alarm state, time).
class CDevice {
public:
    static constexpr int MaxChannels = 217;
    static constexpr int AveragedChannels = 8;
    static constexpr float MissingValue = -9999.0f;
    static constexpr int16_t NoInputType = 99;

    explicit CDevice(const DEV_ID& id);

    // Copies counts[0..n-1] into SampleCounts (n == 16 also zeroes entries 16..19, for 16-channel
    // files shown in 20 slots), then gives every channel k < n fresh value, time and state arrays of
    // that many samples; a count of 0 leaves the channel's entries empty. Always returns 0.
    int SetChannelCounts(const int32_t counts[], uint8_t n);
    void SetDescriptor(const DEV_ID& id);
    // Smallest channel k < ChannelCount whose name equals `name` exactly; -1 when none does.
    int FindParam(const std::string& name) const;
    std::string GetModel() const { return Id.Model; }
    uint8_t GetAddress() const { return Id.Address; }
    std::string& GetName() { return Id.Label; }

    // Sets ChannelCount from a count that may come from outside (a plug-in answers -1 when it is
    // missing): clamped to 0..MaxChannels so no per-channel table is ever written past its end.
    void SetChannelCountClamped(int count);

    DEV_ID Id;
    std::array<std::string, MaxChannels> ParamNames;
    int16_t Identity = 0;
    uint16_t Firmware = 0;
    std::string SerialNumber;
    uint8_t ChannelCount = 0;
    std::string FileDeviceName;
    std::array<int16_t, MaxChannels> InputTypes;
    std::array<uint8_t, MaxChannels> Fahrenheit{};
    std::string Title;
    std::array<std::string, MaxChannels> Tags;
    std::array<std::string, MaxChannels> Units;
    std::array<int16_t, MaxChannels> Multipliers{};
    std::array<int16_t, MaxChannels> HighLimits{};
    std::array<int16_t, MaxChannels> LowLimits{};
    std::array<uint8_t, MaxChannels> Decimals{};
    std::array<int16_t, 2> Reserved16{};
    std::array<uint8_t, 2> Reserved8{};
    TDateTime FirstTime = 0;
    TDateTime LastTime = 0;
    TDateTime BaseInterval = 0;
    bool Polled = false;
    bool Answered = false;
    // The acquisition run in which the polling pass last read the device (acquisition_run.h); 0 when
    // it has no current reading.
    uint64_t ReadRun = 0;
    // Per channel, in channel order; an empty array stands for an absent entry (sample count 0).
    std::vector<std::vector<float>> Values;
    std::vector<std::vector<float>> States;
    std::vector<std::vector<TDateTime>> Times;
    std::array<int32_t, MaxChannels> SampleCounts{};
    int32_t UseCount = 0;
    int32_t LoadResult = 0;
    std::array<uint8_t, AveragedChannels> ChannelFlags{};
    // Sum and count of the values a live chart added since the recorder's last averaged record, per
    // channel (parameter index).
    std::array<float, MaxChannels> Sums{};
    std::array<int32_t, MaxChannels> SumCounts{};
};
