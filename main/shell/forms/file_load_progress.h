#pragma once

#include "platform/ui/paint_while_busy.h"

#include <QString>

#include <string>

class TFormProgress;

// A recording's open on the shared progress dialog: caption, the line, the bar. The open keeps the
// UI thread, so the dialog is drawn once shown and, as the open goes on, it and the windows behind
// it are drawn again, at most every 50 ms of the open. The dialog leaves the keyboard to the window
// the user works in: input waits for the end of the open and then goes there. The caption is cp1252;
// the line may name the file whole.
class FileLoadProgress {
public:
    void Show(TFormProgress& dialog, const std::string& caption);
    void Set(TFormProgress& dialog, const QString& line, int percent);
    void Hide(TFormProgress& dialog);

private:
    ThrottledBusyPaint painting_;
};
