/*
 * Carries out one press of the collect action. CollectHeld holds the history gate, pauses
 * acquisition and sends the device to the classic or the newer logger path according to the shown
 * model. EndSteps restores the threads when the press ends, and texts gathered in
 * MessagesAfterRelease are shown only after that, even when an exception escapes. The classic path
 * opens the link if needed and opens the download window with the per-press erase and save
 * settings installed. It saves the recording into a new, exclusively created, numbered .hst file.
 */
#include "main/shell/collect_press.h"

#include "main/device/file_utils.h"
#include "main/device/gerenciador_conexoes_seriais.h"
#include "main/history/classic_collect.h"
#include "main/history/logger_download.h"
#include "platform/cp1252.h"
#include "platform/regular_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

const char* const ClassicLoggerModel = "Vireon";
const char* const NewerLoggerModel = "Vireon(Sulmara)";

// The UTF-8 literals are converted to cp1252 for storage. NoneItem and Prefix are plain ASCII and
// are kept as written.
CollectTexts::CollectTexts()
    : NoDownload(Cp1252::FromUtf8("Este dispositivo não possui coleta de aquisições!")),
      LinkFailed(Cp1252::FromUtf8("A porta está em uso ou inexistente! Não foi possível realizar coleta!")),
      NoDevice(Cp1252::FromUtf8("Este dispositivo não existe ou não é válido!")), NoneItem("Nenhum"),
      Prefix("Coleta"), Saved(Cp1252::FromUtf8("O arquivo de coleta foi salvo no diretório do Plotmira")),
      NoSettings(Cp1252::FromUtf8("Existem Parametros de comunicação não configurados.")) {}

namespace {

// What the press has to tell the user, shown once the press has let the acquisition and the history
// pass go again: a box that waits for the user holds no other window's live values or recording.
class MessagesAfterRelease {
public:
    void Add(QString text) { texts_.push_back(std::move(text)); }
    // std::exchange empties the list before the texts are shown, so a second call shows nothing
    // that was already shown.
    void Show(CollectServices& services) {
        for (const QString& text : std::exchange(texts_, {}))
            services.Message(text);
    }

private:
    std::vector<QString> texts_;
};

// The end steps of a press that closes the dialog, run once on every way out.
class EndSteps {
public:
    EndSteps(CollectServices& services, HeldHistoryPass& held) : services_(services), held_(held) {}
    // The order matters. Answered flags are cleared and acquisition restored before the history
    // gate is released, and the idle acquisition is stopped last. Each service step swallows its
    // own exception, so the later steps still run.
    ~EndSteps() {
        if (!armed_)
            return;
        Step([this] { services_.ClearAnswered(); });
        Step([this] { services_.RestoreAcquisition(); });
        held_.Release();
        Step([this] { services_.StopIdleAcquisition(); });
    }
    EndSteps(const EndSteps&) = delete;
    EndSteps& operator=(const EndSteps&) = delete;

    // A refusal that leaves the dialog open: only the threads are restored.
    CollectEnd StayOpen() {
        // Disarming makes the destructor do nothing, so a refusal skips ClearAnswered and
        // StopIdleAcquisition.
        armed_ = false;
        Step([this] { services_.RestoreAcquisition(); });
        held_.Release();
        return CollectEnd::StayOpen;
    }

private:
    template <class F>
    static void Step(F step) {
        try {
            step();
        } catch (...) {
            // The remaining steps run regardless: the threads must not stay stopped.
        }
    }

