// The download controller against the stand-in library: connection, password step, memory and
// period choice, the message of every library code, and the work folder's lifetime.

#include "main/history/controlesupervisaocoleta.h"
#include "fake_collect_ui.h"
#include "simulated_logger.h"
#include "temp_home.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

const std::string kFlashLogger =
    "serial;4711\nfirmware;203\nmemory;flash\nblock;T1\n2024/01/02 10:00:00.000;0;21.5\n"
    "memory;card\nblock;T1\n2024/01/02 10:00:00.000;0;21.5\n";

strInterfaceDriver Serial() {
    strInterfaceDriver d;
    d.address = 1;
    d.port = "3";
    d.baudRate = 19200;
    d.parity = 2;
    d.stopBits = 1;
    return d;
}

strInterfaceDriver Ethernet(const std::string& ip) {
    strInterfaceDriver d;
    d.address = 5;
    d.port = "502";
    d.ip = ip;
    d.isEthernet = 1;
    d.timeout = "3000";
    return d;
}

// Members are built in declaration order, so the temporary home exists before the logger and the
// controller, and the controller is destroyed first. Its work folder is therefore removed while
// the temporary home still stands.
struct Rig {
    explicit Rig(const std::string& description, const std::string& programFolder = PLOTMIRA_BIN_DIR)
        : logger(description, programFolder), controller(true, ui) {
        controller.SetConnection(Serial());
        // The fixed clock makes the relative periods exact. In MemoryAndPeriodChooseTheDownload,
        // period 2 starts at 44999.5 (one day back), 3 at 44993.5, 4 at 44985.5 and 5 at 44970.5,
        // and each ends at 45000.5.
        controller.SetClock([] { return 45000.5; });
    }
    TempHome home;
    SimulatedLogger logger;
    FakeCollectUi ui;
    CControleSupervisaoColeta controller;
};

std::string Message(CControleSupervisaoColeta::Message m) { return CControleSupervisaoColeta::DefaultMessage(m); }

}  // namespace

// Connect returns 1 only for library code 1. Every other code returns 0, and any code not listed
// falls back to the generic download message. After each row, busyDepth is back to 0 and the last
// library call is Disconnect, failure or not.
TEST(NewLoggerDownload, EveryLibraryCodeShowsItsMessage) {
    using C = CControleSupervisaoColeta;
    const struct {
        int code;
        std::string message;  // empty: none
    } table[] = {
        {1, ""},
        {-1, "Erro ao tentar deletar os arquivos da memoria."},
        {-2, "Memoria do Vireon Vazia."},
        {-3, "Erro na Comunica\xE7\xE3o."},
        {-5, "N\xE3o existem aquisi\xE7\xF5" "es para o Periodo selecionado."},
        {-8, "Senha de Acesso incorreta."},
        {-4, "Erro ao Fazer Download."},
        {-6, "Erro ao Fazer Download."},
        {-7, "Erro ao Fazer Download."},
        {0, "Erro ao Fazer Download."},
        {-128, "Erro ao Fazer Download."},
    };
    // Ties the kCommunication enumerator to the row for library code -3 (table[3]), so reordering
    // the table breaks this check.
    EXPECT_EQ(Message(C::kCommunication), table[3].message);
    for (const auto& row : table) {
        SCOPED_TRACE(row.code);
        Rig rig(kFlashLogger + "result;" + std::to_string(row.code) + "\n");
        EXPECT_EQ(rig.controller.Connect(), row.code == 1 ? 1 : 0);
        if (row.message.empty())
            EXPECT_TRUE(rig.ui.messages.empty());
        else
            EXPECT_EQ(rig.ui.messages, std::vector<std::string>{row.message});
        EXPECT_EQ(rig.ui.busyDepth, 0);
        EXPECT_EQ(rig.logger.Calls().back(), "Disconnect");
    }
}

