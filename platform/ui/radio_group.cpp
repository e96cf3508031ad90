/*
 * Builds a group box whose radio buttons sit in a QButtonGroup with ids equal to their item
 * indices, so the checked id is the item index and -1 means none. Changes from code block signals
 * or uncheck directly; changes by the user reach the click handler through OnRadioChosen. Arrange
 * lays the buttons out column by column in a grid.
 */
#include "platform/ui/radio_group.h"

#include "platform/ui/handler_guard.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>
#include <QSignalBlocker>

#include <algorithm>

void OnRadioChosen(QAbstractButton* radio, std::function<void()> handler)
{
    // toggled, not clicked: clicked comes only from a click or a key, and also for a click on the
    // button already checked; an accessibility action checks the button without it.
    QObject::connect(radio, &QAbstractButton::toggled, radio, [handler = std::move(handler)](bool checked) {
        if (checked)
            handler();
    });
}

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), buttons_(new QButtonGroup(this))
{
    new QGridLayout(this);
    SetItems(items);
}

int RadioGroup::ItemIndex() const { return buttons_->checkedId(); }

void RadioGroup::SetItemIndex(int index)
{
    const int count = static_cast<int>(buttons_->buttons().size());
    // With three items, 7 becomes 2 and -5 becomes -1; with no items, every index becomes -1.
    index = std::clamp(index, -1, count - 1);
    if (index < 0) {
        if (QAbstractButton* checked = buttons_->checkedButton()) {
            // An exclusive group ignores unchecking its checked button, so exclusivity is lifted
            // for that one call.
            buttons_->setExclusive(false);
            checked->setChecked(false);
            buttons_->setExclusive(true);
        }
        return;
    }
    QAbstractButton* chosen = buttons_->button(index);
    // Blocks the chosen button's toggled signal, so no handler runs; the button losing the check
    // emits only toggled(false), which runs nothing.
    const QSignalBlocker fill(chosen);
    chosen->setChecked(true);
}

void RadioGroup::SetItems(const QStringList& items)
{
    // Deleting the old buttons leaves none checked, and the new ids start again at 0.
    for (QAbstractButton* button : buttons_->buttons()) {
        buttons_->removeButton(button);
        delete button;
    }
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        buttons_->addButton(button, i);
        OnRadioChosen(button, [this] {
            if (onClick_)
                guarded(onClick_);
        });
    }
    Arrange();
}

void RadioGroup::SetColumns(int columns)
{
    columns_ = std::max(1, columns);
    Arrange();
}

void RadioGroup::Arrange()
{
    auto* grid = static_cast<QGridLayout*>(layout());
    const QList<QAbstractButton*> items = buttons_->buttons();
    // Seven items in three columns give three rows, so item 4 goes to row 1, column 1.
    const int rows = std::max<int>(1, (static_cast<int>(items.size()) + columns_ - 1) / columns_);
    for (QAbstractButton* button : items)
        grid->removeWidget(button);
    for (QAbstractButton* button : items) {
        const int i = buttons_->id(button);
        grid->addWidget(button, i % rows, i / rows);
    }
}

QStringList RadioGroup::Items() const
{
    QStringList items;
    for (QAbstractButton* button : buttons_->buttons())
        items << button->text();
    return items;
}
