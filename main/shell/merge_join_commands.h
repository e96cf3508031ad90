#pragma once

// The main window's merge ("Sobrepor Gráficos") and join ("Juntar Gráficos") commands: they check
// that exactly two compatible chart windows of stored recordings are open, count their shown pens,
// ask for a title and have the main window open a third window built from the request record.

#include "main/device/device.h"
#include "main/frame/child_window.h"
#include "main/frame/messages.h"
#include "main/history/file_format.h"
#include "main/history/join_merge.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// An MDI child window as the commands see it.
class CombineChild {
public:
    virtual ~CombineChild() = default;
    virtual ChildKind Kind() const = 0;
    // The component name ("FormFile", "FormFileOLD2_1", ...).
    virtual std::string Name() const = 0;
    // Whether the window shows series `series` (false beyond its series and for other windows).
    virtual bool SeriesShown(int series) const = 0;
    // The recording a chart window of stored data shows; null for other windows.
    virtual CDevice* Recording() const = 0;
    virtual void FormActivate() = 0;
};

// A merge or join request. The command builds it, the new window reads it while it is being
// constructed and no longer.
struct INCORP_GRAPH {
    int16_t Mode = 0;         // 1 join, 2 merge
    std::string Caption;      // the new window's caption
    std::string Title;        // typed by the user
    CDevice* Data1 = nullptr;  // not owned
    CDevice* Data2 = nullptr;
    const CombineChild* Window1 = nullptr;
    const CombineChild* Window2 = nullptr;
};
inline constexpr int16_t JoinMode = 1;
inline constexpr int16_t MergeMode = 2;

// What the combiners take of a request's window: its recording and the slots whose series it shows.
CombineSource CombineSourceOf(const CDevice* recording, const CombineChild* window);
// The recording of a request: JoinFileWindows for mode 1, MergeFileWindows for any other mode.
CDevice* CombineRequest(const INCORP_GRAPH& request);

// The generation whose window class shows a new window opened without a file: for a request below
// 16 pens the "Versão - " class while any current-generation window is open, else the oldest class;
// for a download, or 16 pens and more, the current class.
HistoryGeneration GenerationWithoutFile(bool request, int pens, bool currentWindowOpen);

// Asks the user for the new window's title; nothing when cancelled.
class TitlePrompt {
public:
    virtual ~TitlePrompt() = default;
    virtual std::optional<std::string> AskTitle(const std::string& prompt) = 0;
};

// What the commands need of the main window.
class MergeJoinHost {
public:
    virtual ~MergeJoinHost() = default;
    virtual int FileWindowCount() const = 0;
    // The MDI children in index order (index 0 first).
    virtual std::vector<CombineChild*> Children() const = 0;
    virtual CombineChild* ActiveChild() const = 0;
    // TFormMain::OpenFileWindow without path or download source.
    virtual void OpenFileWindow(int pens, const INCORP_GRAPH& request) = 0;
    virtual void ShowMessage(const std::string& text) = 0;
};

class MergeJoinCommands {
public:
    MergeJoinCommands(MergeJoinHost& host, TitlePrompt& titles, const MessageTable& messages, int& joinCounter,
                      int& mergeCounter)
        : host_(host), titles_(titles), messages_(messages), joinCounter_(joinCounter), mergeCounter_(mergeCounter) {}

    void Merge();
    void Join();

private:
    struct Pair;
    bool TwoWindowsOpen(int tooFew, int tooMany) const;
    void V181Branch(const std::function<void(const std::vector<CombineChild*>&)>& branch);
    void MergeNewer(CombineChild* active, const char* name, ChildKind kind);
    void Combine(Pair pair, bool join, int pens, ChildKind activated);
    void Refuse(int message) const { host_.ShowMessage(messages_[static_cast<std::size_t>(message)]); }

    MergeJoinHost& host_;
    TitlePrompt& titles_;
    const MessageTable& messages_;
    int& joinCounter_;
    int& mergeCounter_;
};
