#pragma once

#include "main/views/forms/file_chart_window.h"

// The chart window of a stored recording of the "Versão - " generation.
class TFormFileOLD2 : public FileChartWindow {
    Q_OBJECT
public:
    explicit TFormFileOLD2(FileWindowHost& host, QWidget* parent = nullptr);
};
