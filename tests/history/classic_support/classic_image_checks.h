#pragma once

#include "classic_logger_image.h"
#include "main/device/device.h"
#include "main/history/logger_registers.h"

#include <gtest/gtest.h>

// True when the recording holds exactly the entries the image still keeps: per enabled channel,
// in order, each sample's scaled value and each tick without a sample as the missing value, at
// the acquisition's start plus its tick times the base interval. The zero rows that time-stamp
// records add are left out of the comparison (samples of the images are never 0).
::testing::AssertionResult RecordingMatchesImage(const CDevice& recording, const ClassicLoggerImage& image,
                                                 CalendarMonth today);
