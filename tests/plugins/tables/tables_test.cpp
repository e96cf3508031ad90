// The lookup rules of the plug-ins on a few entries of each model's table set: unsigned indexes,
// whole and case-sensitive names, first match, defaults.
#include "platform/library.h"
#include "plugins/dv_interface.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// Builds `PLOTMIRA_PLUGIN_DIR/<model>.so`. A load failure is only recorded, and the Library is
// returned anyway; every Function lookup on it then yields nullptr, which the callers' checks
// report.
Library Open(const std::string& model) {
    Library plugin(std::string(PLOTMIRA_PLUGIN_DIR) + "/" + model + ".so");
    EXPECT_TRUE(plugin.IsLoaded()) << plugin.Error();
    return plugin;
}

// Picks one of the two text exports. Both are called through the DvGetDeviceParamFn signature,
// taking an int and a buffer.
enum class TextExport { Param, InputType };

struct TextCase {
    const char* Model;
    TextExport Export;
    int Argument;
    const char* Expected;
};

// The returned pointer is turned into a std::string. The buffer is first filled with '#' so that
// its contents do not depend on leftover stack bytes.
std::string CallText(const Library& plugin, TextExport which, int argument) {
    char buffer[64];
    std::fill(std::begin(buffer), std::end(buffer), '#');
    auto fn = plugin.Function<DvGetDeviceParamFn>(which == TextExport::Param ? "DV_GetDeviceParam"
                                                                              : "DV_GetInputType");
    EXPECT_NE(fn, nullptr);
    // A missing export yields "", which equals the expected text of out-of-range cases; the
    // EXPECT_NE above is what reports it.
    return fn ? fn(argument, buffer) : "";
}

// An export that takes a name (nullptr stands for a null pointer) or a code.
struct NumberCase {
    const char* Model;
    const char* Export;
    const char* Name;
    int Code;
    int Expected;
};

// CallNumber compares `Name` by pointer with ByCode, so only cases written with ByCode take the
// code path. A nullptr Name takes the name path and passes a null pointer.
constexpr const char* ByCode = "";  // Name of a NumberCase whose export takes a code

// Code-path exports are called as DvGetDecPointTypeFn(int). Name exports, which include
// DV_GetDecPointPar, are called as DvGetOffSetRegFn(name). A missing export gives INT_MIN, which
// no expected value in the table equals.
int CallNumber(const Library& plugin, const NumberCase& c) {
    if (c.Name == ByCode) {
        auto fn = plugin.Function<DvGetDecPointTypeFn>(c.Export);
        EXPECT_NE(fn, nullptr) << c.Export;
        return fn ? fn(c.Code) : INT_MIN;
    }
    auto fn = plugin.Function<DvGetOffSetRegFn>(c.Export);
    EXPECT_NE(fn, nullptr) << c.Export;
    return fn ? fn(c.Name) : INT_MIN;
}

// Short aliases keep each case of the tables on one line.
constexpr auto P = TextExport::Param;
constexpr auto T = TextExport::InputType;
constexpr const char* Off = "DV_GetOffSetReg";
constexpr const char* Dpp = "DV_GetDecPointPar";
constexpr const char* Dpt = "DV_GetDecPointType";

}  // namespace

