// The merge and join commands over scripted windows: the order of their checks and refusals, the
// request they build, the title prompt and the activation afterwards.

#include "main/shell/merge_join_commands.h"
#include "platform/cp1252.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>

namespace {

// A start time in the recordings' day-based time unit; adding 1 gives a recording one day later.
constexpr double Day0 = 45361.5;
// One second as a fraction of a day, the unit all sample times here use.
constexpr double Second = 1.0 / 86400.0;

// A recording of one channel of `samples` samples a second apart from `start`.
std::unique_ptr<CDevice> Recording(double start, int samples, double interval = Second) {
    // The interval parameter sets only BaseInterval; samples always stay one second apart, so a
    // different interval changes only what merge compares.
    auto d = std::make_unique<CDevice>(DEV_ID{});
    const int32_t counts[1] = {samples};
    d->SetChannelCounts(counts, 1);
    d->BaseInterval = interval;
    d->FirstTime = start;
    for (int j = 0; j < samples; ++j) {
        d->Times[0][static_cast<size_t>(j)] = start + j * Second;
        d->Values[0][static_cast<size_t>(j)] = static_cast<float>(j);
    }
    // Sample j sits at start + j seconds with value j, so ten samples give LastTime = start + 9 s.
    d->LastTime = start + (samples - 1) * Second;
    return d;
}

class FakeChild : public CombineChild {
public:
    FakeChild(ChildKind kind, std::string name, int shownPens = 0, CDevice* recording = nullptr)
        : kind_(kind), name_(std::move(name)), shown_(shownPens), recording_(recording) {}
    ChildKind Kind() const override { return kind_; }
    std::string Name() const override { return name_; }
    // The first shownPens series count as shown; the command adds these counts, for example 12 + 8
    // = 20 pens.
    bool SeriesShown(int series) const override { return series < shown_; }
    // The recording is not owned; tests keep it alive in unique_ptrs.
    CDevice* Recording() const override { return recording_; }
    void FormActivate() override { ++activations; }
    int activations = 0;

private:
    ChildKind kind_;
    std::string name_;
    int shown_;
    CDevice* recording_;
};

// The title dialog answered from a script: each question takes the next answer (nothing: closed
// without OK). An unscripted question is a test failure.
class ScriptedTitles : public TitlePrompt {
public:
    std::optional<std::string> AskTitle(const std::string& prompt) override {
        prompts.push_back(prompt);
        if (answers.empty()) {
            ADD_FAILURE() << "unscripted title question: " << prompt;
            return std::nullopt;
        }
        const auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // Leftover answers fail the test at teardown, so every scripted answer must be used.
    ~ScriptedTitles() override { EXPECT_TRUE(answers.empty()) << "scripted titles left unasked"; }

    std::deque<std::optional<std::string>> answers;
    std::vector<std::string> prompts;
};

// What the host was asked to open: the pen count and the request.
struct Opened {
    int pens;
    INCORP_GRAPH request;
};

class FakeHost : public MergeJoinHost {
public:
    int FileWindowCount() const override { return count; }
    std::vector<CombineChild*> Children() const override { return children; }
    // Until a window is opened this returns active; afterwards it returns activeAfter if set,
    // which stands for the new window the command then activates.
    CombineChild* ActiveChild() const override { return opened && activeAfter ? activeAfter : active; }
    // Only the latest request is recorded; no window is created.
    void OpenFileWindow(int pens, const INCORP_GRAPH& request) override { opened = Opened{pens, request}; }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }

    // The default of 2 passes the window-count checks.
    int count = 2;
    std::vector<CombineChild*> children;  // index order
    CombineChild* active = nullptr;
    CombineChild* activeAfter = nullptr;
    std::optional<Opened> opened;
    std::vector<std::string> messages;
};

class MergeJoin : public ::testing::Test {
protected:
    // Messages are filled as msgN so each refusal names its index; 20 and 27 get real caption
    // prefixes because captions append the counter to them.
    MergeJoin() : commands(host, titles, messages, joinCounter, mergeCounter) {
        for (int i = 0; i < kMessageCount; ++i)
            messages[static_cast<size_t>(i)] = "msg" + std::to_string(i);
        messages[20] = Cp1252::FromUtf8("Gráfico Sobreposição ");
        messages[27] = Cp1252::FromUtf8("Gráfico Junção ");
    }

    // Two windows in index order, the first active.
    void Windows(FakeChild& first, FakeChild& second) {
        host.children = {&first, &second};
        host.active = &first;
    }
    std::vector<std::string> Refusals() const { return host.messages; }

