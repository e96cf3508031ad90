// cfgread reads a simulated classic logger as the configurator's start does.

#include "classic_logger_image.h"
#include "devsim_process.h"
#include "platform/port_catalog.h"
#include "temp_home.h"


#include "tool_run.h"

#include <gtest/gtest.h>

namespace {

// Runs cfgread against a devsim simulator that serves a classic logger image as slave 3 on a
// pseudo-terminal assigned to COM 6, and checks the text it prints. The fixture's Serve must run
// before Cfgread(Args) so the port and slave exist. Output always starts with a "status N" line.
// For a logger of the expected identity, "key=value" lines follow. For a wrong identity only
// "identity=N" follows. A silent slave or an unknown port gives the status line alone. Tests match
// whole lines, so a value that is only a prefix of the printed one fails.
ToolRun Cfgread(const QStringList& arguments) { return RunTool("cfgread", arguments, 20000); }

// Only whole lines after the first match, since a leading newline is required; the status line is
// checked separately with rfind at position 0.
bool Has(const std::string& output, const std::string& line) { return output.find("\n" + line + "\n") != std::string::npos; }

class CfgreadTest : public ::testing::Test {
protected:
    void Serve(ClassicLoggerImage image)
    {
        // The image becomes slave 3's register map, matching "--address 3" in Args.
        sim_ = std::make_unique<DevsimProcess>(DevsimProcess::Options().slave(3, image.RegisterMapText()));
        ASSERT_TRUE(sim_->running()) << sim_->error();
        // Maps COM 6 to the simulator's pseudo-terminal so "--com 6" reaches it.
        ASSERT_TRUE(PortCatalog().assign(6, sim_->ptyPath()));
    }
    static ClassicLoggerImage Logger(uint16_t identity)
    {
        ClassicLoggerImage image;
        // Register 200 carries the identity: 32 is read through in full, 31 stops cfgread with
        // exit code 1.
        image.SetRegister(200, identity);
        image.SetChannel(0, 1, 18, "T1", "bar");
        image.SetChannel(3, 2, 8, "RH", "%");
        image.SetTitle("Linha 3");
        image.SetSerial(12, 345);
        return image;
    }
    const QStringList Args = {"--com", "6", "--baud", "57600", "--address", "3"};

    // Declared before sim_, so it is constructed first and destroyed last.
    TempHome home_;
    std::unique_ptr<DevsimProcess> sim_;
};

TEST_F(CfgreadTest, PrintsTheConfigurationOfTheLogger)
{
    Serve(Logger(32));
    const ToolRun run = Cfgread(Args);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // rfind from position 0 succeeds only if the output begins with "status 0\n".
    EXPECT_EQ(run.output.rfind("status 0\n", 0), 0u) << run.output;
    for (const char* line : {"serial=00120345", "firmware=2.10", "title=Linha 3", "ch1.tag=T1", "ch1.unit=bar",
                             "ch1.active=1", "ch4.type=8", "ch4.low=-199.9", "ch4.high=530.0", "ch4.unit=°C",
                             "ch4.mult=2", "ch2.active=0", "memory=4096", "proglog=4095", "proginterv=2730",
                             "expected=00:45:29.0"})
        EXPECT_TRUE(Has(run.output, line)) << line << " not in\n" << run.output;
}

TEST_F(CfgreadTest, FailsForAnotherModelOrNoAnswer)
{
    Serve(Logger(31));
    ToolRun run = Cfgread(Args);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, "status 0\nidentity=31\n");

    // With slave 3 silenced the read gets no answer, reported as status 8 and nothing else.
    ASSERT_TRUE(sim_->fault(3, "silence"));
    run = Cfgread(Args);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, "status 8\n");

    // COM 40 has no assigned port, giving status 9 before any exchange.
    run = Cfgread({"--com", "40"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, "status 9\n");
}

TEST_F(CfgreadTest, SettingsAsTheConfiguratorLoadsThem)
{
    const ToolRun run = Cfgread({"--settings"});
    EXPECT_EQ(run.exitCode, 0);
    // The whole output is compared, so the order and count of these six lines are fixed.
    EXPECT_EQ(run.output, "port=1\nbaud=9600\naddress=1\nparity=0\nstopbits=2\nprotection=0\n");
}

}  // namespace
