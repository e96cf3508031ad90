#pragma once

class QTabWidget;

// Ctrl+Tab and Ctrl+Shift+Tab go to the next and the previous page of `tabs` (the hidden and the
// disabled ones passed over, round at the ends) wherever the focus is in its window. A tab widget
// hears the keys only when the focused field lets them through, and a drop-down list does not: it
// takes the key's tab character as a letter to look for among its items.
void SwitchTabsFromAnyField(QTabWidget& tabs);