    FakeHost host;
    ScriptedTitles titles;
    MessageTable messages;
    int joinCounter = 1;
    int mergeCounter = 1;
    MergeJoinCommands commands;
    // early and late span nine seconds each, one day apart, so they never overlap.
    std::unique_ptr<CDevice> early = Recording(Day0, 10);
    std::unique_ptr<CDevice> late = Recording(Day0 + 1, 10);
};

TEST_F(MergeJoin, RefusalsComeInTheirOrderWithTheirMessages) {
    // A 2 s base interval that differs from the others', for the interval refusal.
    auto other = Recording(Day0, 10, 2 * Second);
    FakeChild file1(ChildKind::File, "FormFile", 8, early.get()), file2(ChildKind::File, "FormFile_1", 8, late.get());
    FakeChild wide(ChildKind::File, "FormFile_2", 13, late.get()), slow(ChildKind::File, "FormFile_3", 4, other.get());
    FakeChild old(ChildKind::FileOld, "FormFileOld", 8, late.get()), v181(ChildKind::FileOLD2, "FormFileOLD2", 8, late.get());
    FakeChild graph(ChildKind::Graph, "FormGraph");
    // A join or merge opened again shows series 17 to 20 as well: with one more pen, 21 channels.
    FakeChild full(ChildKind::File, "FormFile_4", 20, early.get()), single(ChildKind::File, "FormFile_5", 1, late.get());
    struct Case {
        const char* what;
        bool join;
        int count;
        std::vector<CombineChild*> children;
        std::string message;  // empty: nothing shown, nothing opened
    };
    // Each case expects exactly one refusal message and no opened window.
    const Case cases[] = {
        {"one window", false, 1, {&file1, &file2}, "msg14"},
        {"three windows", false, 3, {&file1, &file2}, "msg15"},
        {"a live chart active", false, 2, {&graph, &file1, &file2}, "msg16"},
        {"one current window and one oldest", false, 2, {&file1, &old}, "msg90"},
        {"21 pens", false, 2, {&file1, &wide}, "msg17"},
        {"different base intervals", false, 2, {&file1, &slow}, "msg18"},
        {"oldest beside 1.81", false, 2, {&old, &v181}, "msg90"},
        {"1.81 without a second at index 1", false, 2, {&v181, &graph, &old}, "msg90"},
        {"one 1.81 window named so", false, 2, {&v181, &file1}, "msg90"},
        {"join: one window", true, 1, {&file1, &file2}, "msg21"},
        {"join: three windows", true, 3, {&file1, &file2}, "msg22"},
        {"join: a live chart active", true, 2, {&graph, &file1}, "msg23"},
        {"join: 21 pens", true, 2, {&file1, &wide}, "msg24"},
        {"21 pens, four past series 16", false, 2, {&full, &single}, "msg17"},
        {"join: 21 pens, four past series 16", true, 2, {&single, &full}, "msg24"},
        {"join: current beside oldest", true, 2, {&file1, &old}, "msg90"},
    };
    for (const Case& c : cases) {
        // Assigning into the member keeps the same object that commands refers to, so each case
        // starts from a fresh host.
        host = FakeHost();
        host.count = c.count;
        host.children = c.children;
        // The first listed child is active.
        host.active = c.children.front();
        c.join ? commands.Join() : commands.Merge();
        EXPECT_EQ(host.messages, std::vector<std::string>{c.message}) << c.what;
        EXPECT_FALSE(host.opened) << c.what;
    }
    // Refusals never advance either counter.
    EXPECT_EQ(mergeCounter, 1);
    EXPECT_EQ(joinCounter, 1);
}

TEST_F(MergeJoin, MergeTakesTheActiveWindowFirstAndCountsItsCaption) {
    FakeChild file1(ChildKind::File, "FormFile", 12, early.get()), file2(ChildKind::File, "FormFile_1", 8, late.get());
    FakeChild graph(ChildKind::Graph, "FormGraph");
    host.children = {&file2, &file1};
    host.active = &file1;  // active, at index 1 (the frame was behind)
    host.activeAfter = &graph;
    titles.answers.push_back("Forno");
    commands.Merge();
    ASSERT_TRUE(host.opened);
    // 12 shown pens from file1 plus 8 from file2; 13 + 8 = 21 is refused in the test above.
    EXPECT_EQ(host.opened->pens, 20);  // at the limit: allowed
    const INCORP_GRAPH& r = host.opened->request;
    EXPECT_EQ(r.Mode, MergeMode);
    EXPECT_EQ(r.Title, "Forno");
    // The caption is message 20 followed by the counter's value before the increment, 1; the
    // counter then becomes 2.
    EXPECT_EQ(r.Caption, Cp1252::FromUtf8("Gráfico Sobreposição 1"));
    // The active window becomes Window1 even though it sits at index 1.
    EXPECT_EQ(r.Window1, &file1);
    EXPECT_EQ(r.Data1, early.get());
    EXPECT_EQ(r.Window2, &file2);
    EXPECT_EQ(mergeCounter, 2);
    // graph, the active child after opening, is activated exactly once.
    EXPECT_EQ(graph.activations, 1);
    // The title prompt is message 19.
    EXPECT_EQ(titles.prompts, std::vector<std::string>{"msg19"});

    // A title dialog closed without OK ends the command without counting.
    host.opened.reset();
    titles.answers.push_back(std::nullopt);
    commands.Merge();
    EXPECT_FALSE(host.opened);
    EXPECT_EQ(mergeCounter, 2);
    // A cancelled title produces no refusal message either.
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(MergeJoin, JoinPutsTheEarlierRecordingFirstAndRefusesOverlap) {
    struct Case {
        const char* what;
        double lowerIndexStart;   // children[0]
        double higherIndexStart;  // children[1]
        bool firstIsHigherIndex;
        bool refused;
    };
    // Each recording has ten samples spanning nine seconds.
    const Case cases[] = {
        {"higher index earlier", Day0 + 1, Day0, true, false},
        {"higher index later: reversed", Day0, Day0 + 1, false, false},
        {"touching at one second", Day0 + 9 * Second, Day0, true, false},
        {"overlapping", Day0 + 5 * Second, Day0, false, true},
    };
    for (const Case& c : cases) {
        auto a = Recording(c.lowerIndexStart, 10);
        auto b = Recording(c.higherIndexStart, 10);
        // Names run opposite to index order, so the order shown comes from start times, not names.
        FakeChild low(ChildKind::File, "FormFile_1", 4, a.get()), high(ChildKind::File, "FormFile", 4, b.get());
        host = FakeHost();
        Windows(low, high);
        if (!c.refused)
            titles.answers.push_back("J");
        commands.Join();
        if (c.refused) {
            EXPECT_EQ(host.messages, std::vector<std::string>{"msg25"}) << c.what;
            EXPECT_FALSE(host.opened) << c.what;
            continue;
        }
        ASSERT_TRUE(host.opened) << c.what;
        const INCORP_GRAPH& r = host.opened->request;
        EXPECT_EQ(r.Mode, JoinMode);
        EXPECT_EQ(r.Window1, c.firstIsHigherIndex ? &high : &low) << c.what;
        EXPECT_EQ(r.Data1, c.firstIsHigherIndex ? b.get() : a.get()) << c.what;
        // 4 + 4 shown pens.
        EXPECT_EQ(host.opened->pens, 8);
    }
    // Three joins opened, each adding one to a counter that started at 1; the refused case neither
    // prompts nor counts.
    EXPECT_EQ(joinCounter, 4);
    EXPECT_EQ(titles.prompts, std::vector<std::string>(3, "msg26"));
}

TEST_F(MergeJoin, EachGenerationActivatesItsOwnKindAfterwards) {
    struct Case {
        bool join;
        ChildKind kind;
        const char* name1;
        const char* name2;
        ChildKind activated;
    };
    // Merging oldest windows activates a current-kind window; every other case activates a window
    // of the inputs' own kind.
    const Case cases[] = {
        {false, ChildKind::FileOLD2, "FormFileOLD2", "FormFileOLD2_1", ChildKind::FileOLD2},
        {true, ChildKind::FileOLD2, "FormFileOLD2", "FormFileOLD2_1", ChildKind::FileOLD2},
        {false, ChildKind::FileOld, "FormFileOld", "FormFileOld_1", ChildKind::File},
        {true, ChildKind::FileOld, "FormFileOld", "FormFileOld_1", ChildKind::FileOld},
        {true, ChildKind::File, "FormFile", "FormFile_1", ChildKind::File},
    };
    for (const Case& c : cases) {
        FakeChild w1(c.kind, c.name1, 3, early.get()), w2(c.kind, c.name2, 3, late.get());
        FakeChild newFile(ChildKind::File, "FormFile_9"), newOld(ChildKind::FileOld, "FormFileOld_9"),
            newV181(ChildKind::FileOLD2, "FormFileOLD2_9");
        // Each candidate is offered as the active child after opening; only the one of the
        // expected kind is activated.
        for (FakeChild* after : {&newFile, &newOld, &newV181}) {
            host = FakeHost();
            Windows(w2, w1);  // the later recording at index 0: a join takes the other first anyway
            host.activeAfter = after;
            titles.answers.push_back("T");
            c.join ? commands.Join() : commands.Merge();
            ASSERT_TRUE(host.opened);
            // 3 + 3 shown pens.
            EXPECT_EQ(host.opened->pens, 6);
            EXPECT_EQ(after->activations, after->Kind() == c.activated ? 1 : 0) << c.name1 << c.join;
        }
    }
}

// Twelve pens give V181 when the third argument is true and oldest when it is false; sixteen pens
// give current, and so does a false first argument.
TEST(NewWindowClass, FollowsTheRequestAndThePens) {
    EXPECT_EQ(GenerationWithoutFile(true, 12, true), GenerationV181);
    EXPECT_EQ(GenerationWithoutFile(true, 12, false), GenerationOldest);
    EXPECT_EQ(GenerationWithoutFile(true, 16, false), GenerationCurrent);
    EXPECT_EQ(GenerationWithoutFile(false, 0, true), GenerationCurrent);
}

}  // namespace
