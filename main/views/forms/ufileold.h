#pragma once

#include "main/views/forms/file_chart_window.h"

// The chart window of a stored recording of the oldest generation (no version text).
class TFormFileOld : public FileChartWindow {
    Q_OBJECT
public:
    explicit TFormFileOld(FileWindowHost& host, QWidget* parent = nullptr);
};
