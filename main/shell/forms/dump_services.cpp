/*
 * Answers the dump window's table questions from the configure dialog's grid, and hands the link
 * and acquisition calls to its DialogLinkAccess.
 */
#include "main/shell/forms/dump_services.h"

#include "main/device/forms/comm_dialogs.h"
#include "main/device/forms/uadvance.h"
#include "main/device/forms/uconfigure.h"
#include "platform/cp1252.h"

std::string DialogDumpServices::ModelOfLabel(const std::string& label) {
    const TFormConfigure& configure = *dialogs_.FormConfigure;
    // Scans rows 1 to DeviceTableRows for the label in column 3 and returns column 2 of the first
    // match, or empty text.
    for (int row = 1; row <= DeviceTableRows; ++row)
        if (configure.Cell(3, row) == label)
            return configure.Cell(2, row);
    return {};
}

std::vector<std::string> DialogDumpServices::DeviceLabels() {
    const RowLabelList& labels = dialogs_.FormConfigure->RowLabels;
    return {labels.begin(), labels.end()};
}
