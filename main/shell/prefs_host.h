#pragma once

#include "main/frame/child_window.h"
#include "main/frame/messages.h"
#include "main/frame/preferences.h"

#include <vector>

class SettingsStore;

// What the preferences dialog's OK changes in the main window: the preference members, the alarm
// columns flag, the acquisition's run flag and the Play and Stop buttons, and the open windows.
class PrefsHost {
public:
    virtual ~PrefsHost() = default;
    virtual Preferences& Prefs() = 0;
    virtual bool& MostraAlarmes() = 0;
    virtual const MessageTable& Messages() const = 0;
    // The store the preferences are written to (the program's registry key).
    virtual SettingsStore& Store() = 0;

    virtual int MonitorWindowCount() const = 0;
    virtual bool AcquisitionActive() const = 0;
    virtual void SetAcquisitionActive(bool active) = 0;
    virtual void ShowCommButtons(bool shown) = 0;
    virtual void EnableCommButtons(bool play, bool stop) = 0;

    // Every MDI child, in window order.
    virtual std::vector<MdiChild*> Children() const = 0;
};
