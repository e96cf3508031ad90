// The collect press over scripted services: refusals and where they leave the dialog, its messages
// shown only once the threads are let go, the link opened and closed, the classic recording's file (never replacing one, saved before the erase),
// the end steps on every way out and the newer logger's connection values.

#include "main/history/classic_collect.h"
#include "main/history/logger_download.h"
#include "main/shell/collect_press.h"
#include "platform/cp1252.h"
#include "tools/hstmake/synthetic_recording.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cstring>

namespace {

// The day the fake services report, so every collect file in these tests is named
// Coleta_13_12_2026 and the chart title reads "Coleta 13/12/2026".
constexpr TDateTime Today = 46369.0;  // 13/12/2026

// Stands in for the download window: it hands the press a synthetic recording to save and keeps
// the chart title the press sets on it.
class FakeWindow : public CollectWindow {
public:
    const CDevice& Recording() const override { return recording; }
    void SetChartTitle(const std::string& text) override { title = text; }
    // The two-collects test replaces this with a different recording so the later files can be
    // told apart from the first by size.
    CDevice recording = synthetic::Recording(2, 30, false);
    std::string title;
};

// Each service call the press makes is pushed as one word onto the shared log, so tests compare
// the exact order; the "(held)" variants show whether the history gate was still held at that
// moment.
class FakeCollect : public CollectServices {
public:
    explicit FakeCollect(std::vector<std::string>& log) : log_(log) {}
    std::vector<std::string> DeviceLabels() override { return {"Logger"}; }
    std::string ModelOfLabel(const std::string&) override { return "Vireon"; }
    CDevice* FindDevice(const std::string& label) override { return label == "Logger" ? &device : nullptr; }
    void PauseAcquisition() override { Log(gate.IsHeld() ? "pause(held)" : "pause"); }
    void RestoreAcquisition() override { Log("restore"); }
    bool LinkOpen() override { return open; }
    // The link counts as open only when opening succeeds; with opens false it stays closed and the
    // press refuses with the port message.
    bool OpenLink() override {
        Log("open");
        open = opens;
        return opens;
    }
    void CloseLink() override {
        Log("close");
        open = false;
    }
    void ClearAnswered() override { Log("answered"); }
    // The download of the window: with the erase option the recording is saved first, and the
    // memory erased only when that worked.
    CollectWindow* OpenDownloadWindow(const CDevice&) override {
        // The press sets g_EraseAfterCollect from its erase argument only for the call, so the
        // logged word shows whether the erase option reached the download, and the erase test
        // checks it is cleared afterwards.
        Log(std::string("download") + (g_EraseAfterCollect ? "+erase" : ""));
        // A null window stands for a failed download; the last part of the path-message test
        // expects no file and no message after it.
        if (!downloads)
            return nullptr;
        // SaveBeforeErase is set by the press while it runs; "erased" is logged only when that
        // save returned true, so an unwritable folder never logs it.
        const auto& save = ClassicCollectEnvironment().SaveBeforeErase;
        if (g_EraseAfterCollect && save && save(window.recording))
            Log("erased");
        return &window;
    }
    // Delegates to the real NewerLoggerConnectionOf with the device address, so the press test
    // checks production values.
    strInterfaceDriver NewerLoggerConnection(const CDevice& d) override {
        return NewerLoggerConnectionOf(d.GetAddress(), choice);
    }
    void RunNewerLoggerDialog(const strInterfaceDriver& c) override {
        // The suffix shows whether the link was still open while the dialog ran; the press test
        // expects it absent.
        Log("newer " + c.port + (open ? " (link open)" : ""));
        connection = c;
    }
    void StopIdleAcquisition() override { Log(gate.IsHeld() ? "idle(held)" : "idle"); }
    TDateTime Today() override { return ::Today; }
    void Message(const QString& text) override { Log((gate.IsHeld() ? "msg(held) " : "msg ") + text.toStdString()); }

    void Log(const std::string& event) { log_.push_back(event); }

    // Handed to RunCollect as the gate; Press checks it is released after each press.
    HistoryPassGate gate;
    CDevice device{DEV_ID{}};
    FakeWindow window;
    CollectLinkChoice choice;
    strInterfaceDriver connection;
    bool open = false;
    bool opens = true;
    bool downloads = true;

private:
    // Binds to the fixture's log, which is declared before services so it exists when this
    // reference is taken.
    std::vector<std::string>& log_;
};

class CollectPress : public ::testing::Test {
protected:
    // Clears the log so each check sees only this press; an empty where means the temporary
    // folder, and on every way out the gate must be released.
    CollectEnd Press(const std::string& label, const std::string& model, bool erase = false,
                     const std::string& where = {}) {
        log.clear();
        const CollectEnd end = RunCollect(label, model, erase, services, texts, {}, services.gate,
                                          where.empty() ? folder.path().toStdString() : where);
        EXPECT_FALSE(services.gate.IsHeld());
        return end;
    }
    QString File(const char* name) const { return folder.filePath(name); }

