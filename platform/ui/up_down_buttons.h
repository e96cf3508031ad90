#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// The up and down arrows beside a number edit: a click (held, it repeats) or the Up and Down keys
// in the edit step the edit's number by one within [Min, Max], without wrapping, and write it
// back. The edit's text stays the user's between steps: an edit that holds no number steps from 0,
// one outside the range from the nearer limit.
class UpDownButtons : public QWidget {
public:
    UpDownButtons(QLineEdit* buddy, int minimum, int maximum, QWidget* parent = nullptr);

    void Step(int by);

    QToolButton* Up;
    QToolButton* Down;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* buddy_;
    int min_;
    int max_;
};
