#pragma once

#include "main/views/forms/file_chart_window.h"

// The chart window of a stored recording of the current generation ("Versão : ").
class TFormFile : public FileChartWindow {
    Q_OBJECT
public:
    explicit TFormFile(FileWindowHost& host, QWidget* parent = nullptr);

    // Takes the chart colours of the preferences (the older generations keep theirs).
    void PreferencesChanged() override;

private:
    FileWindowHost& host_;
};
