// Table set of the newer data logger of the Vireon family (model "Vireon(Sulmara)"): 216 channels
// in five groups. The offsets are the logger's register numbers; registers 0-2, 11-13 and 30-31
// carry no name.

#include "plugins/table_set.h"

namespace {

// clang-format off
constexpr DvParam Params[] = {
    {"Analog_1", 3}, {"Analog_2", 4}, {"Analog_3", 5}, {"Analog_4", 6},
    {"Analog_5", 7}, {"Analog_6", 8}, {"Analog_7", 9}, {"Analog_8", 10},
    {"DigitalIn_1", 14}, {"DigitalIn_2", 15}, {"DigitalIn_3", 16}, {"DigitalIn_4", 17},
    {"DigitalIn_5", 18}, {"DigitalIn_6", 19}, {"DigitalIn_7", 20}, {"DigitalIn_8", 21},
    {"DigitalOut_1", 22}, {"DigitalOut_2", 23}, {"DigitalOut_3", 24}, {"DigitalOut_4", 25},
    {"DigitalOut_5", 26}, {"DigitalOut_6", 27}, {"DigitalOut_7", 28}, {"DigitalOut_8", 29},
    {"Remote_01", 32}, {"Remote_02", 33}, {"Remote_03", 34}, {"Remote_04", 35},
    {"Remote_05", 36}, {"Remote_06", 37}, {"Remote_07", 38}, {"Remote_08", 39},
    {"Remote_09", 40}, {"Remote_10", 41}, {"Remote_11", 42}, {"Remote_12", 43},
    {"Remote_13", 44}, {"Remote_14", 45}, {"Remote_15", 46}, {"Remote_16", 47},
    {"Remote_17", 48}, {"Remote_18", 49}, {"Remote_19", 50}, {"Remote_20", 51},
    {"Remote_21", 52}, {"Remote_22", 53}, {"Remote_23", 54}, {"Remote_24", 55},
    {"Remote_25", 56}, {"Remote_26", 57}, {"Remote_27", 58}, {"Remote_28", 59},
    {"Remote_29", 60}, {"Remote_30", 61}, {"Remote_31", 62}, {"Remote_32", 63},
    {"Remote_33", 64}, {"Remote_34", 65}, {"Remote_35", 66}, {"Remote_36", 67},
    {"Remote_37", 68}, {"Remote_38", 69}, {"Remote_39", 70}, {"Remote_40", 71},
    {"Remote_41", 72}, {"Remote_42", 73}, {"Remote_43", 74}, {"Remote_44", 75},
    {"Remote_45", 76}, {"Remote_46", 77}, {"Remote_47", 78}, {"Remote_48", 79},
    {"Remote_49", 80}, {"Remote_50", 81}, {"Remote_51", 82}, {"Remote_52", 83},
    {"Remote_53", 84}, {"Remote_54", 85}, {"Remote_55", 86}, {"Remote_56", 87},
    {"Remote_57", 88}, {"Remote_58", 89}, {"Remote_59", 90}, {"Remote_60", 91},
    {"Remote_61", 92}, {"Remote_62", 93}, {"Remote_63", 94}, {"Remote_64", 95},
    {"Virtual_001", 96}, {"Virtual_002", 97}, {"Virtual_003", 98}, {"Virtual_004", 99},
    {"Virtual_005", 100}, {"Virtual_006", 101}, {"Virtual_007", 102}, {"Virtual_008", 103},
    {"Virtual_009", 104}, {"Virtual_010", 105}, {"Virtual_011", 106}, {"Virtual_012", 107},
    {"Virtual_013", 108}, {"Virtual_014", 109}, {"Virtual_015", 110}, {"Virtual_016", 111},
    {"Virtual_017", 112}, {"Virtual_018", 113}, {"Virtual_019", 114}, {"Virtual_020", 115},
    {"Virtual_021", 116}, {"Virtual_022", 117}, {"Virtual_023", 118}, {"Virtual_024", 119},
    {"Virtual_025", 120}, {"Virtual_026", 121}, {"Virtual_027", 122}, {"Virtual_028", 123},
    {"Virtual_029", 124}, {"Virtual_030", 125}, {"Virtual_031", 126}, {"Virtual_032", 127},
    {"Virtual_033", 128}, {"Virtual_034", 129}, {"Virtual_035", 130}, {"Virtual_036", 131},
    {"Virtual_037", 132}, {"Virtual_038", 133}, {"Virtual_039", 134}, {"Virtual_040", 135},
    {"Virtual_041", 136}, {"Virtual_042", 137}, {"Virtual_043", 138}, {"Virtual_044", 139},
    {"Virtual_045", 140}, {"Virtual_046", 141}, {"Virtual_047", 142}, {"Virtual_048", 143},
    {"Virtual_049", 144}, {"Virtual_050", 145}, {"Virtual_051", 146}, {"Virtual_052", 147},
    {"Virtual_053", 148}, {"Virtual_054", 149}, {"Virtual_055", 150}, {"Virtual_056", 151},
    {"Virtual_057", 152}, {"Virtual_058", 153}, {"Virtual_059", 154}, {"Virtual_060", 155},
    {"Virtual_061", 156}, {"Virtual_062", 157}, {"Virtual_063", 158}, {"Virtual_064", 159},
    {"Virtual_065", 160}, {"Virtual_066", 161}, {"Virtual_067", 162}, {"Virtual_068", 163},
    {"Virtual_069", 164}, {"Virtual_070", 165}, {"Virtual_071", 166}, {"Virtual_072", 167},
    {"Virtual_073", 168}, {"Virtual_074", 169}, {"Virtual_075", 170}, {"Virtual_076", 171},
    {"Virtual_077", 172}, {"Virtual_078", 173}, {"Virtual_079", 174}, {"Virtual_080", 175},
    {"Virtual_081", 176}, {"Virtual_082", 177}, {"Virtual_083", 178}, {"Virtual_084", 179},
    {"Virtual_085", 180}, {"Virtual_086", 181}, {"Virtual_087", 182}, {"Virtual_088", 183},
    {"Virtual_089", 184}, {"Virtual_090", 185}, {"Virtual_091", 186}, {"Virtual_092", 187},
    {"Virtual_093", 188}, {"Virtual_094", 189}, {"Virtual_095", 190}, {"Virtual_096", 191},
    {"Virtual_097", 192}, {"Virtual_098", 193}, {"Virtual_099", 194}, {"Virtual_100", 195},
    {"Virtual_101", 196}, {"Virtual_102", 197}, {"Virtual_103", 198}, {"Virtual_104", 199},
    {"Virtual_105", 200}, {"Virtual_106", 201}, {"Virtual_107", 202}, {"Virtual_108", 203},
    {"Virtual_109", 204}, {"Virtual_110", 205}, {"Virtual_111", 206}, {"Virtual_112", 207},
    {"Virtual_113", 208}, {"Virtual_114", 209}, {"Virtual_115", 210}, {"Virtual_116", 211},
    {"Virtual_117", 212}, {"Virtual_118", 213}, {"Virtual_119", 214}, {"Virtual_120", 215},
    {"Virtual_121", 216}, {"Virtual_122", 217}, {"Virtual_123", 218}, {"Virtual_124", 219},
    {"Virtual_125", 220}, {"Virtual_126", 221}, {"Virtual_127", 222}, {"Virtual_128", 223},
};

// Input types of this logger, looked up by code. The codes run from 0 to 19 with no gap, so each
// code up to 19 has its own text, and every entry carries decimal-point code 0 in its third field.
// No two texts are alike here, unlike the shared controller table, where two codes share the text
// "Pt100" and differ only in that code. The static_assert below applies DvTextsFit to this table
// as well as to Params, so a text that fails it stops the build.
constexpr DvInputType InputTypes[] = {
    {0, "Termopar J", 0},
    {1, "Termopar K", 0},
    {2, "Termopar T", 0},
    {3, "Termopar E", 0},
    {4, "Termopar N", 0},
    {5, "Termopar R", 0},
    {6, "Termopar S", 0},
    {7, "Termopar B", 0},
    {8, "Pt100", 0},
    {9, "4-20mA Lin J", 0},
    {10, "4-20mA Lin K", 0},
    {11, "4-20mA Lin T", 0},
    {12, "4-20mA Lin E", 0},
    {13, "4-20mA Lin N", 0},
    {14, "4-20mA Lin R", 0},
    {15, "4-20mA Lin S", 0},
    {16, "4-20mA Lin B", 0},
    {17, "4-20mA Lin Pt100", 0},
    {18, "4-20mA", 0},
    {19, "0-50mV", 0},
};
// clang-format on

static_assert(DvTextsFit(Params) && DvTextsFit(InputTypes));

}  // namespace

// ChannelSlots is 216, the number of names in Params (8 analog, 8 digital inputs, 8 digital
// outputs, 64 remote and 128 virtual), even though the offsets reach register 223. Pendix_Connect
// instead sets its slot count to the whole register block. This set brings its own input-type
// table and its own default text "----" rather than a shared one. DecPointTypeDefault 0 matches
// the code 0 of every listed type, so listed and unlisted codes give the same decimal-point code.
constinit const DvTableSet DvTables{
    .Params = Params,
    .ChannelSlots = 216,
    .InitReg = 0,
    .CommandType = 3,
    .InitSerialNumber = 0,
    .InitDecPoint = 0,
    .InitType = 0,
    .DecPointListedName = 0,
    .DecPointOtherName = 0,
    .InputTypes = InputTypes,
    .InputTypeDefault = "----",
    .DecPointTypeDefault = 0,
};
