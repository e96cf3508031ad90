/*
 * Copies a live chart window's state into the configuration dialog: its pens row by row, its
 * constants, title and history fields. It also ties the dialog to the window through its Tag.
 */
#include "main/monitor/monitor_activation.h"

#include "main/history/history.h"
#include "main/monitor/monitor_config_dialog.h"
#include "main/monitor/monitor_window.h"

namespace {

MonitorConstantRow ConstantRow(const CONST_CONF& c) {
    return {c.Name, std::to_string(c.Value), c.Tag, c.Unit};
}

}  // namespace

void PushWindowIntoDialog(MonitorWindow& window, MonitorConfigDialog& dialog, const QString& caption,
                          const std::string& noneText) {
    MonitorWindowState& state = window.State();
    dialog.SetCaption(caption);
    dialog.SetTag(&window);
    for (int i = 0; i < kLivePenCount; ++i) {
        // Empty names are written back into the window's state as the none text, not only shown.
        if (state.PenDeviceName[i].empty())
            state.PenDeviceName[i] = noneText;
        if (state.PenChannel[i].empty())
            state.PenChannel[i] = noneText;
        const int decimals = state.Decimals[i];
        // A count of 0 decimals shows as an empty field, which DecimalsOf reads back as 0.
        dialog.SetPenRow(i, {state.PenDeviceName[i], state.PenChannel[i], window.PenTag(i), window.PenUnit(i),
                             decimals == 0 ? std::string() : std::to_string(decimals)});
    }
    const CConstante* constants = state.Constants.get();
    // Constants show as on when either line is enabled; otherwise the dialog gets empty rows with
    // the values 100 and 0.
    if (constants && (constants->GetEnabled1() || constants->GetEnabled2()))
        dialog.SetConstants(true, ConstantRow(constants->Entry(1)), ConstantRow(constants->Entry(2)));
    else
        dialog.SetConstants(false, {"", "100", "", ""}, {"", "0", "", ""});
    dialog.SetTitle(state.Title);
    // Without a recorder, the history fields are default-constructed.
    if (const CHistory* history = state.History)
        dialog.SetHistoryFields({true, history->GetFileName(), history->GetRecordInterval(), history->Average});
    else
        dialog.SetHistoryFields({});
}
