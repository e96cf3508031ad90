#pragma once

#include <string>

// The kinds of MDI child windows the main window tells apart when it dispatches a command. Each
// kind is one window class; the chart windows of stored recordings are the three file kinds.
enum class ChildKind { Graph, File, FileOLD2, FileOld, List, ListOld, Other };

// A chart window of a stored recording, of any file generation.
constexpr bool IsFileChart(ChildKind kind) {
    return kind == ChildKind::File || kind == ChildKind::FileOLD2 || kind == ChildKind::FileOld;
}
constexpr bool IsTable(ChildKind kind) { return kind == ChildKind::List || kind == ChildKind::ListOld; }

// Every MDI child window of the main window implements this beside its widget class.
class MdiChild {
public:
    virtual ~MdiChild() = default;
    virtual ChildKind Kind() const = 0;
    // Pushes the window's state into the shared dialogs and the pen menu (its activation handler).
    virtual void FormActivate() {}
    // The preferences dialog stored new preferences: a window that follows them applies them.
    virtual void PreferencesChanged() {}
};

// A live chart (monitoring) window, as the main window's close question and shutdown use it.
class MonitorChild : public MdiChild {
public:
    ChildKind Kind() const override { return ChildKind::Graph; }
    virtual bool CloseConfirmed() const = 0;
    virtual void SetCloseConfirmed(bool confirmed) = 0;
    // While set, the window's activation does nothing (the program is closing).
    virtual void SetClosing(bool closing) = 0;
    // "Você tem certeza que deseja interromper a monitoração? ..." or its translation (cp1252).
    virtual std::string CloseQuestion() const = 0;
};
