#include "main/shell/merge_join_commands.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int PenLimit = 20;  // the refusal texts say 16; two full 8-pen windows and a few more pass
// Every series counts, 17 to 20 too: a join or merge that was saved and opened again shows them, and
// what is counted bounds the channels the new window takes (all of them, or the command is refused).
constexpr int CountedSeries = 20;

constexpr const char* AnyFile = "FormFile";
constexpr const char* V181File = "FormFileOLD2";  // case-sensitive: "FormFileOld..." does not match

enum Text {
    MergeTooFew = 14, MergeTooMany = 15, MergeNotSelected = 16, MergePens = 17, MergeIntervals = 18,
    MergePrompt = 19, MergeCaption = 20, JoinTooFew = 21, JoinTooMany = 22, JoinNotSelected = 23,
    JoinPens = 24, JoinOverlap = 25, JoinPrompt = 26, JoinCaption = 27, Incompatible = 90,
};

bool Named(const CombineChild* child, const char* part) {
    return child && child->Name().find(part) != std::string::npos;
}

// The children whose name contains `part`, met scanning from the last index down.
std::vector<CombineChild*> ScanDown(const std::vector<CombineChild*>& children, const char* part) {
    std::vector<CombineChild*> found;
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (Named(*it, part))
            found.push_back(*it);
    return found;
}

// The child other than `active` whose name contains `part` with the lowest index.
CombineChild* OtherThan(const std::vector<CombineChild*>& children, const CombineChild* active, const char* part) {
    for (CombineChild* child : children)
        if (child != active && Named(child, part))
            return child;
    return nullptr;
}

int CountOf(const std::vector<CombineChild*>& children, const char* part, ChildKind kind) {
    return static_cast<int>(std::count_if(children.begin(), children.end(), [&](const CombineChild* child) {
        return Named(child, part) && child->Kind() == kind;
    }));
}

// Shown pens among the series of every child whose name contains `part`.
int ShownPens(const std::vector<CombineChild*>& children, const char* part) {
    int pens = 0;
    for (const CombineChild* child : children)
        if (Named(child, part))
            for (int s = 0; s < CountedSeries; ++s)
                pens += child->SeriesShown(s) ? 1 : 0;
    return pens;
}

}  // namespace

CombineSource CombineSourceOf(const CDevice* recording, const CombineChild* window) {
    CombineSource source;
    source.Recording = recording;
    for (int k = 0; k < 20; ++k)
        source.Shown[static_cast<std::size_t>(k)] = window && window->SeriesShown(k);
    return source;
}

CDevice* CombineRequest(const INCORP_GRAPH& request) {
    const CombineSource first = CombineSourceOf(request.Data1, request.Window1);
    const CombineSource second = CombineSourceOf(request.Data2, request.Window2);
    return request.Mode == JoinMode ? JoinFileWindows(first, second, request.Title)
                                    : MergeFileWindows(first, second, request.Title);
}

HistoryGeneration GenerationWithoutFile(bool request, int pens, bool currentWindowOpen) {
    if (request && pens < 16)
        return currentWindowOpen ? GenerationV181 : GenerationOldest;
    return GenerationCurrent;
}

struct MergeJoinCommands::Pair {
    CombineChild* First;
    CombineChild* Second;
};

bool MergeJoinCommands::TwoWindowsOpen(int tooFew, int tooMany) const {
    const int open = host_.FileWindowCount();
    if (open != 2)
        Refuse(open < 2 ? tooFew : tooMany);
    return open == 2;
}

// The "Versão - " generation's branch of both commands: its two windows must be the children at
// index 0 and 1, and any error in it is refused as incompatible windows.
void MergeJoinCommands::V181Branch(const std::function<void(const std::vector<CombineChild*>&)>& branch) {
    try {
        const std::vector<CombineChild*> children = host_.Children();
        if (children.size() < 2 || !Named(children[0], V181File) || !Named(children[1], V181File))
            return Refuse(Incompatible);
        branch(children);
    } catch (const std::exception&) {
        Refuse(Incompatible);
    }
}

void MergeJoinCommands::Merge() {
    if (!TwoWindowsOpen(MergeTooFew, MergeTooMany))
        return;
    CombineChild* active = host_.ActiveChild();
    if (Named(active, V181File))
        return V181Branch([&](const std::vector<CombineChild*>&) { MergeNewer(active, V181File, ChildKind::FileOLD2); });
    if (!Named(active, AnyFile))
        return Refuse(MergeNotSelected);
    MergeNewer(active, AnyFile, ChildKind::File);
}

