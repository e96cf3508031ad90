#pragma once

#include "platform/ui.h"

#include <deque>
#include <functional>
#include <mutex>
#include <variant>
#include <vector>

// The user-interface service of tests: records every call and answers from a script written in
// advance. Messages (and boxes whose only button is OK) need no script. A question or dialog with no scripted answer waiting, or whose
// next scripted answer is of another kind or offers a button the box does not have, is a failure:
// the failure handler is called (by default it prints the call and aborts the program) and the call
// then answers as if the box had been closed.
class ScriptedUi : public Ui {
public:
    struct Call {
        Kind kind;
        Icon icon = Icon::None;
        QString caption;
        QString text;  // message, question or prompt; the file dialogs' preset name
        Buttons buttons = Buttons::Ok;
        bool newFileAllowed = false;  // an open dialog's request
    };

    ScriptedUi();

    // The script, answered in order.
    void AnswerQuestion(Answer answer);
    void AnswerOpenFile(std::optional<FileAnswer> answer);
    void AnswerSaveFile(std::optional<FileAnswer> answer);
    void AnswerColour(std::optional<std::uint32_t> colour);
    void AnswerInput(std::optional<QString> text);

    std::vector<Call> Calls() const;
    // The texts of the Message calls, in order.
    std::vector<QString> MessageTexts() const;
    // Scripted answers not asked for yet.
    std::size_t PendingAnswers() const;
    void Clear();

    void SetFailureHandler(std::function<void(const QString&)> handler);

    void Message(Icon icon, const QString& caption, const QString& text) override;
    Answer Ask(Icon icon, const QString& caption, const QString& text, Buttons buttons,
               std::optional<Answer> defaultButton = std::nullopt) override;
    std::optional<FileAnswer> OpenFile(const FileRequest& request) override;
    // The save dialog: its scripted answer is the name as the user chose it in the dialog.
    std::optional<FileAnswer> ChooseSaveFile(const FileRequest& request) override;
    std::optional<std::uint32_t> ChooseColour(std::uint32_t colour) override;
    std::optional<QString> InputText(const QString& caption, const QString& prompt, const QString& text) override;

private:
    using Payload = std::variant<Answer, std::optional<FileAnswer>, std::optional<std::uint32_t>, std::optional<QString>>;
    struct Scripted {
        Kind kind;
        Payload payload;
    };

    void Push(Kind kind, Payload payload);
    // Records the call and takes the next scripted answer when it is of the call's kind.
    std::optional<Payload> Take(const Call& call);
    void Fail(const QString& what);

    mutable std::mutex mutex_;
    std::vector<Call> calls_;
    std::deque<Scripted> script_;
    std::function<void(const QString&)> onFailure_;
};
