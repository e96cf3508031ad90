/*
 * Puts two stacked arrow buttons beside an integer line edit and steps its number from either a
 * click or the Up and Down keys, which an event filter on the edit catches. Both paths end in
 * Step, which parses the text, clamps it into range, adds the step and writes the result back; the
 * edit's text is the only state kept.
 */
#include "platform/ui/up_down_buttons.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QToolButton* ArrowButton(QWidget* parent, Qt::ArrowType arrow) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);  // the edit keeps the focus, as beside a spin field
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    button->setFixedWidth(16);
    return button;
}

}  // namespace

UpDownButtons::UpDownButtons(QLineEdit* buddy, int minimum, int maximum, QWidget* parent)
    : QWidget(parent), Up(ArrowButton(this, Qt::UpArrow)), Down(ArrowButton(this, Qt::DownArrow)), buddy_(buddy),
      min_(minimum), max_(maximum) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(Up);
    column->addWidget(Down);
    setFixedSize(16, buddy->sizeHint().height());
    connect(Up, &QToolButton::clicked, this, [this] { Step(+1); });
    connect(Down, &QToolButton::clicked, this, [this] { Step(-1); });
    buddy->installEventFilter(this);
}

void UpDownButtons::Step(int by) {
    bool number = false;
    const long long value = buddy_->text().toLongLong(&number);
    // Kept in long long so that from + by cannot overflow at the int limits; in the range 1..10,
    // the text "abc" steps up to 2 and "15" stays 10.
    const long long from = number ? std::clamp<long long>(value, min_, max_) : std::clamp(0, min_, max_);
    buddy_->setText(QString::number(std::clamp<long long>(from + by, min_, max_)));
}

bool UpDownButtons::eventFilter(QObject* watched, QEvent* event) {
    if (watched == buddy_ && event->type() == QEvent::KeyPress && isEnabled()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? +1 : -1);
            // Consumed, so the edit never sees these keys.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