    std::vector<std::string> log;
    FakeCollect services{log};
    CollectTexts texts;
    // Removed with the test, so each test's file numbering starts from the plain name.
    QTemporaryDir folder;
};

using Log = std::vector<std::string>;

// No device returns Close after the end steps (answered, restore, idle); an unsupported model and
// a failed open return StayOpen with only restore, no idle.
TEST_F(CollectPress, RefusalsAndWhereTheyLeaveTheDialog) {
    // "Nenhum" is no device: the press runs to its end and the dialog closes.
    EXPECT_EQ(Press("Nenhum", ""), CollectEnd::Close);
    EXPECT_EQ(log, (Log{"pause(held)", "answered", "restore", "idle",
                        "msg Este dispositivo não existe ou não é válido!"}));
    // A model without a download leaves the dialog open with the threads restored.
    EXPECT_EQ(Press("Logger", "Pendix"), CollectEnd::StayOpen);
    EXPECT_EQ(log, (Log{"pause(held)", "restore", "msg Este dispositivo não possui coleta de aquisições!"}));
    // A link that does not open, likewise.
    services.opens = false;
    EXPECT_EQ(Press("Logger", "Vireon"), CollectEnd::StayOpen);
    EXPECT_EQ(log, (Log{"pause(held)", "open", "restore",
                        "msg A porta está em uso ou inexistente! Não foi possível realizar coleta!"}));
    // None of the three refusals writes a file.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(CollectPress, ALinkOpenedByThePressIsClosedAfterAndAnOpenOneStays) {
    // The press opens the link itself, so it logs close before the end steps; with the link
    // already open there is neither open nor close.
    EXPECT_EQ(Press("Logger", "Vireon"), CollectEnd::Close);
    EXPECT_EQ(log, (Log{"pause(held)", "open", "download", "close", "answered", "answered", "restore", "idle",
                        "msg O arquivo de coleta foi salvo no diretório do Plotmira"}));
    services.open = true;
    Press("Logger", "Vireon");
    EXPECT_EQ(log, (Log{"pause(held)", "download", "answered", "answered", "restore", "idle",
                        "msg O arquivo de coleta foi salvo no diretório do Plotmira"}));
    EXPECT_TRUE(services.open);
    EXPECT_EQ(services.window.title, "Coleta 13/12/2026");
}

// Three presses on one day give the plain name, then _2, then _3, and the first file stays byte
// for byte the same.
TEST_F(CollectPress, TwoCollectsInOneDayWriteTwoFilesAndTheFirstStaysAsItWas) {
    services.open = true;
    Press("Logger", "Vireon");
    ASSERT_TRUE(QFile::exists(File("Coleta_13_12_2026.hst")));
    QFile first(File("Coleta_13_12_2026.hst"));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    const QByteArray before = first.readAll();
    first.close();
    // More than 100 bytes makes the later byte comparison mean something.
    EXPECT_GT(before.size(), 100);

    services.window.recording = synthetic::Recording(3, 50, true);
    Press("Logger", "Vireon");
    Press("Logger", "Vireon");
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), before);
    EXPECT_TRUE(QFile::exists(File("Coleta_13_12_2026_2.hst")));
    EXPECT_TRUE(QFile::exists(File("Coleta_13_12_2026_3.hst")));
    // The size differs because the recording was replaced, showing _2 holds the new download.
    EXPECT_NE(QFileInfo(File("Coleta_13_12_2026_2.hst")).size(), before.size());
}

TEST_F(CollectPress, WithEraseTheFileIsWrittenBeforeTheMemoryIsErased) {
    services.open = true;
    Press("Logger", "Vireon", true);
    EXPECT_EQ(log, (Log{"pause(held)", "download+erase", "erased", "answered", "answered", "restore", "idle",
                        "msg O arquivo de coleta foi salvo no diretório do Plotmira"}));
    EXPECT_TRUE(QFile::exists(File("Coleta_13_12_2026.hst")));
    // Both the hook and the global are reset after the press, so a later press neither saves early
    // nor erases.
    EXPECT_FALSE(ClassicCollectEnvironment().SaveBeforeErase);
    EXPECT_FALSE(g_EraseAfterCollect);
}

