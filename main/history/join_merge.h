#pragma once

// Combining the recordings of two chart windows of stored data into the recording of a third
// window: join puts recording 2 after recording 1 in time, merge lays both over one time axis
// (recording 1's start and base interval) to compare their curves.
//
// The main window's join and merge commands check the two windows and ask for the title; the new
// window calls JoinFileWindows or MergeFileWindows with the two recordings of its request and
// the shown flags of the windows' series, and frees the result with FreeJoinDevice or
// FreeMergeDevice.

#include "main/device/device.h"

#include <array>
#include <optional>
#include <string>

// One source window: its recording and, per slot 0..19, whether the window shows the slot's series
// (a window of the oldest generation has 16 series: slots 16..19 are not shown).
struct CombineSource {
    const CDevice* Recording = nullptr;
    std::array<bool, 20> Shown{};
};

// A new 20-slot recording with the descriptor of recording 1 and the given title. Its channels are
// the used slots (samples, series shown, no constant line of a live chart window: constant_lines.h)
// of window 1, then those of window 2, at most 20; each takes its source's tag, unit and input type,
// and all the largest decimal count among them. With no used slot at all it holds no samples and no
// time span.
CDevice* JoinFileWindows(const CombineSource& window1, const CombineSource& window2, const std::string& title);
CDevice* MergeFileWindows(const CombineSource& window1, const CombineSource& window2, const std::string& title);

// The first and last time of a source's time axis, the times of its first slot with samples whose
// series is shown (the slot a join takes its times from); nothing when no shown slot has samples.
struct CombineSpan {
    TDateTime First = 0;
    TDateTime Last = 0;
};
std::optional<CombineSpan> CombineTimeSpan(const CombineSource& source);
