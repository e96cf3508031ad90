#pragma once

#include <QGroupBox>
#include <QStringList>

#include <functional>

class QAbstractButton;
class QButtonGroup;

// Runs a handler when the user checks a radio button that was not checked, as a VCL radio button's
// click handler runs: a click on the button already checked does nothing, and checking it from code
// runs nothing either. (Qt's clicked fires for a click on the checked button too.)
void OnRadioChosen(QAbstractButton* radio, std::function<void()> handler);

// A captioned group of radio buttons with one item index, as the VCL's TRadioGroup: ItemIndex -1
// means none is selected; setting the index from code runs no click handler, a click by the user
// that changes the index runs the handler after it changed (a click on the selected item runs
// nothing). Replacing the items leaves none selected.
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

    // The user clicked an item.
    void SetClickHandler(std::function<void()> handler) { onClick_ = std::move(handler); }

private:
    void Arrange();

    QButtonGroup* buttons_;
    int columns_ = 1;
    std::function<void()> onClick_;
};
