#pragma once

#include "main/views/forms/file_window_host.h"

// The main window's part for chart windows opened without a main window (tools, benchmarks): no pen
// menu, no progress, and the chart colours the program uses before any preference is stored (white
// chart, grey grid).
class StandaloneFileHost : public FileWindowHost {
public:
    int& FileWindowCount() override { return count_; }
    void SetPenItem(int, const std::string&, bool) override {}
    void EnablePenMenu() override {}
    void HidePenMenu() override {}
    bool HasOtherFileWindow(const QWidget*) const override { return false; }
    std::uint32_t GraphColor() const override { return 0xFFFFFF; }
    std::uint32_t GridColor() const override { return 0x808080; }
    void ShowProgress(const std::string&) override {}
    void SetProgress(const QString&, int) override {}
    void HideProgress() override {}

private:
    int count_ = 0;
};
