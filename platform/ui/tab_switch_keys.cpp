#include "platform/ui/tab_switch_keys.h"

#include <QKeySequence>
#include <QShortcut>
#include <QTabWidget>

namespace {

// The page `step` pages on from the current one that can be shown; the current one when none can.
int PageOn(const QTabWidget& tabs, int step)
{
    const int count = tabs.count();
    int page = tabs.currentIndex();
    for (int passed = 0; passed < count; ++passed) {
        page = (page + step + count) % count;
        if (tabs.isTabEnabled(page) && tabs.isTabVisible(page))
            return page;
    }
    return tabs.currentIndex();
}

void OnKeys(QTabWidget& tabs, const QList<QKeySequence>& keys, int step)
{
    auto* shortcut = new QShortcut(tabs.window());
    shortcut->setKeys(keys);
    shortcut->setContext(Qt::WindowShortcut);
    const auto go = [&tabs, step] {
        if (tabs.isVisible() && tabs.count() > 1)
            tabs.setCurrentIndex(PageOn(tabs, step));
    };
    QObject::connect(shortcut, &QShortcut::activated, &tabs, go);
    // Shift+Tab comes as Backtab from some keyboards and as Tab from others: the two sequences
    // may both match one key press.
    QObject::connect(shortcut, &QShortcut::activatedAmbiguously, &tabs, go);
}

}  // namespace

void SwitchTabsFromAnyField(QTabWidget& tabs)
{
    OnKeys(tabs, {QKeySequence(Qt::CTRL | Qt::Key_Tab)}, 1);
    OnKeys(tabs, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)}, -1);
}
