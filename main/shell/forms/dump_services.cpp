#include "main/shell/forms/dump_services.h"

#include "main/device/forms/comm_dialogs.h"
#include "main/device/forms/uadvance.h"
#include "main/device/forms/uconfigure.h"
#include "main/device/gerenciador_conexoes_ethernet.h"
#include "main/device/link_state.h"
#include "main/device/modbus.h"
#include "main/shell/pass_hand_over.h"
#include "platform/cp1252.h"

#include <QComboBox>
#include <QLineEdit>

std::string DialogDumpServices::ModelOfLabel(const std::string& label) {
    const TFormConfigure& configure = *dialogs_.FormConfigure;
    for (int row = 1; row <= DeviceTableRows; ++row)
        if (configure.Cell(3, row) == label)
            return configure.Cell(2, row);
    return {};
}

std::vector<std::string> DialogDumpServices::DeviceLabels() {
    const RowLabelList& labels = dialogs_.FormConfigure->RowLabels;
    return {labels.begin(), labels.end()};
}

bool DialogDumpServices::EnsureLinkOpen() {
    if (DDM_IfDriverExist())
        return true;
    TFormConfigure& configure = *dialogs_.FormConfigure;
    if (configure.EthernetSelected == 1)
        return OpenTcpLink(Cp1252::FromQString(configure.EditIP->text()), dialogs_.FormAdvance->TcpPort,
                           Cp1252::FromQString(dialogs_.FormAdvance->EditTimeout->text()));
    if (configure.ComboPort->currentIndex() < 0 && configure.ComboPort->count() > 0)
        configure.ComboPort->setCurrentIndex(0);
    const int port = TFormConfigure::GetPortNumber(Cp1252::FromQString(configure.ComboPort->currentText()));
    const int baud = configure.ComboBaud->currentText().toInt();
    return OpenSerialLink(static_cast<uint8_t>(port), static_cast<int16_t>(baud));
}

void DialogDumpServices::PauseAcquisition() {
    wasActive_ = acquisition_.GetActive();
    acquisition_.SetActive(false);
    acquisition_.WaitPassDone(waitLimit_);
}

void DialogDumpServices::RestoreAcquisition() {
    if (wasActive_)
        acquisition_.SetActive(true);
}
