/*
 * Routes the preferences dialog's reads and changes to the main window's fields, its acquisition
 * thread and its play and stop actions. Without an acquisition thread, acquisition reads as
 * inactive and setting it does nothing.
 */
#include "main/shell/forms/main_prefs_host.h"

#include "main/shell/forms/umain.h"

#include <QAction>
#include <QMdiSubWindow>

Preferences& MainPrefsHost::Prefs() { return main_; }
bool& MainPrefsHost::MostraAlarmes() { return main_.MostraAlarmes; }
const MessageTable& MainPrefsHost::Messages() const { return main_.Messages; }
int MainPrefsHost::MonitorWindowCount() const { return main_.MonitorWindowCount; }
bool MainPrefsHost::AcquisitionActive() const { return main_.ThreadMain && main_.ThreadMain->GetActive(); }

void MainPrefsHost::SetAcquisitionActive(bool active) {
    if (main_.ThreadMain)
        main_.ThreadMain->SetActive(active);
}

void MainPrefsHost::ShowCommButtons(bool shown) {
    // Both actions must exist, since the result of findChild is used without a check.
    for (const char* name : {"SButtonPlayComm", "SButtonStopComm"})
        main_.findChild<QAction*>(name)->setVisible(shown);
}

void MainPrefsHost::EnableCommButtons(bool play, bool stop) {
    main_.findChild<QAction*>("SButtonPlayComm")->setEnabled(play);
    main_.findChild<QAction*>("SButtonStopComm")->setEnabled(stop);
}

std::vector<MdiChild*> MainPrefsHost::Children() const {
    std::vector<MdiChild*> children;
    // Only children whose widget is an MdiChild are returned, in the main window's index order.
    for (QMdiSubWindow* window : main_.ChildrenInIndexOrder())
        if (auto* child = dynamic_cast<MdiChild*>(window->widget()))
            children.push_back(child);
    return children;
}
