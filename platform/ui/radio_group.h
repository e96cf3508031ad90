#pragma once

#include <QGroupBox>
#include <QStringList>

#include <functional>

class QAbstractButton;
class QButtonGroup;

// Runs a handler when a radio button that was not checked becomes checked, whatever checked it: a
// click, an arrow key, or an accessibility action (a screen reader's toggle() or setChecked). A click
// on the button already checked changes nothing and runs nothing. The program's own fills set the
// button with its signals blocked, so they run nothing either.
void OnRadioChosen(QAbstractButton* radio, std::function<void()> handler);

// A captioned group of radio buttons with one item index, as the VCL's TRadioGroup: ItemIndex -1
// means none is selected; setting the index from code runs no click handler; a change of the index
// by the user, by mouse, key or accessibility action, runs the handler after it changed (a click on
// the selected item runs nothing). Replacing the items leaves none selected.
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr);

    int ItemIndex() const;
    // An index past the last item selects the last one, one below -1 is -1 (as the VCL clamps it).
    void SetItemIndex(int index);
    void SetItems(const QStringList& items);
    QStringList Items() const;
    // The items in this many columns, filled top to bottom, then left to right (1 by default).
    void SetColumns(int columns);

    // The user chose an item.
    void SetClickHandler(std::function<void()> handler) { onClick_ = std::move(handler); }

private:
    void Arrange();

    QButtonGroup* buttons_;
    int columns_ = 1;
    std::function<void()> onClick_;
};
