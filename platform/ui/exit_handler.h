#pragma once

#include <functional>

class QWidget;

// Runs a handler when the focus leaves a control for another control of its window, as the VCL's
// OnExit runs: not when another window (a message box, a list's drop-down) takes the activation,
// and not for Return. QLineEdit's editingFinished fires in those cases too, so a check that shows a
// box would run again as the box takes the focus, and show a second box for one entry.
//
// The handler runs guarded; when it fails (its error shown), the focus goes back to the control.
void OnExit(QWidget* control, std::function<void()> handler);
