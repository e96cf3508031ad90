#pragma once

#include "configurator/comm_progress.h"

#include <string>
#include <vector>

// The communication progress dialog of the configurator's tests: records what a transfer did with
// it ("show caption|text|maximum", "step n", "at p", "close").
class RecordedProgress final : public vironde::CommProgress {
public:
    void ShowCommProgress(const std::string& caption, const std::string& text, int maximum) override
    {
        steps.push_back("show " + caption + "|" + text + "|" + std::to_string(maximum));
        open = true;
    }
    void StepCommProgress(int n) override { steps.push_back("step " + std::to_string(n)); }
    void SetCommPosition(int position) override { steps.push_back("at " + std::to_string(position)); }
    void CloseCommProgress() override
    {
        steps.push_back("close");
        open = false;
    }
    std::vector<std::string> steps;
    bool open = false;
};
