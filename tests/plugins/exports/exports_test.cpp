// Each plug-in exports exactly its set of DV_ functions and no other symbol.
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using Names = std::set<std::string>;

// The eight names every plug-in exports; Vireon(Sulmara) must export exactly these and nothing
// more.
const Names LoggerSet = {"DV_IsPlotmiraDLL", "DV_GetDeviceParam",     "DV_GetDeviceChannelsNumber",
                         "DV_GetOffSetReg",  "DV_GetInitReg",         "DV_GetCommandType",
                         "DV_GetInitSerialNumber", "DV_GetInputType"};

// Takes `names` by value, so the base set stays unchanged, and returns the union; a name already
// present is not duplicated.
Names Plus(Names names, const Names& more) {
    names.insert(more.begin(), more.end());
    return names;
}

// Eleven names: the eight logger names plus three. TwelveSet adds one more to these.
const Names ElevenSet =
    Plus(LoggerSet, {"DV_GetDecPointPar", "DV_GetInitDecPoint", "DV_GetInitType"});
const Names TwelveSet = Plus(ElevenSet, {"DV_GetDecPointType"});

// Runs nm over the shared object and keeps the last whitespace-separated field of each output
// line, which is the symbol name. A timeout (30 s) or a non-zero exit only records a failure, so
// parsing goes on with whatever output there is.
Names DefinedDynamicSymbols(const std::string& path) {
    QProcess nm;
    nm.start("nm", {"-D", "--defined-only", QString::fromStdString(path)});
    EXPECT_TRUE(nm.waitForFinished(30000));
    EXPECT_EQ(nm.exitCode(), 0) << nm.readAllStandardError().toStdString();
    Names names;
    // The trailing newline yields an empty line; SkipEmptyParts leaves it with no fields, so it
    // adds no name.
    for (const QString& line : QString::fromUtf8(nm.readAllStandardOutput()).split('\n')) {
        const QStringList fields = line.split(' ', Qt::SkipEmptyParts);
        if (!fields.isEmpty())
            names.insert(fields.last().toStdString());
    }
    return names;
}

}  // namespace

TEST(PluginExports, EachPluginExportsExactlyItsSet) {
    const std::pair<const char*, const Names*> plugins[] = {
        {"Vireon(Sulmara)", &LoggerSet}, {"Pendix_Connect", &TwelveSet}, {"PendixVA", &ElevenSet},
        {"CorvaneGPRS", &ElevenSet},     {"CorvaneModbus", &ElevenSet},  {"TesselBLE", &TwelveSet},
        {"w573_kuv", &TwelveSet},        {"w571", &TwelveSet},           {"w57x", &TwelveSet},
        {"w7240", &TwelveSet},           {"wmoq", &TwelveSet}};
    // Whole sets are compared, so one missing or one extra symbol fails the case; the path goes
    // into the message.
    for (const auto& [model, expected] : plugins) {
        const std::string path = std::string(PLOTMIRA_PLUGIN_DIR) + "/" + model + ".so";
        EXPECT_EQ(DefinedDynamicSymbols(path), *expected) << path;
    }
}
