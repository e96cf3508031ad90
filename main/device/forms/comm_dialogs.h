#pragma once

#include "main/device/forms/form_support.h"
#include "main/device/pesquisa_canais_habilitados.h"

#include <string>
#include <vector>

class QWidget;
class TFormAdvance;
class TFormConfigure;
class TFormSelectDevice;

// The three communication dialogs, made once at program start and kept for the life of the
// process: the communication configuration, the advanced settings and the model selection. The
// dialogs are children of `parent` (the main window), which frees them.
struct CommDialogs {
    // models: the plug-in names to offer; DiscoverModels() unless given.
    explicit CommDialogs(QWidget* parent);
    CommDialogs(QWidget* parent, const std::vector<std::string>& models);

    // Translates the three dialogs; call once the language list is loaded (lookup: TranslatedLine).
    void Language(const TextLookup& lookup);

    // The device-configuration command: refreshes the port list, puts the saved settings in and
    // shows the communication dialog modally; returns its result (QDialog::Accepted on OK).
    int ConfigureDevices();

    TFormConfigure* FormConfigure;
    TFormAdvance* FormAdvance;
    TFormSelectDevice* FormSelectDevice;
};

// Loads the stored communication settings into the dialogs and the link state and rebuilds the
// device list: the link kind with port and baud or IP address, the time-out, parity and stop bits
// (without a stored stop-bit value: two stop bits without parity, one with parity), and the 64
// rows. Without the key, or with a link value missing or unreadable, the serial defaults hold
// (9600 baud, the first COM port, 150 ms, no parity; without the key also two stop bits, in the
// link state and the dialog alike). Always true.
bool LoadCommSettings(TFormConfigure& configure, TFormAdvance& advance);
inline bool LoadCommSettings(CommDialogs& dialogs) { return LoadCommSettings(*dialogs.FormConfigure, *dialogs.FormAdvance); }

// What a channel search connects with: the stored settings are loaded back into the dialogs first
// (unsaved edits are dropped), then read from them; a serial search on no COM port takes the first
// one listed.
ChannelSearchLink ChannelSearchLinkFromDialogs(CommDialogs& dialogs);
