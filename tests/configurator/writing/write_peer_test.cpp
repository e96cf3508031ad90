// The channel write against an independent Modbus implementation: the pymodbus slave of the
// device tests (tests/device/peer/pymodbus_peer.py, seeded by its wrapper model_peer.py) holding
// the logger's registers 0..200.

#include "configurator/config_write.h"
#include "configurator/register_reads.h"
#include "peer_process.h"
#include "platform/port_catalog.h"
#include "scripted_ui_scope.h"
#include "temp_home.h"
#include "tests/configurator/recorded_progress.h"
#include "write_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace vironde;
using namespace vironde::write_fixture;

const QString Python = "/usr/bin/python3";
const QString PeerScript = QStringLiteral(TEST_DATA_DIR) + "/../../device/live_reading_peer/model_peer.py";

TEST(ConfigWritePeer, RegistersAfterAChannelWriteAreTheExpectedImage)
{
    TempHome home;
    ScriptedUiScope ui;
    PtyPair ptys(home.path());
    // PtyPair joins two pseudo-terminals through socat: the peer serves one end, and the master
    // gets the other.
    ASSERT_TRUE(ptys.ready()) << "socat is missing";
    const LoggerRegisters image = Image();
    QStringList args = {PeerScript, "rtu", ptys.slave(), "4"};
    // Each register is passed as "index=value", so the peer starts holding the whole image.
    for (int i = 0; i < LoggerReg::Count; ++i)
        args << QString("%1=%2").arg(i).arg(image.Words[static_cast<size_t>(i)]);
    PeerProcess peer(Python, args);
    // Waits up to 15 s for the peer's first line, which must start with "ready" before any request
    // is sent.
    const QString line = peer.firstLine(15000);
    ASSERT_TRUE(line.startsWith("ready")) << "pymodbus peer did not start: " << peer.errors().toStdString();
    // Catalogue port 7 is the master's end of the pair; the first field of Link names the same
    // port.
    ASSERT_TRUE(PortCatalog().assign(7, ptys.masterDevice().toStdString()));

    RtuMaster master;
    master.Link = {7, 19200, 4, 0, 0};
    ASSERT_FALSE(master.RtuOpenPort());
    LoggerRegisters start;
    ASSERT_EQ(ReadRegisterImage(master, start), RtuNoError);
    // Reading the image back before any edit shows that the peer holds the registers as seeded.
    ASSERT_EQ(start.Words, image.Words);
    LoggerConfig config;
    DecodeRegisterImage(start, config);
    ConfigEdits edits;
    // The editor and the writer share one config and one set of edits, so EditChannels has to run
    // before ButtonApplyClick.
    edits.Reset(config);
    const StringTable texts;
    RecordedProgress progress;
    ChannelEditor editor(config, edits, texts);
    ConfigWriter writer(config, edits, master, progress, texts);
    EditChannels(editor);
    ASSERT_TRUE(writer.ButtonApplyClick());

    // Each written register is laid over the seeded image, and every register that is not written
    // keeps its seeded value, so the full comparison also catches stray writes.
    LoggerRegisters expected = image;
    for (const auto& [reg, value] : ChannelWrites())
        expected.Words[static_cast<size_t>(reg)] = value;
    LoggerRegisters read;
    ASSERT_EQ(ReadRegisterImage(master, read), RtuNoError);
    EXPECT_EQ(read.Words, expected.Words);
}

}  // namespace