// Index 0 gives the entry count as text, for example "216" for Vireon(Sulmara); indexes from 1 up
// to that count give names, and count+1 (217) gives "". Negative arguments, including INT_MIN,
// give the same result as too-large ones, as an unsigned comparison would. Input-type lookups out
// of range give the model's default instead of "": "----" for Vireon(Sulmara), "Invalid Sensor"
// for Pendix_Connect. Gaps inside a table hold that default too, for example w573_kuv at 3.
TEST(PluginTables, TextLookupsByUnsignedIndex) {
    const TextCase cases[] = {
        {"Vireon(Sulmara)", P, 0, "216"},          {"Vireon(Sulmara)", P, 1, "Analog_1"},
        {"Vireon(Sulmara)", P, 9, "DigitalIn_1"},  {"Vireon(Sulmara)", P, 88, "Remote_64"},
        {"Vireon(Sulmara)", P, 89, "Virtual_001"}, {"Vireon(Sulmara)", P, 216, "Virtual_128"},
        {"Vireon(Sulmara)", P, 217, ""},           {"Vireon(Sulmara)", P, -1, ""},
        {"Vireon(Sulmara)", P, INT_MIN, ""},       {"Vireon(Sulmara)", T, 0, "Termopar J"},
        {"Vireon(Sulmara)", T, 19, "0-50mV"},      {"Vireon(Sulmara)", T, 20, "----"},
        {"Vireon(Sulmara)", T, -1, "----"},
        {"Pendix_Connect", P, 0, "34"},            {"Pendix_Connect", P, 34, "Digital IN 8 State"},
        {"Pendix_Connect", P, 35, ""},             {"Pendix_Connect", T, 0, "Pt100"},
        {"Pendix_Connect", T, 14, "Internal Temperature (NTC)"},
        {"Pendix_Connect", T, 16, "External Source Voltage"},
        {"Pendix_Connect", T, 17, "Invalid Sensor"}, {"Pendix_Connect", T, -1, "Invalid Sensor"},
        {"PendixVA", P, 0, "9"},                   {"PendixVA", P, 9, "Frequency"},
        {"PendixVA", P, 10, ""},                   {"PendixVA", T, 0, ""},
        {"CorvaneGPRS", P, 0, "12"},               {"CorvaneGPRS", P, 3, "Remote_01"},
        {"CorvaneGPRS", P, 12, "Remote_10"},       {"CorvaneGPRS", T, 0, ""},
        {"CorvaneModbus", P, 0, "1"},              {"CorvaneModbus", P, 1, "LQI"},
        {"CorvaneModbus", P, 2, ""},               {"CorvaneModbus", T, 0, ""},
        {"TesselBLE", P, 0, "5"},                  {"TesselBLE", P, 5, "Accumulator-Totalizer"},
        {"TesselBLE", P, 6, ""},                   {"TesselBLE", T, 16, "External Source Voltage"},
        {"TesselBLE", T, 17, "Invalid Sensor"},
        {"w573_kuv", P, 0, "5"},                   {"w573_kuv", P, 4, "PV RH"},
        {"w573_kuv", T, 3, "Invalid Sensor"},      {"w573_kuv", T, 6, "Pt100"},
        {"w573_kuv", T, 7, "Pt100"},               {"w573_kuv", T, 18, "0-10V"},
        {"w573_kuv", T, 19, "Invalid Sensor"},
        {"w571", P, 0, "3"},                       {"w571", P, 1, "PV"},
        {"w571", T, 12, "Invalid Sensor"},         {"w571", T, 13, "4-20mA Lin S"},
        {"w57x", P, 2, "SV"},                      {"w57x", T, 11, "Invalid Sensor"},
        {"w7240", P, 0, "1"},                      {"w7240", T, 3, "Thermocouple E"},
        {"w7240", T, 22, "0-10V"},                 {"w7240", T, 23, "Invalid Sensor"},
        {"wmoq", P, 1, "PV"},                      {"wmoq", P, 2, ""},
        {"wmoq", T, 4, "Invalid Sensor"},          {"wmoq", T, 14, "4-20mA Lin Pt100"},
    };
    // The plug-in is opened afresh for each case.
    for (const TextCase& c : cases) {
        const Library plugin = Open(c.Model);
        EXPECT_EQ(CallText(plugin, c.Export, c.Argument), c.Expected)
            << c.Model << (c.Export == P ? " param " : " input type ") << c.Argument;
    }
}

// A name must match a table entry whole and with the same case: "Remote_1" against "Remote_01",
// "virtual_001", " PV" and "SV2 " all give 0, as do absent names and nullptr for w571
// DV_GetOffSetReg. Pendix_Connect's DV_GetDecPointPar gives 15 for any name, even "x" and nullptr.
// Its DV_GetDecPointType gives 10 for any code, including -1 and 99. w573_kuv's codes map 6→1,
// 7→0, 14→1, 15→0, 16 and 18→10, and 19 and -1→0.
TEST(PluginTables, NameLookupsAreWholeAndCaseSensitiveAndCodeLookupsHaveDefaults) {
    const NumberCase cases[] = {
        {"Vireon(Sulmara)", Off, "Analog_1", 0, 3},  {"Vireon(Sulmara)", Off, "DigitalOut_8", 0, 29},
        {"Vireon(Sulmara)", Off, "Remote_01", 0, 32}, {"Vireon(Sulmara)", Off, "Virtual_128", 0, 223},
        {"Vireon(Sulmara)", Off, "Remote_1", 0, 0},  {"Vireon(Sulmara)", Off, "virtual_001", 0, 0},
        {"Vireon(Sulmara)", Off, "Analog_9", 0, 0},
        {"Pendix_Connect", Off, "Analog Input 2", 0, 16},
        {"Pendix_Connect", Off, "Time OFF Counter 8", 0, 68},
        {"Pendix_Connect", Off, "Digital IN 8 State", 0, 77},
        {"Pendix_Connect", Dpp, "Analog Input 1", 0, 15}, {"Pendix_Connect", Dpp, "x", 0, 15},
        {"Pendix_Connect", Dpp, nullptr, 0, 15},     {"Pendix_Connect", Dpt, ByCode, 0, 10},
        {"Pendix_Connect", Dpt, ByCode, -1, 10},     {"Pendix_Connect", Dpt, ByCode, 99, 10},
        {"PendixVA", Off, "VoltageRMS", 0, 20},      {"PendixVA", Dpp, "VoltageRMS", 0, 0},
        {"CorvaneGPRS", Off, "AnDig_Ch1", 0, 3},     {"CorvaneGPRS", Off, "Remote_10", 0, 14},
        {"CorvaneGPRS", Dpp, "AnDig_Ch1", 0, 0},
        {"CorvaneModbus", Off, "LQI", 0, 36},        {"CorvaneModbus", Off, "lqi", 0, 0},
        {"TesselBLE", Off, "Digital IN", 0, 74},     {"TesselBLE", Off, "Accumulator-Totalizer", 0, 241},
        {"TesselBLE", Dpp, "", 0, 15},               {"TesselBLE", Dpt, ByCode, 3, 10},
        {"w571", Off, "SV2", 0, 10},                 {"w571", Off, "PV", 0, 1},
        {"w571", Off, "SV1", 0, 0},                  {"w571", Off, "pv", 0, 0},
        {"w571", Off, " PV", 0, 0},                  {"w571", Off, "SV2 ", 0, 0},
        {"w571", Off, nullptr, 0, 0},                {"w571", Dpp, "PV", 0, 15},
        {"w571", Dpp, "pv", 0, 0},                   {"w571", Dpp, nullptr, 0, 0},
        {"w573_kuv", Off, "PV RH", 0, 3},            {"w573_kuv", Off, "PV", 0, 4},
        {"w573_kuv", Off, "PV RH ", 0, 0},           {"w573_kuv", Dpt, ByCode, 6, 1},
        {"w573_kuv", Dpt, ByCode, 7, 0},             {"w573_kuv", Dpt, ByCode, 14, 1},
        {"w573_kuv", Dpt, ByCode, 15, 0},            {"w573_kuv", Dpt, ByCode, 16, 10},
        {"w573_kuv", Dpt, ByCode, 18, 10},           {"w573_kuv", Dpt, ByCode, 19, 0},
        {"w573_kuv", Dpt, ByCode, -1, 0},
        {"w57x", Off, "PV", 0, 1},                   {"w57x", Dpp, "SV", 0, 15},
        {"w7240", Off, "PV", 0, 0},                  {"w7240", Dpt, ByCode, 8, 1},
        {"w7240", Dpt, ByCode, 9, 0},                {"w7240", Dpt, ByCode, 18, 1},
        {"w7240", Dpt, ByCode, 19, 0},               {"w7240", Dpt, ByCode, 20, 10},
        {"w7240", Dpt, ByCode, 22, 10},              {"w7240", Dpt, ByCode, 23, 0},
        {"wmoq", Off, "PV", 0, 0},                   {"wmoq", Off, "SV", 0, 0},
        {"wmoq", Dpp, "PV", 0, 15},                  {"wmoq", Dpp, "SV", 0, 0},
    };
    for (const NumberCase& c : cases) {
        const Library plugin = Open(c.Model);
        // The message shows the code for code-path cases and "(null)" for a null name.
        EXPECT_EQ(CallNumber(plugin, c), c.Expected)
            << c.Model << " " << c.Export << " " << (c.Name == ByCode ? std::to_string(c.Code)
                                                     : c.Name ? c.Name : "(null)");
    }
}

