/*
 * Adapts the main window to the PrefsHost interface that the preferences dialog uses. Every call
 * except Store goes to the main window. The settings store is owned here and lives as long as this
 * host.
 */
#pragma once

#include "main/shell/prefs_host.h"
#include "platform/settings_store.h"

class TFormMain;

// The main window as the preferences dialog changes it.
class MainPrefsHost : public PrefsHost {
public:
    explicit MainPrefsHost(TFormMain& main) : main_(main) {}

    Preferences& Prefs() override;
    bool& MostraAlarmes() override;
    const MessageTable& Messages() const override;
    SettingsStore& Store() override { return store_; }
    int MonitorWindowCount() const override;
    bool AcquisitionActive() const override;
    void SetAcquisitionActive(bool active) override;
    void ShowCommButtons(bool shown) override;
    void EnableCommButtons(bool play, bool stop) override;
    std::vector<MdiChild*> Children() const override;

private:
    TFormMain& main_;
    SettingsStore store_;
};