// These codes are not forced by a result line; they arise from the logger's state. An erase that
// fails with eraseAfter set, an SD range with no samples, and a flash memory with no block each
// give their own message.
TEST(NewLoggerDownload, CodesThatFollowFromTheLoggerReachTheUser) {
    const struct {
        std::string extra;
        int memoryKind, period;
        std::string message;
    } table[] = {
        {"erase;fail\n", 0, 0, "Erro ao tentar deletar os arquivos da memoria."},
        {"", 1, 1, "N\xE3o existem aquisi\xE7\xF5" "es para o Periodo selecionado."},
    };
    for (const auto& row : table) {
        Rig rig(kFlashLogger + row.extra);
        strInterfaceHistorico options;
        options.eraseAfter = true;
        options.memoryKind = row.memoryKind;
        options.period = row.period;
        options.start = 1000;  // long before the logger's samples
        options.end = 1001;
        rig.controller.SetOptions(options);
        rig.controller.Connect();
        EXPECT_EQ(rig.ui.messages, std::vector<std::string>{row.message});
    }
    // A memory line with no block after it makes the flash memory empty.
    Rig empty("serial;12\nmemory;flash\n");
    EXPECT_EQ(empty.controller.Connect(), 0);
    EXPECT_EQ(empty.ui.messages, std::vector<std::string>{"Memoria do Vireon Vazia."});
}

TEST(NewLoggerDownload, MissingLibraryShowsDllLoadError) {
    // With no library in the program folder, the message is the fixed load error rather than one
    // mapped from a library code.
    Rig rig(kFlashLogger, "/nonexistent");
    EXPECT_EQ(rig.controller.Connect(), 0);
    EXPECT_EQ(rig.ui.messages, std::vector<std::string>{"DLL Load Error"});
}

TEST(NewLoggerDownload, SerialLoggerWithoutSerialNumberIsNotDownloaded) {
    // A serial number of 0 and a failed connect are both refused before the progress dialog opens
    // or any download call is made.
    for (const std::string description : {"serial;0\n", "serial;9\nconnect;fail\n"}) {
        Rig rig(description);
        EXPECT_EQ(rig.controller.Connect(), 0);
        EXPECT_EQ(rig.ui.messages, std::vector<std::string>{"Erro ao conectar com o dispositivo"});
        EXPECT_EQ(rig.ui.progressOpened, 0);
        EXPECT_EQ(rig.logger.CountCalls("Download"), 0);
    }
    Rig bad("serial;9\n");
    strInterfaceDriver port = Serial();
    // A port that is not a plain number is refused before ConnectSerial is ever called.
    port.port = "COM3";
    bad.controller.SetConnection(port);
    EXPECT_EQ(bad.controller.Connect(), 0);
    EXPECT_EQ(bad.logger.CountCalls("ConnectSerial"), 0);
}

TEST(NewLoggerDownload, SerialConnectionPassesTheLinkSettings) {
    Rig rig(kFlashLogger);
    EXPECT_EQ(rig.controller.Connect(), 1);
    // The expected call spells out the fields set in Serial(), followed by values the controller
    // adds itself. Changing Serial() means changing this string.
    EXPECT_EQ(rig.logger.CountCalls("ConnectSerial 3 19200 2 1 1 300 3"), 1);
    EXPECT_EQ(rig.controller.GetSerialNumber(), 4711);
    EXPECT_EQ(rig.controller.GetFirmwareVersion(), 203);
    EXPECT_EQ(rig.ui.progressOpened, 1);
    EXPECT_EQ(rig.ui.pausedMs, 2000);
}

TEST(NewLoggerDownload, EthernetAddressNeedsFourNumbers) {
    const struct {
        std::string ip;
        bool connects;
    } table[] = {{"192.168.0", false}, {"192..168.0", false}, {"10.0.0.1.", true}, {"10.0.x.1", false},
                 {"10.0.0.1", true}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.ip);
        Rig rig(kFlashLogger);
        rig.controller.SetConnection(Ethernet(row.ip));
        EXPECT_EQ(rig.controller.Connect(), row.connects ? 1 : 0);
        if (row.connects) {
            EXPECT_EQ(rig.logger.CountCalls("ConnectEthernet 10.0.0.1 502 38144 3 5"), 1);
        } else {
            EXPECT_EQ(rig.logger.CountCalls("ConnectEthernet"), 0);
            EXPECT_EQ(rig.ui.messages, std::vector<std::string>{"Erro ao conectar com o dispositivo"});
        }
    }
}

