/*
 * Test doubles for the monitoring configuration dialog and the live window interfaces, with plain
 * public fields in place of widgets, so logic under test can be driven and inspected directly.
 * FakeConfigDialog stores each value pushed into it and counts show and hide calls separately.
 * FakeMonitorWindow owns a MonitorWindowState and per-pen texts that its setters write and its
 * getters read back. Tests preset or read the public fields between calls, and no call order is
 * required.
 */
#pragma once

// Stand-ins for the monitoring configuration dialog and for a live chart window, without widgets.

#include "main/monitor/monitor_config_dialog.h"
#include "main/monitor/monitor_window.h"

#include <array>
#include <string>
#include <vector>

// Keeps what a window pushed into it; counts showing and hiding.
class FakeConfigDialog : public MonitorConfigDialog {
public:
    MonitorWindow* Tag() const override { return tag; }
    void SetTag(MonitorWindow* window) override { tag = window; }
    void SetCaption(const QString& text) override { caption = text; }
    // shown and hidden count calls separately, so repeated shows are visible, while visible
    // reflects only the last call.
    void ShowDialog() override {
        ++shown;
        visible = true;
    }
    void HideDialog() override {
        ++hidden;
        visible = false;
    }
    // pen is cast without a check, and std::array indexing is unchecked, so pen must lie in 0 to
    // kLivePenCount-1.
    void SetPenRow(int pen, const MonitorPenRow& row) override { pens[static_cast<std::size_t>(pen)] = row; }
    // The two constant rows are replaced together, first at index 0 and second at index 1.
    void SetConstants(bool checked, const MonitorConstantRow& first, const MonitorConstantRow& second) override {
        constantsChecked = checked;
        constants = {first, second};
    }
    void SetTitle(const std::string& text) override { title = text; }
    void SetHistoryFields(const MonitorHistoryFields& fields) override { history = fields; }
    void SetAppendHistory(bool append) override { appendHistory = append; }
    void SetPensLocked(bool locked) override { pensLocked = locked; }

    // Holds the window last given to SetTag, which Tag returns; nullptr until then.
    MonitorWindow* tag = nullptr;
    QString caption;
    int shown = 0;
    int hidden = 0;
    bool visible = false;
    std::array<MonitorPenRow, kLivePenCount> pens{};
    bool constantsChecked = false;
    std::array<MonitorConstantRow, 2> constants{};
    std::string title;
    // Keeps these starting values until SetHistoryFields replaces the whole struct.
    MonitorHistoryFields history{true, "unset", 0, true};
    bool appendHistory = true;
    bool pensLocked = false;
};

// A window's state with plain texts for its widgets.
class FakeMonitorWindow : public MonitorWindow {
public:
    // Gives State().Constants an object from construction, so code reading the constants finds
    // one.
    FakeMonitorWindow() { state.Constants = std::make_unique<CConstante>(); }
    MonitorWindowState& State() override { return state; }
    QString Caption() const override { return caption; }
    void SetCaption(const QString& text) override { caption = text; }
    bool PenShown(int pen) const override { return shown[static_cast<std::size_t>(pen)]; }
    void SetPenShown(int pen, bool on) override { shown[static_cast<std::size_t>(pen)] = on; }
    std::string PenTag(int pen) const override { return tags[static_cast<std::size_t>(pen)]; }
    std::string PenUnit(int pen) const override { return units[static_cast<std::size_t>(pen)]; }
    void SetPenLabels(int pen, const std::string& tag, const std::string& unit) override {
        tags[static_cast<std::size_t>(pen)] = tag;
        units[static_cast<std::size_t>(pen)] = unit;
    }
    void SetValueText(int pen, const std::string& text) override { values[static_cast<std::size_t>(pen)] = text; }
    // which must be 1 or 2: 1 maps to index 0 and 2 to index 1.
    bool ConstantShown(int which) const override { return constantShown[static_cast<std::size_t>(which - 1)]; }
    void SetConstantShown(int which, bool on) override { constantShown[static_cast<std::size_t>(which - 1)] = on; }
    void SetChartTitle(const std::string& text) override { chartTitle = text; }
    void SetRefreshRunning(bool on) override { refreshing = on; }
    // FormActivate only counts calls; it changes no other field.
    void FormActivate() override { ++activations; }

    MonitorWindowState state;
    QString caption;
    std::array<bool, kLivePenCount> shown{};
    // values is written only by SetValueText and has no getter, so tests read the field itself.
    std::array<std::string, kLivePenCount> tags, units, values;
    std::array<bool, 2> constantShown{};
    std::string chartTitle;
    bool refreshing = false;
    int activations = 0;
};
