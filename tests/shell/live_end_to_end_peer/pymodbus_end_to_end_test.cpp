// The monitoring scenario (live_scenario.h) against an independent Modbus implementation: the
// pymodbus slave of the device tests (model_peer.py) on a socat pseudo-terminal pair and on 127.0.0.1,
// its register changed and its answers stopped through the peer's commands.

#include "live_scenario.h"
#include "peer_process.h"

#include <QTemporaryDir>

#include <memory>

namespace {

const QString Python = "/usr/bin/python3";
const QString PeerScript = QStringLiteral(TEST_DATA_DIR) + "/../../device/live_reading_peer/model_peer.py";

class PymodbusEndToEnd : public LiveEndToEnd, public ::testing::WithParamInterface<bool> {
protected:
    bool Tcp() const { return GetParam(); }

    bool Command(const QString& line) { return peer->command(line) == "ok"; }

    QTemporaryDir folder;
    std::unique_ptr<PtyPair> ptys;
    std::unique_ptr<PeerProcess> peer;
};

TEST_P(PymodbusEndToEnd, ConfiguredInTheDialogPolledDrawnAndRecorded) {
    const QStringList slave = {"1", "1=100"};
    if (Tcp()) {
        peer = std::make_unique<PeerProcess>(Python, QStringList{PeerScript, "tcp"} + slave);
    } else {
        ptys = std::make_unique<PtyPair>(folder.path());
        ASSERT_TRUE(ptys->ready()) << "socat is missing";
        peer = std::make_unique<PeerProcess>(Python, QStringList{PeerScript, "rtu", ptys->slave()} + slave);
    }
    const QString ready = peer->firstLine();
    ASSERT_TRUE(ready.startsWith("ready")) << "pymodbus peer: " << ready.toStdString() << peer->errors().toStdString();
    const LiveLink link = Tcp() ? LiveLink::ModbusTcp(static_cast<std::uint16_t>(ready.section(' ', 1, 1).toUInt()))
                                : LiveLink::Serial(ptys->masterDevice().toStdString());
    Run(link, {[this](int value) { return Command("set 1 " + QString::number(value)); },
               [this] { return Command("silence"); }, {}});  // pymodbus does not count its requests
}

INSTANTIATE_TEST_SUITE_P(Links, PymodbusEndToEnd, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ModbusTcp" : "Rtu"; });

}  // namespace
