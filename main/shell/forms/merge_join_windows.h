#pragma once

#include "main/shell/merge_join_commands.h"

#include <QPointer>
#include <QWidget>

#include <map>
#include <memory>

class TFormMain;
class TFormTit;

// The main window's MDI children as the merge and join commands see them, the title dialog they
// ask, and the commands themselves (View > "Sobrepor Gráficos" and "Juntar Gráficos" and their tool
// buttons).
class MergeJoinWindows : public MergeJoinHost, public TitlePrompt {
public:
    explicit MergeJoinWindows(TFormMain& main);
    ~MergeJoinWindows() override;

    MergeJoinCommands& Commands() { return commands_; }

    int FileWindowCount() const override;
    std::vector<CombineChild*> Children() const override;
    CombineChild* ActiveChild() const override;
    void OpenFileWindow(int pens, const INCORP_GRAPH& request) override;
    void ShowMessage(const std::string& text) override;

    // TitlePrompt: the title dialog with the command's prompt; its edit's text when confirmed.
    std::optional<std::string> AskTitle(const std::string& prompt) override;

private:
    class View;
    CombineChild* ViewOf(QWidget* widget) const;

    TFormMain& main_;
    std::unique_ptr<TFormTit> formTit_;
    MergeJoinCommands commands_;
    mutable std::map<const QWidget*, std::unique_ptr<View>> views_;
};