// The message names the path as the user named the folder, and the system's reason as the system
// words it (under a Portuguese desktop: accented too).
TEST_F(CollectPress, AFileThatCannotBeWrittenKeepsTheMemoryNamesThePathAndStillRunsTheEndSteps) {
    services.open = true;
    // Saves the current locale and restores it on destruction; if pt_BR is not installed,
    // setlocale fails and both the press and this test use the current locale's wording.
    struct PortugueseMessages {  // where the locale is installed
        const std::string saved = std::setlocale(LC_ALL, nullptr);
        PortugueseMessages() { std::setlocale(LC_ALL, "pt_BR.UTF-8"); }
        ~PortugueseMessages() { std::setlocale(LC_ALL, saved.c_str()); }
    };
    // Missing folders, some with non-ASCII names, check that the message keeps the path exactly as
    // given.
    for (const char* where : {"missing/folder", "Medição/Coleta", "Данные/Coleta", "データ/Coleta"}) {
        const PortugueseMessages portuguese;
        // Read inside the locale scope, so it matches the reason the press formats.
        const std::string reason = std::strerror(ENOENT);
        const std::string unwritable = folder.filePath(QString::fromUtf8(where)).toStdString();
        for (const bool erase : {true, false}) {
            EXPECT_EQ(Press("Logger", "Vireon", erase, unwritable), CollectEnd::Close);
            // No "erased", no saved message; the end steps, then the reason.
            EXPECT_EQ(log, (Log{"pause(held)", erase ? "download+erase" : "download", "answered", "answered",
                                "restore", "idle",
                                "msg Não foi possível criar o arquivo de coleta \"" + unwritable +
                                    "/Coleta_13_12_2026.hst\": " + reason}));
        }
    }
    // A failed download: no file, no message about one, the end steps.
    services.downloads = false;
    Press("Logger", "Vireon");
    // A failed download logs no message at all, only the end steps.
    EXPECT_EQ(log, (Log{"pause(held)", "download", "answered", "answered", "restore", "idle"}));
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

// The link is closed before the newer logger's dialog and opened again after it; "3" is the number
// taken from "COM3".
TEST_F(CollectPress, NewerLoggerGetsItsConnectionValuesWithTheLinkClosed) {
    services.open = true;
    services.device.Id.Address = 7;
    services.choice.Ports = {"Ethernet", "COM3", "COM8"};
    services.choice.Baud = 19200;
    services.choice.Parity = 2;
    EXPECT_EQ(Press("Logger", "Vireon(Sulmara)"), CollectEnd::Close);
    EXPECT_EQ(log, (Log{"pause(held)", "close", "newer 3", "open", "answered", "restore", "idle"}));
    EXPECT_EQ(services.connection.address, 7);
    EXPECT_EQ(services.connection.baudRate, 19200);
    EXPECT_EQ(services.connection.parity, 2);
    // Zero because the choice does not ask for Ethernet.
    EXPECT_EQ(services.connection.isEthernet, 0);

    // Without a serial port listed the values are not enough.
    services.choice.Ports = {"Ethernet"};
    services.choice.Baud = 0;
    services.choice.Ip = "0";
    services.open = true;
    Press("Logger", "Vireon(Sulmara)");
    EXPECT_EQ(log, (Log{"pause(held)", "answered", "restore", "idle",
                        "msg Existem Parametros de comunicação não configurados."}));
}

// Serial takes the digits after "COM" of the chosen entry (index 2 gives "12") and leaves ip and
// timeout empty; TCP takes TcpPort and ip, sets timeout "3000" and zeroes baud and stop bits.
TEST(NewerLoggerConnection, SerialAndTcpValues) {
    CollectLinkChoice serial;
    serial.Ports = {"Ethernet", "COM3", "COM12"};
    serial.PortIndex = 2;
    serial.Baud = 57600;
    serial.StopBits = 1;
    serial.Ip = "10.0.0.1";
    const strInterfaceDriver s = NewerLoggerConnectionOf(4, serial);
    EXPECT_EQ(s.port, "12");
    EXPECT_EQ(s.baudRate, 57600);
    EXPECT_EQ(s.stopBits, 1);
    EXPECT_EQ(s.ip, "");
    EXPECT_EQ(s.timeout, "");
    serial.PortIndex = 0;  // the Ethernet entry while serial: the first serial port
    EXPECT_EQ(NewerLoggerConnectionOf(4, serial).port, "3");

    CollectLinkChoice tcp = serial;
    tcp.Ethernet = true;
    tcp.TcpPort = "5020";
    const strInterfaceDriver t = NewerLoggerConnectionOf(4, tcp);
    EXPECT_EQ(t.port, "5020");
    EXPECT_EQ(t.ip, "10.0.0.1");
    EXPECT_EQ(t.timeout, "3000");
    EXPECT_EQ(t.isEthernet, 1);
    EXPECT_EQ(t.baudRate, 0);
    EXPECT_EQ(t.stopBits, 0);
    EXPECT_TRUE(ConnectionConfigured(t));
}

// The prefix and date are joined with underscores, and a "|" in the prefix becomes "_".
TEST(CollectFileName, DateWithoutSlashes) {
    EXPECT_EQ(CollectBaseName("Coleta", 39897.0), "Coleta_25_03_2009");
    EXPECT_EQ(CollectBaseName("Col|eta", 39897.0), "Col_eta_25_03_2009");
}

}  // namespace