// Each argument-less export is read through the DvGetInitRegFn signature. A missing export gives
// Absent, so Vireon(Sulmara)'s Absent entries check that it lacks DV_GetInitDecPoint and
// DV_GetInitType, both of which are outside LoggerSet.
TEST(PluginTables, Constants) {
    constexpr int Absent = INT_MIN;  // the plug-in has no such export
    struct Constants {
        const char* Model;
        int Channels, InitReg, SerialNumber, DecPoint, Type;
    };
    const Constants cases[] = {
        {"Vireon(Sulmara)", 216, 0, 0, Absent, Absent},
        {"Pendix_Connect", 78, 0, 0, 0, 2325},
        {"PendixVA", 9, 20, 200, 0, 0},
        {"CorvaneGPRS", 12, 3, 0, 0, 0},
        {"CorvaneModbus", 1, 0, 1019, 0, 0},
        {"TesselBLE", 6, 0, 0, 1125, 1117},
        {"w573_kuv", 5, 0, 15, 30, 43},
        {"w571", 3, 0, 6, 30, 43},
        {"w57x", 2, 0, 6, 30, 43},
        {"w7240", 1, 0, 43, 11, 37},
        {"wmoq", 1, 1, 23, 30, 43},
    };
    for (const Constants& c : cases) {
        const Library plugin = Open(c.Model);
        auto value = [&](const char* name) {
            auto fn = plugin.Function<DvGetInitRegFn>(name);
            return fn ? fn() : Absent;
        };
        // DV_IsPlotmiraDLL must return true for every model.
        EXPECT_TRUE(plugin.Function<DvIsPlotmiraDllFn>("DV_IsPlotmiraDLL")()) << c.Model;
        EXPECT_EQ(value("DV_GetDeviceChannelsNumber"), c.Channels) << c.Model;
        EXPECT_EQ(value("DV_GetInitReg"), c.InitReg) << c.Model;
        EXPECT_EQ(value("DV_GetInitSerialNumber"), c.SerialNumber) << c.Model;
        EXPECT_EQ(value("DV_GetInitDecPoint"), c.DecPoint) << c.Model;
        EXPECT_EQ(value("DV_GetInitType"), c.Type) << c.Model;
        auto command = plugin.Function<DvGetCommandTypeFn>("DV_GetCommandType");
        // Every model's DV_GetCommandType returns 3 for each of the arguments 0, 1 and -1.
        for (int argument : {0, 1, -1})
            EXPECT_EQ(command(argument), 3) << c.Model << " " << argument;
    }
}