// The merge of the two windows of one generation named by `name`: the current generation's
// (`kind` File) falls back to the oldest one's when fewer or more than two current windows are open.
void MergeJoinCommands::MergeNewer(CombineChild* active, const char* name, ChildKind kind) {
    const std::vector<CombineChild*> children = host_.Children();
    CombineChild* other = OtherThan(children, active, name);
    const int ofKind = CountOf(children, name, kind);
    if (ofKind == 1)
        return Refuse(Incompatible);
    if (kind == ChildKind::FileOLD2 && ofKind != 2)
        return;
    ChildKind activated = kind;
    if (ofKind != 2) {
        if (active->Kind() != ChildKind::FileOld || !other || other->Kind() != ChildKind::FileOld)
            return Refuse(Incompatible);
        activated = ChildKind::File;
    } else if (!other || other->Kind() != kind || active->Kind() != kind) {
        return Refuse(Incompatible);
    }
    Combine({active, other}, false, ShownPens(children, name), activated);
}

void MergeJoinCommands::Join() {
    if (!TwoWindowsOpen(JoinTooFew, JoinTooMany))
        return;
    CombineChild* active = host_.ActiveChild();
    if (Named(active, V181File))
        return V181Branch([&](const std::vector<CombineChild*>& children) {
            const int ofKind = CountOf(children, V181File, ChildKind::FileOLD2);
            if (ofKind == 1)
                return Refuse(Incompatible);
            if (ofKind != 2)
                return;
            const std::vector<CombineChild*> windows = ScanDown(children, V181File);
            Combine({windows.at(0), windows.at(1)}, true, ShownPens(children, V181File), ChildKind::FileOLD2);
        });
    const std::vector<CombineChild*> children = host_.Children();
    if (!Named(active, AnyFile))
        return Refuse(JoinNotSelected);
    const int current = CountOf(children, AnyFile, ChildKind::File);
    if (current == 1)
        return Refuse(Incompatible);
    const std::vector<CombineChild*> windows = ScanDown(children, AnyFile);
    const ChildKind kind = current == 2 ? ChildKind::File : ChildKind::FileOld;
    if (windows.size() != 2 || windows[0]->Kind() != kind || windows[1]->Kind() != kind)
        return Refuse(Incompatible);
    Combine({windows[0], windows[1]}, true, ShownPens(children, AnyFile), kind);
}

// The common end of both commands: the pen and interval checks, the title, the request and the
// new window, then the activation of the window that is active afterwards.
void MergeJoinCommands::Combine(Pair pair, bool join, int pens, ChildKind activated) {
    if (pens > PenLimit)
        return Refuse(join ? JoinPens : MergePens);
    CDevice* first = pair.First->Recording();
    CDevice* second = pair.Second->Recording();
    if (!first || !second)
        return Refuse(Incompatible);
    if (!join && first->BaseInterval != second->BaseInterval)
        return Refuse(MergeIntervals);
    if (join) {
        // Recordings that cross in time would give a time axis that runs back: the earlier one goes
        // first, and recordings that overlap are refused.
        const auto span1 = CombineTimeSpan(CombineSourceOf(first, pair.First));
        const auto span2 = CombineTimeSpan(CombineSourceOf(second, pair.Second));
        if (span1 && span2) {
            if (span2->First < span1->First) {
                std::swap(pair.First, pair.Second);
                std::swap(first, second);
            }
            const auto& earlier = span2->First < span1->First ? *span2 : *span1;
            const auto& later = span2->First < span1->First ? *span1 : *span2;
            if (later.First < earlier.Last)
                return Refuse(JoinOverlap);
        }
    }
    const std::optional<std::string> title = titles_.AskTitle(messages_[join ? JoinPrompt : MergePrompt]);
    if (!title)
        return;
    INCORP_GRAPH request;
    request.Mode = join ? JoinMode : MergeMode;
    request.Title = *title;
    int& counter = join ? joinCounter_ : mergeCounter_;
    request.Caption = messages_[join ? JoinCaption : MergeCaption] + std::to_string(counter++);
    request.Data1 = first;
    request.Data2 = second;
    request.Window1 = pair.First;
    request.Window2 = pair.Second;
    host_.OpenFileWindow(pens, request);
    if (CombineChild* now = host_.ActiveChild())
        if (now->Kind() == ChildKind::Graph || now->Kind() == activated)
            now->FormActivate();
}
