#pragma once

// Whether a window can be read at the font it is shown with: every text whole within its widget,
// every control within its parent, and no control lying over another. The window must be shown
// (its layouts applied); only what is visible is looked at.

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QWidget>

#include <string>
#include <vector>

namespace text_fit {

inline std::string Describe(const QWidget* w)
{
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(w))
        text = label->text();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        text = button->text();
    else if (const auto* box = qobject_cast<const QGroupBox*>(w))
        text = box->title();
    else if (const auto* combo = qobject_cast<const QComboBox*>(w))
        text = combo->currentText();
    else if (const auto* edit = qobject_cast<const QLineEdit*>(w))
        text = edit->displayText();
    return (w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName()).toStdString() +
           " \"" + text.toStdString() + "\"";
}

// The width a widget needs to show its text whole, and the height of that text; an empty size
// when it shows no text or lays its text out itself.
inline QSize Needed(const QWidget* w)
{
    const QFontMetrics fm = w->fontMetrics();
    QStyle* style = w->style();
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return label->text().isEmpty() || label->wordWrap() ? QSize() : label->minimumSizeHint();
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w))
        return static_cast<const QAbstractButton*>(w)->text().isEmpty() ? QSize() : w->sizeHint();
    if (const auto* button = qobject_cast<const QPushButton*>(w)) {
        if (button->text().isEmpty())
            return {};
        const QSize text = fm.size(Qt::TextShowMnemonic, button->text());
        QStyleOptionButton option;
        option.initFrom(button);
        const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
        const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button);
        return {text.width() + margin + 2 * frame, text.height()};
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
        if (combo->currentText().isEmpty())
            return {};
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        option.currentText = combo->currentText();
        const QSize text(fm.horizontalAdvance(combo->currentText()) + 4, fm.height());
        return style->sizeFromContents(QStyle::CT_ComboBox, &option, text, combo);
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
        if (edit->displayText().isEmpty())
            return {};
        QStyleOptionFrame option;
        option.initFrom(edit);
        const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
        // Qt's line edit keeps 2 pixels between its frame and its text on each side.
        return {fm.horizontalAdvance(edit->displayText()) + 2 * frame + 4 + 1, fm.height()};
    }
    return {};
}

// The controls a person reads or uses, not the parts Qt builds inside its own widgets.
inline bool IsControl(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QTabBar*>(p))
            return false;
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QProgressBar*>(w) || qobject_cast<const QGroupBox*>(w);
}

inline QRect InWindow(const QWidget* w, const QWidget& window) { return QRect(w->mapTo(&window, QPoint(0, 0)), w->size()); }

// One line per fault: a text cut, a control out of its parent, two controls on each other.
inline std::vector<std::string> Faults(const QWidget& window)
{
    std::vector<std::string> faults;
    std::vector<const QWidget*> controls;
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisible() || w->window() != &window || !IsControl(w))
            continue;
        controls.push_back(w);
        const QSize needed = Needed(w);
        if (needed.isValid() && (w->width() < needed.width() || w->height() < needed.height()))
            faults.push_back("cut: " + Describe(w) + " is " + std::to_string(w->width()) + "x" + std::to_string(w->height()) +
                             ", needs " + std::to_string(needed.width()) + "x" + std::to_string(needed.height()));
        if (const auto* box = qobject_cast<const QGroupBox*>(w); box && !box->title().isEmpty()) {
            QStyleOptionGroupBox option;
            option.initFrom(box);
            option.text = box->title();
            option.textAlignment = box->alignment();
            option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
            option.features = box->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
            const QRect title = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
            if (title.right() >= box->width())
                faults.push_back("cut: title of " + Describe(w) + " ends at " + std::to_string(title.right()) + ", the box at " +
                                 std::to_string(box->width()));
        }
        if (const QWidget* parent = w->parentWidget(); parent && parent != &window) {
            if (!QRect(QPoint(0, 0), parent->size()).contains(w->geometry()))
                faults.push_back("out: " + Describe(w) + " leaves " + Describe(parent));
        } else if (!window.rect().contains(w->geometry())) {
            faults.push_back("out: " + Describe(w) + " leaves the window");
        }
    }
    for (const QTabBar* bar : window.findChildren<QTabBar*>())
        for (int i = 0; bar->isVisible() && i < bar->count(); ++i)
            if (bar->isTabVisible(i) && bar->tabRect(i).right() >= bar->width())
                faults.push_back("cut: tab \"" + bar->tabText(i).toStdString() + "\"");
    for (size_t a = 0; a < controls.size(); ++a)
        for (size_t b = a + 1; b < controls.size(); ++b) {
            const QWidget* x = controls[a];
            const QWidget* y = controls[b];
            if (x->isAncestorOf(y) || y->isAncestorOf(x))
                continue;
            if (InWindow(x, window).intersects(InWindow(y, window)))
                faults.push_back("over: " + Describe(x) + " and " + Describe(y));
        }
    return faults;
}

// The faults one to a line, for a failure message.
inline std::string Lines(const std::vector<std::string>& faults)
{
    std::string all;
    for (const std::string& f : faults)
        all += f + "\n";
    return all;
}

}  // namespace text_fit
