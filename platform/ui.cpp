/*
 * Holds the program's single user-interface service behind an atomic pointer, with a fallback that
 * logs instead of showing anything. It also keeps the shared rules for dialogs: the save-file loop
 * with its replace question, completing a chosen name with the default extension, and, for each
 * button set, the answer given on closing, the answer of the first button and the answers offered.
 * SaveFile works only through the virtual ChooseSaveFile and Ask, so every installed service gets
 * the same loop.
 */
#include "platform/ui.h"

#include <QDebug>
#include <QFileInfo>

#include <atomic>

namespace {

// Used until a program or a test installs its service: nothing is lost silently, nothing waits for
// a user who is not there.
class FallbackUi final : public Ui {
public:
    void Message(Icon, const QString& caption, const QString& text) override {
        qWarning().noquote() << "[message]" << caption << "-" << text;
    }
    // The default answer is ignored: each question gets the answer that closing the dialog would
    // give, logged as its enum number.
    Answer Ask(Icon, const QString& caption, const QString& text, Buttons buttons, std::optional<Answer>) override {
        const Answer answer = EscapeAnswer(buttons);
        qWarning().noquote() << "[question]" << caption << "-" << text << "(no user interface: answered"
                             << static_cast<int>(answer) << ")";
        return answer;
    }
    // Every dialog of choice answers as if cancelled.
    std::optional<FileAnswer> OpenFile(const FileRequest&) override { return std::nullopt; }
    std::optional<FileAnswer> ChooseSaveFile(const FileRequest&) override { return std::nullopt; }
    std::optional<std::uint32_t> ChooseColour(std::uint32_t) override { return std::nullopt; }
    std::optional<QString> InputText(const QString&, const QString&, const QString&) override { return std::nullopt; }
};

FallbackUi g_fallback;
// nullptr means no service is installed; the pointer is atomic, so Get and Install may run on
// different threads.
std::atomic<Ui*> g_installed{nullptr};

}  // namespace

Ui& Ui::Get() {
    Ui* ui = g_installed.load();
    return ui ? *ui : g_fallback;
}

// Returns the previous service so a test can put it back; installing nullptr brings back the
// fallback.
Ui* Ui::Install(Ui* ui) {
    return g_installed.exchange(ui);
}

std::optional<Ui::FileAnswer> Ui::SaveFile(const FileRequest& request) {
    // A copy, so later rounds show the last name and filter while completion and the caption still
    // follow the caller's request.
    FileRequest shown = request;
    for (;;) {
        std::optional<FileAnswer> answer = ChooseSaveFile(shown);
        if (!answer)
            return std::nullopt;
        answer->path = CompletedFileName(answer->path, request);
        // The one question before a file is replaced, about the name written (the dialog asks none).
        if (!QFileInfo::exists(answer->path))
            return answer;
        const QString question =
            QString::fromUtf8("%1 já existe.\nDeseja substituí-lo?").arg(QFileInfo(answer->path).fileName());
        // No is the default; any answer other than Yes, including closing the question, asks for
        // another name.
        if (Ask(Icon::Warning, request.caption, question, Buttons::YesNo, Answer::No) == Answer::Yes)
            return answer;
        shown.fileName = answer->path;
        shown.filterIndex = answer->filterIndex;
    }
}

QString CompletedFileName(const QString& chosen, const Ui::FileRequest& request) {
    // With no default extension, or an empty choice, the name is returned unchanged.
    if (request.defaultExt.isEmpty() || chosen.isEmpty())
        return chosen;
    const QString name = QFileInfo(chosen).fileName();
    // Example with defaultExt "csv": "Lote 3.5" becomes "Lote 3.5.csv"; under UnlessContained
    // "a.csv.bak" stays as it is, otherwise "A.CSV" stays and "a.csv.bak" becomes "a.csv.bak.csv".
    const QString extension = QLatin1Char('.') + request.defaultExt;
    // A dot inside a name ("Lote 3.5") makes no extension: only the request's own counts.
    const bool complete = request.completion == Ui::Completion::UnlessContained
                              ? name.contains(extension)
                              : name.endsWith(extension, Qt::CaseInsensitive);
    return complete ? chosen : chosen + extension;
}

// The answer a dialog gives when it is closed without pressing a button.
Ui::Answer EscapeAnswer(Ui::Buttons buttons) {
    switch (buttons) {
    case Ui::Buttons::Ok:
        return Ui::Answer::Ok;
    case Ui::Buttons::YesNo:
        return Ui::Answer::No;
    case Ui::Buttons::AbortRetryIgnore:
        return Ui::Answer::Abort;
    case Ui::Buttons::OkCancel:
    case Ui::Buttons::YesNoCancel:
    case Ui::Buttons::RetryCancel:
        return Ui::Answer::Cancel;
    }
    // Reached only for a value outside the enum's named ones.
    return Ui::Answer::Cancel;
}

// Only Abort/Retry/Ignore offers no way to close the dialog without choosing.
bool ClosesWithoutChoice(Ui::Buttons buttons) { return buttons != Ui::Buttons::AbortRetryIgnore; }

// The answer of the first button in the order each set's name lists them.
Ui::Answer FirstAnswer(Ui::Buttons buttons) {
    switch (buttons) {
    case Ui::Buttons::Ok:
    case Ui::Buttons::OkCancel:
        return Ui::Answer::Ok;
    case Ui::Buttons::YesNo:
    case Ui::Buttons::YesNoCancel:
        return Ui::Answer::Yes;
    case Ui::Buttons::RetryCancel:
        return Ui::Answer::Retry;
    case Ui::Buttons::AbortRetryIgnore:
        return Ui::Answer::Abort;
    }
    return Ui::Answer::Ok;
}

// Whether a button set has a button that gives this answer.
bool OffersAnswer(Ui::Buttons buttons, Ui::Answer answer) {
    using A = Ui::Answer;
    switch (buttons) {
    case Ui::Buttons::Ok:
        return answer == A::Ok;
    case Ui::Buttons::OkCancel:
        return answer == A::Ok || answer == A::Cancel;
    case Ui::Buttons::YesNo:
        return answer == A::Yes || answer == A::No;
    case Ui::Buttons::YesNoCancel:
        return answer == A::Yes || answer == A::No || answer == A::Cancel;
    case Ui::Buttons::RetryCancel:
        return answer == A::Retry || answer == A::Cancel;
    case Ui::Buttons::AbortRetryIgnore:
        return answer == A::Abort || answer == A::Retry || answer == A::Ignore;
    }
    return false;
}