TEST(NewLoggerDownload, PasswordStep) {
    {
        Rig rig(kFlashLogger + "password;s3cret\n");
        strInterfaceHistorico options;
        options.password = "wrong";
        rig.controller.SetOptions(options);
        EXPECT_EQ(rig.controller.Connect(), 0);
        EXPECT_EQ(rig.ui.messages, std::vector<std::string>{"Senha de Acesso incorreta."});
        EXPECT_EQ(rig.ui.progressOpened, 0);
        EXPECT_EQ(rig.logger.CountCalls("Download"), 0);
        EXPECT_EQ(rig.logger.Calls().back(), "Disconnect");
        // The wrong password must not appear in any recorded library call.
        for (const std::string& call : rig.logger.Calls())
            EXPECT_EQ(call.find("wrong"), std::string::npos);
    }
    {
        Rig rig(kFlashLogger + "password;s3cret\n");
        strInterfaceHistorico options;
        options.password = "s3cret";
        rig.controller.SetOptions(options);
        EXPECT_EQ(rig.controller.Connect(), 1);
        EXPECT_TRUE(rig.ui.messages.empty());
    }
    {
        // A failing verify step maps to the generic download message, not the password message.
        Rig rig(kFlashLogger + "verify;-1\n");
        EXPECT_EQ(rig.controller.Connect(), 0);
        EXPECT_EQ(rig.ui.messages, std::vector<std::string>{"Erro ao Fazer Download."});
    }
}

// Flash memory (kind 0) is always a whole download, whatever the period. Card memory uses period 0
// for a whole download, period 1 for the options' start and end, and periods 2 to 5 back from the
// clock. An unknown period gives no call and the generic message.
TEST(NewLoggerDownload, MemoryAndPeriodChooseTheDownload) {
    const struct {
        int memoryKind, period;
        std::string call;  // empty: no download call
    } table[] = {
        {0, 3, "DownloadFlash 4711 0"},
        {1, 0, "DownloadWholeSD 4711 0"},
        {1, 1, "DownloadSD 45290 45300 4711 0"},
        {1, 2, "DownloadSD 44999.5 45000.5 4711 0"},
        {1, 3, "DownloadSD 44993.5 45000.5 4711 0"},
        {1, 4, "DownloadSD 44985.5 45000.5 4711 0"},
        {1, 5, "DownloadSD 44970.5 45000.5 4711 0"},
        {1, 99, ""},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.call);
        Rig rig(kFlashLogger);
        strInterfaceHistorico options;
        options.memoryKind = row.memoryKind;
        options.period = row.period;
        // Start and end matter only for period 1; the relative periods ignore them.
        options.start = 45290;
        options.end = 45300;
        rig.controller.SetOptions(options);
        rig.controller.Connect();
        if (row.call.empty()) {
            EXPECT_EQ(rig.logger.CountCalls("Download"), 0);
            EXPECT_EQ(rig.ui.messages, std::vector<std::string>{"Erro ao Fazer Download."});
        } else {
            EXPECT_EQ(rig.logger.CountCalls(row.call), 1);
        }
    }
}

// The controller is scoped by hand here, not through Rig, so the test can look at the disk after
// it is destroyed.
TEST(NewLoggerDownload, TheLoggersFolderLivesAsLongAsTheController) {
    TempHome home;
    SimulatedLogger logger(kFlashLogger);
    FakeCollectUi ui;
    std::string folder;
    {
        CControleSupervisaoColeta controller(true, ui);
        controller.SetConnection(Serial());
        ASSERT_EQ(controller.Connect(), 1);
        folder = controller.SerialFolder();
        // The work folder is the serial number under the data directory's Plotmira folder.
        EXPECT_EQ(folder, home.dataDir().toStdString() + "/Plotmira/4711");
        EXPECT_TRUE(std::filesystem::exists(folder));
    }
    // Destruction removes only the serial folder; the parent Plotmira folder stays.
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_TRUE(std::filesystem::exists(home.dataDir().toStdString() + "/Plotmira"));
    EXPECT_EQ(logger.Calls().back(), "Destroy");
    std::string kept;
    {
        CControleSupervisaoColeta controller(true, ui);
        controller.SetConnection(Serial());
        // A clock of 45352.5 is noon on 2024-03-01, the same day base that At uses in the
        // end-to-end test, so the kept folder's suffix is -20240301-120000.
        controller.SetClock([] { return 45352.5; });
        ASSERT_EQ(controller.Connect(), 1);
        kept = controller.KeepDownloadedData();
    }
    EXPECT_EQ(kept, folder + "-20240301-120000");
    EXPECT_TRUE(std::filesystem::exists(kept + "/download.txt"));
    // Keeping the data moves the folder, so the plain serial folder is gone while the kept copy
    // still holds download.txt.
    EXPECT_FALSE(std::filesystem::exists(folder));
}
