#pragma once

#include "main/shell/merge_join_commands.h"
#include "main/shell/title_prompt.h"

#include <QPointer>
#include <QWidget>

#include <map>
#include <memory>

class TFormMain;

// The main window's MDI children as the merge and join commands see them, and the commands
// themselves (View > "Sobrepor Gráficos" and "Juntar Gráficos" and their tool buttons).
class MergeJoinWindows : public MergeJoinHost {
public:
    explicit MergeJoinWindows(TFormMain& main);
    ~MergeJoinWindows() override;

    MergeJoinCommands& Commands() { return commands_; }

    int FileWindowCount() const override;
    std::vector<CombineChild*> Children() const override;
    CombineChild* ActiveChild() const override;
    void OpenFileWindow(int pens, const INCORP_GRAPH& request) override;
    void ShowMessage(const std::string& text) override;

private:
    class View;
    CombineChild* ViewOf(QWidget* widget) const;

    TFormMain& main_;
    UiTitlePrompt titles_;
    MergeJoinCommands commands_;
    mutable std::map<const QWidget*, std::unique_ptr<View>> views_;
};
