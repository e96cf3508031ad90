#pragma once

#include "main/device/device_table.h"

#include <string>
#include <vector>

// What the communication dialog keeps in line in the monitor configuration: the device list, the
// parameter list and the model panel of each pen, and the channel catalogues of the newer data
// loggers. The monitor configuration implements it; texts are cp1252 bytes.
class MonitorConfigPens {
public:
    virtual ~MonitorConfigPens() = default;
    virtual int PenCount() const = 0;
    // The text of the pen's device list.
    virtual std::string PenDeviceText(int pen) const = 0;
    // Replaces the items of the pen's device list and selects one of them.
    virtual void SetPenDevices(int pen, const std::vector<std::string>& items, int selected) = 0;
    virtual std::string PenModelCaption(int pen) const = 0;
    virtual void SetPenModelCaption(int pen, const std::string& model) = 0;
    // Refills the pen's parameter list for the device its device list shows.
    virtual void LoadDeviceParams(int pen) = 0;
    // Drops the channel catalogues of the newer data loggers, so they are searched again.
    virtual void ClearChannelCatalog() = 0;
};

// After a rebuild of the device list: each pen's device list becomes noneText followed by the row
// labels in row order, keeping the device it showed when that is still offered (else noneText);
// a pen whose device's row names another model than its panel gets its parameters reloaded; the
// model panel shows the model of the first row of its device, or nothing.
void RefreshPenLists(MonitorConfigPens& pens, const DeviceTable& table, const RowLabelList& rowLabels,
                     const std::string& noneText);
