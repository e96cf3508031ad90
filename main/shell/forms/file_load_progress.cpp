/*
 * Drives the shared progress dialog through one recording open. Show titles, sizes and shows the
 * dialog without taking focus, Set updates the line and the bar, and Hide takes the dialog down.
 * Each call reports to painting_, which throttles the repaints.
 */
#include "main/shell/forms/file_load_progress.h"

#include "main/shell/forms/uprogress.h"
#include "platform/cp1252.h"

#include <QLabel>

namespace {
constexpr int HeightWithCancel = 67;
}  // namespace

void FileLoadProgress::Show(TFormProgress& dialog, const std::string& caption) {
    dialog.setWindowTitle(Cp1252::ToQString(caption));
    // Only the height changes (to HeightWithCancel); the width stays as it is.
    dialog.resize(dialog.width(), HeightWithCancel);
    const bool shown = dialog.isVisible();
    dialog.setAttribute(Qt::WA_ShowWithoutActivating);
    dialog.show();
    dialog.SetPosition(0);
    // A dialog that is already visible is only stepped; a dialog shown for the first time starts
    // the throttled painting from itself.
    if (shown)
        painting_.Step();
    else
        painting_.Shown(&dialog);
}

void FileLoadProgress::Set(TFormProgress& dialog, const QString& line, int percent) {
    dialog.LabelColl->setText(line);
    dialog.SetPosition(percent);
    painting_.Step();
}

void FileLoadProgress::Hide(TFormProgress& dialog) {
    dialog.hide();
    dialog.setAttribute(Qt::WA_ShowWithoutActivating, false);  // the dialog's other jobs take input
    painting_.Done();
}
