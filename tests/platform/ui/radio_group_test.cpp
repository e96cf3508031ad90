// The handler of a choice among radio buttons runs once for every change of the choice, whatever
// made it (a click, Space, a screen reader's "Toggle"), and never for a click on the button already
// chosen nor for the program's own fill.

#include "platform/ui/radio_group.h"
#include "tests/support/accessible_toggle.h"

#include <QRadioButton>
#include <QSignalBlocker>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

struct Step {
    const char* way;
    std::function<void()> act;
    std::vector<int> runs;  // the chosen item seen by each run of the handler
};

void Expect(const std::vector<Step>& steps, std::vector<int>& runs)
{
    for (const Step& step : steps) {
        runs.clear();
        step.act();
        EXPECT_EQ(runs, step.runs) << step.way;
    }
}

TEST(RadioGroup, TheHandlerRunsForEveryChoiceTheUserMakes)
{
    RadioGroup group("Paridade", {"Nenhuma", "Ímpar", "Par"});
    std::vector<int> runs;
    group.SetClickHandler([&] { runs.push_back(group.ItemIndex()); });
    const auto item = [&group](int i) { return group.findChildren<QRadioButton*>().value(i); };
    Expect({{"the program's index", [&] { group.SetItemIndex(2); }, {}},
            {"a click on the chosen item", [&] { item(2)->click(); }, {}},
            {"a click", [&] { item(1)->click(); }, {1}},
            {"Space", [&] { QTest::keyClick(item(0), Qt::Key_Space); }, {0}},
            {"a screen reader's Toggle", [&] { ToggleByAccessibility(item(2)); }, {2}},
            {"Toggle on the chosen item", [&] { ToggleByAccessibility(item(2)); }, {}},
            {"setChecked from outside the group", [&] { item(1)->setChecked(true); }, {1}},
            {"the program's index again", [&] { group.SetItemIndex(0); }, {}}},
           runs);
    EXPECT_EQ(group.ItemIndex(), 0);
}

TEST(RadioGroup, OneRadioButtonAmongOthersRunsItsHandlerWhenChosen)
{
    QWidget box;
    QRadioButton first("Em", &box);
    QRadioButton second("Pelo botão", &box);
    first.setChecked(true);
    std::vector<int> runs;
    OnRadioChosen(&first, [&] { runs.push_back(1); });
    OnRadioChosen(&second, [&] { runs.push_back(2); });
    Expect({{"a click on the chosen button", [&] { first.click(); }, {}},
            {"a click", [&] { second.click(); }, {2}},
            {"a screen reader's Toggle", [&] { ToggleByAccessibility(&first); }, {1}},
            {"a fill with signals blocked",
             [&] {
                 const QSignalBlocker fill(second);
                 second.setChecked(true);
             },
             {}}},
           runs);
    EXPECT_TRUE(second.isChecked());
    EXPECT_FALSE(first.isChecked());
}

}  // namespace
