#pragma once

class QApplication;

// Enter as the dialogs of the original platform take it, for every window of the program:
// - Enter in a field presses only the button a window names as its default (setDefault), or none.
//   Qt would make a dialog's first push button its default ("auto-default") and so press "..." or
//   OK from any field; here no push button is an auto-default one.
// - Enter (or keypad Enter) on a push or tool button that has the focus clicks that button, in
//   dialogs and other windows alike, and goes no further (the window's default is not pressed too).
// Enter with Ctrl, Alt or Shift is left to the windows that give it a meaning.
//
// Installed once on the application, before any window is made; it lives as long as the application.
void InstallEnterKeys(QApplication& application);
