#pragma once

#include <QWidget>

#include <cstdint>
#include <string>

class FileChartWindow;

// What a chart window of a stored recording needs of the main window: the count of open chart
// windows, the pen menu, the chart colours of the preferences and the shared progress dialog.
// Texts are cp1252, but for the progress line, which may name the file whole.
class FileWindowHost {
public:
    virtual ~FileWindowHost() = default;

    virtual int& FileWindowCount() = 0;
    // Pen item `index` (0..15): shown and enabled with the caption, or hidden and disabled.
    virtual void SetPenItem(int index, const std::string& caption, bool shown) = 0;
    virtual void EnablePenMenu() = 0;
    virtual void HidePenMenu() = 0;
    // Another open chart window of the current generation's class than `skip`.
    virtual bool HasOtherFileWindow(const QWidget* skip) const = 0;
    // Windows colour values 0x00BBGGRR.
    virtual std::uint32_t GraphColor() const = 0;
    virtual std::uint32_t GridColor() const = 0;

    virtual void ShowProgress(const std::string& caption) = 0;
    virtual void SetProgress(const QString& line, int percent) = 0;
    virtual void HideProgress() = 0;

    // The table window of the window's generation describes an activated chart window and drops
    // the sheet of a closing one.
    virtual void ChartWindowActivated(FileChartWindow& /*window*/) {}
    virtual void ChartWindowClosing(FileChartWindow& /*window*/) {}
};
