/*
 * Refreshes every pen's device list from the row labels, then brings its parameters and model
 * panel in line with the device table. The three pen loops must stay in this order: the second
 * reads the device text the first selected, and compares it with the panel caption before the
 * third overwrites that caption.
 */
#include "main/device/monitor_pens.h"

#include <algorithm>

namespace {

const DeviceRow* FirstRowLabelled(const DeviceTable& table, const std::string& label)
{
    const auto row = std::find_if(table.begin(), table.end(), [&](const DeviceRow& r) { return r.Label == label; });
    return row == table.end() ? nullptr : &*row;
}

}  // namespace

void RefreshPenLists(MonitorConfigPens& pens, const DeviceTable& table, const RowLabelList& rowLabels,
                     const std::string& noneText)
{
    std::vector<std::string> items{noneText};
    // Labels are read from index 1 to DeviceTableRows; rows with an empty label are not offered.
    for (int n = 1; n <= DeviceTableRows; ++n)
        if (!rowLabels[n].empty())
            items.push_back(rowLabels[n]);

    for (int pen = 0; pen < pens.PenCount(); ++pen) {
        const std::string shown = pens.PenDeviceText(pen);
        const auto kept = std::find(items.begin(), items.end(), shown);
        pens.SetPenDevices(pen, items, kept == items.end() ? 0 : static_cast<int>(kept - items.begin()));
    }
    for (int pen = 0; pen < pens.PenCount(); ++pen) {
        const DeviceRow* row = FirstRowLabelled(table, pens.PenDeviceText(pen));
        if (row && pens.PenModelCaption(pen) != row->Model)
            pens.LoadDeviceParams(pen);
    }
    for (int pen = 0; pen < pens.PenCount(); ++pen) {
        const DeviceRow* row = FirstRowLabelled(table, pens.PenDeviceText(pen));
        pens.SetPenModelCaption(pen, row ? row->Model : std::string());
    }
}
