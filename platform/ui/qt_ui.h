#pragma once

#include "platform/ui.h"

// The user-interface service of the programs: Qt message boxes and dialogs, parented to the active
// window. A call from another thread runs on the UI thread while the caller waits: the UI thread must
// therefore never block waiting for a worker thread that may ask something (wait with the event loop
// running, or stop the worker first).
class QtUi final : public Ui {
public:
    void Message(Icon icon, const QString& caption, const QString& text) override;
    Answer Ask(Icon icon, const QString& caption, const QString& text, Buttons buttons,
               std::optional<Answer> defaultButton = std::nullopt) override;
    std::optional<FileAnswer> OpenFile(const FileRequest& request) override;
    std::optional<std::uint32_t> ChooseColour(std::uint32_t colour) override;
    std::optional<QString> InputText(const QString& caption, const QString& prompt, const QString& text) override;

protected:
    std::optional<FileAnswer> ChooseSaveFile(const FileRequest& request) override;
};
