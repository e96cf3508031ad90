#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// The user-facing services the programs take from the platform: message boxes, questions, file and
// colour dialogs and a text prompt. One process-wide instance: the program installs the Qt one
// (QtUi) at start, tests install a ScriptedUi. Logic code calls Ui::Get() and never includes a
// widget. Every call may come from any thread; the Qt service runs the dialog on the UI thread and
// waits for the answer.
//
// Texts are QString; a cp1252 text from a file or a translation goes through Cp1252::ToQString.
// An empty caption shows the application's name.
class Ui {
public:
    enum class Icon { None, Information, Warning, Error, Question };

    // The button sets of the message boxes and MessageDlg.
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };

    // The button that closed a box. Closing the box with Esc or its close button answers Cancel,
    // or No where there is no Cancel button. A box of Abort, Retry and Ignore closes only by its
    // buttons: Esc and its close button do nothing.
    enum class Answer { Ok, Cancel, Yes, No, Abort, Retry, Ignore };

    // How a name chosen in a save dialog is completed with the request's default extension.
    enum class Completion {
        WithoutExtension,  // appended unless the file name ends with ".ext", in any case ("a.PDF" stays)
        UnlessContained,   // appended unless the file name holds ".ext" anywhere ("a.hst.bak" stays)
    };

    // The file dialogs. filter uses the VCL form "description|pattern|description|pattern"
    // ("Monitoração Plotmira (*.mon)|*.mon"); filterIndex counts from 1 as in the VCL.
    struct FileRequest {
        QString caption{};
        QString filter{};
        int filterIndex = 1;
        QString initialFolder{};
        QString fileName{};    // preset name
        QString defaultExt{};  // without the dot; completes a chosen name, see Completion
        Completion completion = Completion::WithoutExtension;
        // An open dialog that names a file still to be made (a recording to create): any name is
        // accepted, not only an existing file's.
        bool newFileAllowed = false;
    };
    struct FileAnswer {
        QString path{};
        int filterIndex = 1;  // the filter the user left selected
    };

    // What a call to the service was, for the scripted service's record.
    enum class Kind { Message, Question, OpenFile, SaveFile, Colour, InputText };

    virtual ~Ui() = default;

    // A box with one OK button: the MessageDlg / Application->MessageBox shape with mbOK.
    virtual void Message(Icon icon, const QString& caption, const QString& text) = 0;
    // A box with a choice of buttons; returns the button pressed. defaultButton: the one Enter
    // presses (nothing: the first).
    virtual Answer Ask(Icon icon, const QString& caption, const QString& text, Buttons buttons,
                       std::optional<Answer> defaultButton = std::nullopt) = 0;
    virtual std::optional<FileAnswer> OpenFile(const FileRequest& request) = 0;
    // The name of a file to write: the dialog, then the chosen name completed with the request's
    // default extension (CompletedFileName). The answer is the completed name. A file of that name
    // is written over only when the user says so: asked here, in the program's own words, whether
    // the name was typed with its extension or completed; No brings the dialog back.
    std::optional<FileAnswer> SaveFile(const FileRequest& request);
    // colour: a Windows colour value 0x00BBGGRR; returns the chosen one in the same form.
    virtual std::optional<std::uint32_t> ChooseColour(std::uint32_t colour) = 0;
    // InputQuery: nothing when cancelled.
    virtual std::optional<QString> InputText(const QString& caption, const QString& prompt, const QString& text) = 0;

    // Shorthands of Message.
    void Information(const QString& caption, const QString& text) { Message(Icon::Information, caption, text); }
    void Warning(const QString& caption, const QString& text) { Message(Icon::Warning, caption, text); }
    void Error(const QString& caption, const QString& text) { Message(Icon::Error, caption, text); }

    // The installed service. Before any is installed, a fallback that writes every message to
    // stderr and answers every question with its most cautious button (Cancel, else No, else Ok)
    // and every dialog with nothing.
    static Ui& Get();
    // Installs a service (not owned; null returns to the fallback) and returns the one it replaces.
    static Ui* Install(Ui* ui);

protected:
    // The save dialog itself: the name as chosen. It asks nothing about a file of that name.
    virtual std::optional<FileAnswer> ChooseSaveFile(const FileRequest& request) = 0;
};

// A name chosen in a save dialog completed with the request's default extension.
QString CompletedFileName(const QString& chosen, const Ui::FileRequest& request);

// The most cautious answer of a button set: what closing the box without a choice gives, where Esc
// and the close button close it (Abort for AbortRetryIgnore, where a service without a user answers).
Ui::Answer EscapeAnswer(Ui::Buttons buttons);
// Whether Esc and the close button close a box of the button set, answering EscapeAnswer.
bool ClosesWithoutChoice(Ui::Buttons buttons);
// The first button of a button set: a box's default button (pressed by Enter) unless it names another.
Ui::Answer FirstAnswer(Ui::Buttons buttons);
// Whether a button set has the button of an answer.
bool OffersAnswer(Ui::Buttons buttons, Ui::Answer answer);

// Installs a service for the lifetime of the object and puts the previous one back afterwards.
class ScopedUiInstall {
public:
    explicit ScopedUiInstall(Ui* ui) : previous_(Ui::Install(ui)) {}
    ~ScopedUiInstall() { Ui::Install(previous_); }
    ScopedUiInstall(const ScopedUiInstall&) = delete;
    ScopedUiInstall& operator=(const ScopedUiInstall&) = delete;

private:
    Ui* previous_;
};
