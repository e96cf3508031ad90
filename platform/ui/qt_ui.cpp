/*
 * Implements the Ui service with modal Qt dialogs, each built and run inside OnUiThread, which
 * marks the dialog's opening for the current job and, from a worker thread, runs it on the UI
 * thread through a blocking queued call. Message boxes map Ui answers to Qt standard buttons
 * through one shared table, in its order. File dialogs translate the request's filter and its
 * one-based filter index. Colours pass through the Windows colour conversions. Every dialog is
 * parented to whatever window is active when it opens.
 */
#include "platform/ui/qt_ui.h"

#include "platform/file_filter.h"
#include "platform/ui/application_title.h"
#include "platform/ui/dialog_exits.h"
#include "platform/ui/user_job.h"
#include "platform/ui/win_colour.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QThread>

#include <functional>
#include <utility>

namespace {

// Runs a dialog on the UI thread; a worker thread waits for it. A job that asks keeps what was given
// before the dialog showed (UserJob::DialogOpens).
template <typename Result>
Result OnUiThread(const std::function<Result()>& show) {
    QCoreApplication* app = QCoreApplication::instance();
    const auto opened = [&] {
        UserJob::DialogOpens();
        return show();
    };
    // With no application object, or already on the UI thread, the dialog runs here, since a
    // blocking queued call to the calling thread itself would deadlock.
    if (!app || QThread::currentThread() == app->thread())
        return opened();
    // The queued lambda writes through references into this frame, which stays alive because the
    // caller is blocked until the call returns.
    Result result{};
    QMetaObject::invokeMethod(app, [&] { result = opened(); }, Qt::BlockingQueuedConnection);
    return result;
}

QWidget* Parent() {
    return QApplication::activeWindow();
}

QString CaptionOr(const QString& caption) {
    return caption.isEmpty() ? ApplicationTitle() : caption;
}

QMessageBox::Icon BoxIcon(Ui::Icon icon) {
    switch (icon) {
    case Ui::Icon::None:
        return QMessageBox::NoIcon;
    case Ui::Icon::Information:
        return QMessageBox::Information;
    case Ui::Icon::Warning:
        return QMessageBox::Warning;
    case Ui::Icon::Error:
        return QMessageBox::Critical;
    case Ui::Icon::Question:
        return QMessageBox::Question;
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer.
    return QMessageBox::NoIcon;
}

// The order of this table is the order in which buttons are added to a box and the order in which
// AnswerOf looks for a match.
constexpr std::pair<Ui::Answer, QMessageBox::StandardButton> kButtons[] = {
    {Ui::Answer::Ok, QMessageBox::Ok},         {Ui::Answer::Cancel, QMessageBox::Cancel},
    {Ui::Answer::Yes, QMessageBox::Yes},       {Ui::Answer::No, QMessageBox::No},
    {Ui::Answer::Abort, QMessageBox::Abort},   {Ui::Answer::Retry, QMessageBox::Retry},
    {Ui::Answer::Ignore, QMessageBox::Ignore},
};

QMessageBox::StandardButton ButtonOf(Ui::Answer answer) {
    for (const auto& [a, button] : kButtons)
        if (a == answer)
            return button;
    return QMessageBox::NoButton;
}

// A button the box did not offer, or any other result of exec, becomes the answer that escape
// gives.
Ui::Answer AnswerOf(int button, Ui::Buttons buttons) {
    for (const auto& [answer, b] : kButtons)
        if (b == button && OffersAnswer(buttons, answer))
            return answer;
    return EscapeAnswer(buttons);
}

std::optional<Ui::FileAnswer> RunFileDialog(const Ui::FileRequest& request, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(Parent(), request.caption, request.initialFolder);
    dialog.setAcceptMode(mode);
    // Only an open dialog without newFileAllowed requires an existing file; a save dialog accepts
    // any name.
    const bool existing = mode == QFileDialog::AcceptOpen && !request.newFileAllowed;
    dialog.setFileMode(existing ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    const QStringList filters = VclFilterToNameFilters(request.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // filterIndex is one-based, and an index out of range falls back to the first filter: with
        // two filters, an index of 0 or 3 selects the first.
        dialog.selectNameFilter(filters.value(request.filterIndex - 1, filters.front()));
    }
    // A save dialog returns the name as chosen and asks nothing: Ui::SaveFile completes it and asks
    // before replacing the completed name (a suffix the dialog appended would pass its replace
    // question, as a desktop's own dialog does; its own question beside ours would be a second one).
    if (mode == QFileDialog::AcceptOpen && !request.defaultExt.isEmpty())
        dialog.setDefaultSuffix(request.defaultExt);
    if (mode == QFileDialog::AcceptSave)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    // Cancel, or an acceptance with nothing selected, gives no answer.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // A chosen filter that is not in the list returns the request's index unchanged; otherwise the
    // position becomes one-based again, so the second filter gives 2.
    const auto index = filters.indexOf(dialog.selectedNameFilter());
    return Ui::FileAnswer{dialog.selectedFiles().front(), index < 0 ? request.filterIndex : int(index) + 1};
}

}  // namespace

void QtUi::Message(Icon icon, const QString& caption, const QString& text) {
    Ask(icon, caption, text, Buttons::Ok);
}

Ui::Answer QtUi::Ask(Icon icon, const QString& caption, const QString& text, Buttons buttons,
                     std::optional<Answer> defaultButton) {
    return OnUiThread<Answer>([&] {
        // The box starts with no buttons; the offered ones are added in table order.
        QMessageBox box(BoxIcon(icon), CaptionOr(caption), text, QMessageBox::NoButton, Parent());
        for (const auto& [answer, button] : kButtons)
            if (OffersAnswer(buttons, answer))
                box.addButton(button);
        // Enter presses the named button, else the first one (no button is a default by itself).
        const bool named = defaultButton && OffersAnswer(buttons, *defaultButton);
        box.setDefaultButton(ButtonOf(named ? *defaultButton : FirstAnswer(buttons)));
        // When the buttons allow closing without a choice, Esc and the close box press the escape
        // answer's button; otherwise the box goes to ExitOnlyByButtons.
        if (ClosesWithoutChoice(buttons))
            box.setEscapeButton(box.button(ButtonOf(EscapeAnswer(buttons))));
        else
            ExitOnlyByButtons(box);
        return AnswerOf(box.exec(), buttons);
    });
}

std::optional<Ui::FileAnswer> QtUi::OpenFile(const FileRequest& request) {
    return OnUiThread<std::optional<FileAnswer>>([&] { return RunFileDialog(request, QFileDialog::AcceptOpen); });
}

std::optional<Ui::FileAnswer> QtUi::ChooseSaveFile(const FileRequest& request) {
    return OnUiThread<std::optional<FileAnswer>>([&] { return RunFileDialog(request, QFileDialog::AcceptSave); });
}

std::optional<std::uint32_t> QtUi::ChooseColour(std::uint32_t colour) {
    return OnUiThread<std::optional<std::uint32_t>>([&]() -> std::optional<std::uint32_t> {
        const QColor chosen = QColorDialog::getColor(ToQColor(colour), Parent());
        // getColor returns an invalid colour when the dialog is cancelled.
        if (!chosen.isValid())
            return std::nullopt;
        return ToWindowsColour(chosen);
    });
}

std::optional<QString> QtUi::InputText(const QString& caption, const QString& prompt, const QString& text) {
    return OnUiThread<std::optional<QString>>([&]() -> std::optional<QString> {
        // ok is set only on acceptance, so an accepted empty text is still told apart from a
        // cancel.
        bool ok = false;
        const QString entered = QInputDialog::getText(Parent(), caption, prompt, QLineEdit::Normal, text, &ok);
        if (!ok)
            return std::nullopt;
        return entered;
    });
}
