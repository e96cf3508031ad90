/*
 * Serves tests as the user interface: the Answer methods queue answers that the dialog overrides
 * consume in order through Take, while every call is recorded. The call log, the script queue and
 * the failure handler are shared state, all guarded by one mutex. A dialog whose next scripted
 * answer is missing or of another kind goes to the failure handler, which aborts by default, and
 * the dialog then returns as if dismissed.
 */
#include "platform/scripted_ui.h"

#include <cstdio>
#include <cstdlib>

namespace {

const char* KindName(Ui::Kind kind) {
    switch (kind) {
    case Ui::Kind::Message:
        return "message";
    case Ui::Kind::Question:
        return "question";
    case Ui::Kind::OpenFile:
        return "open-file dialog";
    case Ui::Kind::SaveFile:
        return "save-file dialog";
    case Ui::Kind::Colour:
        return "colour dialog";
    case Ui::Kind::InputText:
        return "text prompt";
    }
    // Reached only for a value outside the listed kinds.
    return "call";
}

}  // namespace

ScriptedUi::ScriptedUi()
    : onFailure_([](const QString& what) {
          std::fprintf(stderr, "ScriptedUi: %s\n", what.toLocal8Bit().constData());
          std::abort();
      }) {}

void ScriptedUi::Push(Kind kind, Payload payload) {
    std::lock_guard lock(mutex_);
    script_.push_back({kind, std::move(payload)});
}

void ScriptedUi::AnswerQuestion(Answer answer) {
    Push(Kind::Question, answer);
}
void ScriptedUi::AnswerOpenFile(std::optional<FileAnswer> answer) {
    Push(Kind::OpenFile, std::move(answer));
}
void ScriptedUi::AnswerSaveFile(std::optional<FileAnswer> answer) {
    Push(Kind::SaveFile, std::move(answer));
}
void ScriptedUi::AnswerColour(std::optional<std::uint32_t> colour) {
    Push(Kind::Colour, colour);
}
void ScriptedUi::AnswerInput(std::optional<QString> text) {
    Push(Kind::InputText, std::move(text));
}

std::vector<ScriptedUi::Call> ScriptedUi::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<QString> ScriptedUi::MessageTexts() const {
    std::lock_guard lock(mutex_);
    std::vector<QString> texts;
    for (const auto& call : calls_)
        if (call.kind == Kind::Message)
            texts.push_back(call.text);
    return texts;
}

std::size_t ScriptedUi::PendingAnswers() const {
    std::lock_guard lock(mutex_);
    return script_.size();
}

void ScriptedUi::Clear() {
    std::lock_guard lock(mutex_);
    calls_.clear();
    script_.clear();
}

void ScriptedUi::SetFailureHandler(std::function<void(const QString&)> handler) {
    std::lock_guard lock(mutex_);
    onFailure_ = std::move(handler);
}

void ScriptedUi::Fail(const QString& what) {
    std::function<void(const QString&)> handler;
    {
        std::lock_guard lock(mutex_);
        // The handler is copied under the lock and called outside it, so a handler that calls back
        // into this object, such as Calls, does not deadlock on the non-recursive mutex.
        handler = onFailure_;
    }
    handler(what);
}

// g++ 12 at -O2 wrongly reports the moved-from QString inside the variant as maybe uninitialised.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
std::optional<ScriptedUi::Payload> ScriptedUi::Take(const Call& call) {
    QString failure;
    {
        std::lock_guard lock(mutex_);
        calls_.push_back(call);
        // Only the front answer is considered: an answer of another kind stays queued, so later
        // calls keep failing until one of the matching kind arrives or Clear empties the script.
        if (!script_.empty() && script_.front().kind == call.kind) {
            Payload payload = std::move(script_.front().payload);
            script_.pop_front();
            return payload;
        }
        // Names the call and, when one waits, the kind of the next answer, e.g. unscripted
        // question "Save": "Keep changes?" (next scripted answer is for a open-file dialog).
        failure = QStringLiteral("unscripted %1 \"%2\": \"%3\"%4")
                      .arg(KindName(call.kind), call.caption, call.text,
                           script_.empty() ? QString(" (no answer scripted)")
                                           : QStringLiteral(" (next scripted answer is for a %1)")
                                                 .arg(KindName(script_.front().kind)));
    }
    Fail(failure);
    return std::nullopt;
}
#pragma GCC diagnostic pop

// Messages take nothing from the script; they are only recorded, with an Ok button.
void ScriptedUi::Message(Icon icon, const QString& caption, const QString& text) {
    std::lock_guard lock(mutex_);
    calls_.push_back({Kind::Message, icon, caption, text, Buttons::Ok});
}

Ui::Answer ScriptedUi::Ask(Icon icon, const QString& caption, const QString& text, Buttons buttons,
                           std::optional<Answer>) {
    if (buttons == Buttons::Ok) {  // one button only: a message, nothing to script
        Message(icon, caption, text);
        return Answer::Ok;
    }
    const auto payload = Take({Kind::Question, icon, caption, text, buttons});
    if (!payload)
        return EscapeAnswer(buttons);
    // std::get cannot throw here: only AnswerQuestion pushes Question entries, and it always
    // stores an Answer.
    const Answer answer = std::get<Answer>(*payload);
    // An answer that is not among the offered buttons is a failure too, and the box then answers
    // as if escaped.
    if (!OffersAnswer(buttons, answer)) {
        Fail(QStringLiteral("scripted answer %1 is not a button of the question \"%2\"")
                 .arg(static_cast<int>(answer))
                 .arg(text));
        return EscapeAnswer(buttons);
    }
    return answer;
}

std::optional<Ui::FileAnswer> ScriptedUi::OpenFile(const FileRequest& request) {
    // The open dialog also records whether a new file may be named, so tests can check the
    // request.
    const auto payload =
        Take({Kind::OpenFile, Icon::None, request.caption, request.fileName, Buttons::Ok, request.newFileAllowed});
    return payload ? std::get<std::optional<FileAnswer>>(*payload) : std::nullopt;
}

std::optional<Ui::FileAnswer> ScriptedUi::ChooseSaveFile(const FileRequest& request) {
    const auto payload = Take({Kind::SaveFile, Icon::None, request.caption, request.fileName, Buttons::Ok});
    return payload ? std::get<std::optional<FileAnswer>>(*payload) : std::nullopt;
}

std::optional<std::uint32_t> ScriptedUi::ChooseColour(std::uint32_t colour) {
    // The starting colour is recorded as decimal text in the call's text field.
    const auto payload = Take({Kind::Colour, Icon::None, QString(), QString::number(colour), Buttons::Ok});
    return payload ? std::get<std::optional<std::uint32_t>>(*payload) : std::nullopt;
}

// The prompt's preset text is not recorded.
std::optional<QString> ScriptedUi::InputText(const QString& caption, const QString& prompt, const QString&) {
    const auto payload = Take({Kind::InputText, Icon::None, caption, prompt, Buttons::Ok});
    return payload ? std::get<std::optional<QString>>(*payload) : std::nullopt;
}