    CollectServices& services_;
    HeldHistoryPass& held_;
    bool armed_ = true;
};

// The classic download's services for one press: the save before the erase and the erase option,
// put back when the press ends.
class ClassicPressSetting {
public:
    ClassicPressSetting(bool erase, std::function<bool(const CDevice&)> save)
        : previous_(ClassicCollectEnvironment().SaveBeforeErase) {
        // Without erase, no save-before-erase hook is installed. ClassicCollect then saves the
        // recording after the window opens instead.
        ClassicCollectEnvironment().SaveBeforeErase = erase ? std::move(save) : nullptr;
        g_EraseAfterCollect = erase;
    }
    // Runs at scope exit, including when the download throws. It puts back the previous hook and
    // sets the erase flag to false.
    ~ClassicPressSetting() {
        ClassicCollectEnvironment().SaveBeforeErase = previous_;
        g_EraseAfterCollect = false;
    }
    ClassicPressSetting(const ClassicPressSetting&) = delete;
    ClassicPressSetting& operator=(const ClassicPressSetting&) = delete;

private:
    std::function<bool(const CDevice&)> previous_;
};

// Example with folder "out" and base "B": n = 1 gives "out/B.hst" and n = 3 gives "out/B_3.hst".
// An empty folder drops the "out/" part.
std::string CandidatePath(const std::string& folder, const std::string& base, int n) {
    const std::string name = base + (n > 1 ? "_" + std::to_string(n) : std::string()) + ".hst";
    return folder.empty() ? name : folder + "/" + name;
}

CollectEnd ClassicCollect(const CDevice& device, bool erase, CollectServices& services, const CollectTexts& texts,
                          const std::function<void(bool)>& enableButtons, const std::string& folder,
                          EndSteps& end, MessagesAfterRelease& messages) {
    // opened records whether this press opened the link, because only then is the link closed
    // again after the download.
    bool opened = false;
    if (!services.LinkOpen()) {
        if (!services.OpenLink()) {
            messages.Add(Cp1252::ToQString(texts.LinkFailed));
            return end.StayOpen();
        }
        opened = true;
    }
    // Today is read once, so the file name and the chart title carry the same date.
    const TDateTime today = services.Today();
    const std::string base = CollectBaseName(texts.Prefix, today);
    bool saved = false;
    // The recording goes to a new file; with the erase option before the logger's memory is erased.
    auto save = [&](const CDevice& recording) {
        const auto path = CreateCollectFile(folder, base);
        if (!path) {
            // errno is copied at once, because the calls that follow may change it.
            const int error = errno;
            // The path and the system's reason as they are (UTF-8).
            const std::string shown = AbsoluteOrAsGiven(CandidatePath(folder, base, 1));
            messages.Add(QString::fromStdString("Não foi possível criar o arquivo de coleta \"" + shown + "\": " +
                                                FileErrorText(error)));
            return false;
        }
        if (!SaveDownloadedRecording(recording, *path)) {
            std::remove(path->c_str());  // the empty file this press created
            return false;
        }
        saved = true;
        return true;
    };
    CollectWindow* window = nullptr;
    {
        // The setting lives only for this block. The hook and the erase flag are put back before
        // the link is closed and the window is used.
        ClassicPressSetting setting(erase, save);
        const auto buttons = [&](bool enabled) {
            if (enableButtons)
                enableButtons(enabled);
        };
        // The buttons stay off during the download and are turned back on both normally and before
        // a rethrow. The rethrown error unwinds through CollectHeld, whose EndSteps still run.
        buttons(false);
        try {
            window = services.OpenDownloadWindow(device);
        } catch (...) {
            buttons(true);
            throw;
        }
        buttons(true);
    }
    // The link is closed only if this press opened it. A link that was already open stays open.
    if (opened)
        services.CloseLink();
    services.ClearAnswered();
    if (window) {
        window->SetChartTitle(texts.Prefix + " " + DelphiTime::DateToStr(today));
        // With erase, the hook already saved the recording before the logger's memory was erased.
        // Without erase, the recording is saved here from the window.
        if (!erase)
            save(window->Recording());
    }
    if (saved)
        messages.Add(Cp1252::ToQString(texts.Saved));
    return CollectEnd::Close;
}

CollectEnd NewerCollect(const CDevice& device, CollectServices& services, const CollectTexts& texts, EndSteps& end,
                        MessagesAfterRelease& messages) {
    // The newer path closes the link for the dialog and then reopens it. When the settings are
    // missing, the dialog is skipped, but the link is still reopened.
    const strInterfaceDriver connection = services.NewerLoggerConnection(device);
    if (ConnectionConfigured(connection)) {
        // The download library opens the port itself.
        services.CloseLink();
        services.RunNewerLoggerDialog(connection);
    } else {
        messages.Add(Cp1252::ToQString(texts.NoSettings));
    }
    // If the link cannot be reopened, StayOpen keeps the dialog open; otherwise the press closes
    // it.
    if (!services.LinkOpen() && !services.OpenLink()) {
        messages.Add(Cp1252::ToQString(texts.LinkFailed));
        return end.StayOpen();
    }
    return CollectEnd::Close;
}

}  // namespace

