#pragma once

// The press of "Coletar" in the collect dialog: the download of a data logger of the device table
// with the acquisition paused and the history thread held between records, the classic logger's
// memory into a chart window and a "Coleta_dd_mm_yyyy.hst" file, or the newer logger's connection
// values handed to its own download dialog. Logic only; the dialog and the program's services
// implement CollectServices.

#include "main/device/device.h"
#include "main/history/controlesupervisaocoleta.h"
#include "main/monitor/history_pass_gate.h"
#include "platform/delphi_time.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The dialog's texts (cp1252), replaced by the translation's lines 190, 191, 177, 90, 308, 309, 355.
struct CollectTexts {
    std::string NoDownload;   // "Este dispositivo não possui coleta de aquisições!"
    std::string LinkFailed;   // "A porta está em uso ou inexistente! Não foi possível realizar coleta!"
    std::string NoDevice;     // "Este dispositivo não existe ou não é válido!"
    std::string NoneItem;     // "Nenhum"
    std::string Prefix;       // "Coleta"
    std::string Saved;        // "O arquivo de coleta foi salvo no diretório do Plotmira"
    std::string NoSettings;   // "Existem Parametros de comunicação não configurados."
    CollectTexts();
};

extern const char* const ClassicLoggerModel;  // "Vireon"
extern const char* const NewerLoggerModel;    // "Vireon(Sulmara)"

// The chart window a classic download opened.
class CollectWindow {
public:
    virtual ~CollectWindow() = default;
    virtual const CDevice& Recording() const = 0;
    virtual void SetChartTitle(const std::string& title) = 0;
};

// What the press needs of the program.
class CollectServices {
public:
    virtual ~CollectServices() = default;
    // The non-empty labels of the device table in row order, and the model of a label's row.
    virtual std::vector<std::string> DeviceLabels() = 0;
    virtual std::string ModelOfLabel(const std::string& label) = 0;
    virtual CDevice* FindDevice(const std::string& label) = 0;
    virtual void PauseAcquisition() = 0;
    virtual void RestoreAcquisition() = 0;
    // Whether a link is open; opening it from the communication settings (port list refreshed and
    // settings reloaded first); closing it by the chosen link kind.
    virtual bool LinkOpen() = 0;
    virtual bool OpenLink() = 0;
    virtual void CloseLink() = 0;
    virtual void ClearAnswered() = 0;
    // The chart window of a download of the device's logger (g_EraseAfterCollect and the classic
    // services set), or null when the download failed or was cancelled (the window said why).
    virtual CollectWindow* OpenDownloadWindow(const CDevice& device) = 0;
    // The newer logger's connection values from the settings (reloaded first).
    virtual strInterfaceDriver NewerLoggerConnection(const CDevice& device) = 0;
    // Shows the newer logger's download dialog modally with the connection values.
    virtual void RunNewerLoggerDialog(const strInterfaceDriver& connection) = 0;
    // With no monitoring window open: the Play and Stop buttons disabled and the acquisition stopped.
    virtual void StopIdleAcquisition() = 0;
    virtual TDateTime Today() = 0;
    virtual void Message(const QString& text) = 0;
};

// The link choice of the communication settings, as the newer logger's connection values take it.
struct CollectLinkChoice {
    bool Ethernet = false;
    std::vector<std::string> Ports;  // the port list's items: the Ethernet entry, then "COM3"...
    int PortIndex = -1;              // the chosen item, -1 for none
    int Baud = 0;
    int Parity = 0;
    int StopBits = 0;
    std::string Ip;
    std::string TcpPort;
};
// Serial: the chosen port's COM number (the first serial port when none is chosen, empty without
// one),
// the baud rate, parity and stop bits. Ethernet: the TCP port, the IP text and time-out "3000".
strInterfaceDriver NewerLoggerConnectionOf(uint8_t address, const CollectLinkChoice& choice);
// Whether the values suffice for the download library to open its port: a port other than "0" (and
// not empty), and a baud rate or an IP text other than "0".
bool ConnectionConfigured(const strInterfaceDriver& connection);

// "<prefix>_dd_mm_yyyy" with * / < > ? | made "_".
std::string CollectBaseName(const std::string& prefix, TDateTime today);
// Creates the first free of <folder>/<base>.hst, <base>_2.hst, <base>_3.hst... exclusively (empty
// folder: the current directory) and returns its path; nothing, with errno set, when none could be
// created. An existing file is never replaced.
std::optional<std::string> CreateCollectFile(const std::string& folder, const std::string& base);

enum class CollectEnd { StayOpen, Close };

// The press for the chosen label and the model the dialog shows; `enableButtons` turns the
// dialog's buttons off while the download runs. `folder` is where the recording is saved (empty:
// the process's current directory). The end steps (answered flags cleared, the
// acquisition restored, the history thread let go, the idle acquisition stopped) run on every way
// out that closes the dialog; the refusals that leave it open restore the threads. What the press
// tells the user is shown after that, so that no box of it holds the other windows' recording.
CollectEnd RunCollect(const std::string& label, const std::string& shownModel, bool erase, CollectServices& services,
                      const CollectTexts& texts, const std::function<void(bool)>& enableButtons = {},
                      HistoryPassGate& gate = HistoryGate(), const std::string& folder = {});
