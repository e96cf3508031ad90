/*
 * Opens the device link from the communication dialogs' current settings, and pauses or restores
 * the acquisition thread around a caller's use of that link.
 */
#include "main/shell/forms/dialog_link_access.h"

#include "main/device/forms/comm_dialogs.h"
#include "main/device/forms/uadvance.h"
#include "main/device/forms/uconfigure.h"
#include "main/device/gerenciador_conexoes_ethernet.h"
#include "main/device/link_state.h"
#include "main/device/modbus.h"
#include "main/monitor/pass_hand_over.h"
#include "main/shell/forms/tcp_settings_from_dialogs.h"
#include "platform/cp1252.h"

#include <QComboBox>
#include <QLineEdit>

bool DialogLinkAccess::EnsureLinkOpen() {
    // A driver that is already open is kept, whatever the dialogs now say.
    if (DDM_IfDriverExist())
        return true;
    TFormConfigure& configure = *dialogs_.FormConfigure;
    if (configure.EthernetSelected == 1) {
        const TcpLinkSettings tcp = TcpSettingsFromDialogs(configure, *dialogs_.FormAdvance);
        return OpenTcpLink(tcp.ip, tcp.port, tcp.timeout);
    }
    // With ports listed but none chosen, the first one becomes selected in the dialog itself; with
    // an empty list, the port number is taken from empty text.
    if (configure.ComboPort->currentIndex() < 0 && configure.ComboPort->count() > 0)
        configure.ComboPort->setCurrentIndex(0);
    const int port = TFormConfigure::GetPortNumber(Cp1252::FromQString(configure.ComboPort->currentText()));
    const int baud = configure.ComboBaud->currentText().toInt();
    return OpenSerialLink(static_cast<uint8_t>(port), static_cast<int16_t>(baud));
}

void DialogLinkAccess::PauseAcquisition() {
    // Remembered so that RestoreAcquisition restarts only a thread that was running; a second
    // Pause before a Restore records the state at that moment.
    wasActive_ = acquisition_.GetActive();
    acquisition_.SetActive(false);
    acquisition_.WaitPassDone(waitLimit_);
}

void DialogLinkAccess::RestoreAcquisition() {
    if (wasActive_)
        acquisition_.SetActive(true);
}