// Example: with Ports {Ethernet entry, "COM3", "COM5"} and PortIndex -1, index 1 is picked, so the
// port becomes the COM number of "COM3". With only the Ethernet entry listed, the port stays
// empty.
strInterfaceDriver NewerLoggerConnectionOf(uint8_t address, const CollectLinkChoice& choice) {
    strInterfaceDriver connection;
    connection.address = address;
    if (choice.Ethernet) {
        connection.port = choice.TcpPort;
        connection.ip = choice.Ip;
        connection.timeout = "3000";
        connection.isEthernet = 1;
        return connection;
    }
    // Item 0 of the port list is the Ethernet entry: without a serial port chosen the first one is.
    int index = choice.PortIndex;
    if (index <= 0 && choice.Ports.size() >= 2)
        index = 1;
    if (index > 0 && index < static_cast<int>(choice.Ports.size()))
        connection.port = std::to_string(ComNumberOf(choice.Ports[static_cast<std::size_t>(index)]));
    connection.baudRate = choice.Baud;
    connection.parity = choice.Parity;
    connection.stopBits = choice.StopBits;
    return connection;
}

// Example: port "3" with baud 9600 passes, and port "0" or an empty port fails. A port with baud 0
// passes only when ip is not "0".
bool ConnectionConfigured(const strInterfaceDriver& connection) {
    // An empty port (no serial port listed) cannot be opened either.
    return !connection.port.empty() && connection.port != "0" && (connection.baudRate != 0 || connection.ip != "0");
}

std::string CollectBaseName(const std::string& prefix, TDateTime today) {
    return FileNameOfTitle(prefix + "_" + DelphiTime::DateToStr(today));
}

// O_EXCL makes the open fail when the name already exists, so an existing file is never reused.
// EEXIST moves on to the next number; any other error stops at once.
std::optional<std::string> CreateCollectFile(const std::string& folder, const std::string& base) {
    for (int n = 1; n < 100000; ++n) {
        const std::string path = CandidatePath(folder, base, n);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return path;
        }
        if (errno != EEXIST)
            return std::nullopt;
    }
    // When all 99,999 names are taken, errno is set to EEXIST so the caller still gets a reason.
    errno = EEXIST;
    return std::nullopt;
}

namespace {

CollectEnd CollectHeld(const std::string& label, const std::string& shownModel, bool erase, CollectServices& services,
                       const CollectTexts& texts, const std::function<void(bool)>& enableButtons,
                       HistoryPassGate& gate, const std::string& folder, MessagesAfterRelease& messages) {
    // held outlives end. End's destructor releases it first, and held's own destructor runs after
    // that.
    HeldHistoryPass held(gate);
    CDevice* device = services.FindDevice(label);
    services.PauseAcquisition();
    EndSteps end(services, held);
    // When no device is found, the dialog closes, and EndSteps still restores acquisition and
    // releases the gate.
    if (!device) {
        messages.Add(Cp1252::ToQString(texts.NoDevice));
        return CollectEnd::Close;
    }
    if (shownModel == NewerLoggerModel)
        return NewerCollect(*device, services, texts, end, messages);
    if (shownModel == ClassicLoggerModel)
        return ClassicCollect(*device, erase, services, texts, enableButtons, folder, end, messages);
    // An unknown model is refused, and the dialog stays open with the threads restored.
    messages.Add(Cp1252::ToQString(texts.NoDownload));
    return end.StayOpen();
}

}  // namespace

CollectEnd RunCollect(const std::string& label, const std::string& shownModel, bool erase, CollectServices& services,
                      const CollectTexts& texts, const std::function<void(bool)>& enableButtons,
                      HistoryPassGate& gate, const std::string& folder) {
    MessagesAfterRelease messages;
    CollectEnd end;
    try {
        end = CollectHeld(label, shownModel, erase, services, texts, enableButtons, gate, folder, messages);
    } catch (...) {
        // On the exception path, the messages are shown once CollectHeld has unwound and released
        // the threads, and then the exception carries on.
        messages.Show(services);
        throw;
    }
    messages.Show(services);
    return end;
}
