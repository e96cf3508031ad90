#pragma once

#include <QString>

#include <string>

class MonitorWindow;

// One pen row of the monitoring configuration dialog (texts cp1252).
struct MonitorPenRow {
    std::string Device;    // device label, or the none text
    std::string Channel;   // channel (parameter) name, or the none text
    std::string Tag;
    std::string Unit;
    std::string Decimals;  // one digit, or empty for 0
};

// One constant line's fields in the dialog.
struct MonitorConstantRow {
    std::string Name;
    std::string Value;  // decimal
    std::string Tag;
    std::string Unit;
};

// The history part of the dialog. With a recorder: ticked, its file name and interval and whether it
// averages, fields in the window colour. Without: unticked, empty name, 5 s, fields greyed.
struct MonitorHistoryFields {
    bool Checked = false;
    std::string FileName;  // a file-system path (UTF-8)
    int Seconds = 5;
    bool Average = false;  // "Média"; otherwise "Instantâneo"
};

// The monitoring configuration dialog, one for all live chart windows, as a window reaches it: the
// window it edits (Tag), what the window pushes into it when activated, and showing it. The dialog
// implements this beside its widget class.
class MonitorConfigDialog {
public:
    virtual ~MonitorConfigDialog() = default;

    // The window being edited (the VCL Tag); null when none.
    virtual MonitorWindow* Tag() const = 0;
    virtual void SetTag(MonitorWindow* window) = 0;
    virtual void SetCaption(const QString& caption) = 0;
    // Shown, not modal.
    virtual void ShowDialog() = 0;
    virtual void HideDialog() = 0;

    // Pen 0..7: selects the device, fills the channel list for it and selects the channel; sets the
    // tag, unit and decimals edits.
    virtual void SetPenRow(int pen, const MonitorPenRow& row) = 0;
    // "Habilita Constantes" and the fields of constants 1 and 2.
    virtual void SetConstants(bool checked, const MonitorConstantRow& first, const MonitorConstantRow& second) = 0;
    virtual void SetTitle(const std::string& title) = 0;
    virtual void SetHistoryFields(const MonitorHistoryFields& fields) = 0;
    // The next Apply continues an existing history file.
    virtual void SetAppendHistory(bool append) = 0;
    // The pens' device and channel lists are locked while shown for a running window.
    virtual void SetPensLocked(bool locked) = 0;
};
