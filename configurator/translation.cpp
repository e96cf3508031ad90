/*
 * Holds the tables that map lines of the translation file onto main-window captions and
 * string-table entries, and applies them. LoadConfiguratorTranslation finds and reads the file;
 * TranslateEntries then overwrites entries of a StringTable, and TranslateCaptions hands each
 * caption text to a caller-supplied setter, so this code never touches the window itself. Both
 * skip a line the file lacks, leaving the built-in text, and CaptionCopies lists captions the
 * caller copies between controls afterwards.
 */
#include "configurator/translation.h"

#include "platform/app_paths.h"

namespace vironde {

const std::vector<CaptionLine>& CaptionLines()
{
    static const std::vector<CaptionLine> lines = {
        {"TabSheet1", -1, 0},
        {"TabSheet2", -1, 1},
        {"TabSheet3", -1, 2},
        {"TabSheet4", -1, 3},
        {"LblTitle", -1, 4},
        {"LblInpType", -1, 5},
        {"RadioSelCh", -1, 6},
        {"RadioSelCh", 0, 7},
        {"RadioSelCh", 1, 8},
        {"RadioSelCh", 2, 9},
        {"RadioSelCh", 3, 10},
        {"RadioSelCh", 4, 11},
        {"RadioSelCh", 5, 12},
        {"RadioSelCh", 6, 13},
        {"RadioSelCh", 7, 14},
        {"CheckHabCh1", -1, 15},
        {"CheckHabCh2", -1, 15},
        {"CheckHabCh3", -1, 15},
        {"CheckHabCh4", -1, 15},
        {"CheckHabCh5", -1, 15},
        {"CheckHabCh6", -1, 15},
        {"CheckHabCh7", -1, 15},
        {"CheckHabCh8", -1, 15},
        {"RadioRl1", -1, 17},
        {"RadioRl1", 0, 19},
        {"RadioRl1", 1, 20},
        {"RadioRl2", -1, 18},
        {"RadioRl2", 0, 19},
        {"RadioRl2", 1, 20},
        {"RadioUEng", -1, 21},
        {"RadioDec", -1, 22},
        {"GroupScale", -1, 23},
        {"LblLoScale", -1, 24},
        {"LblHiScale", -1, 25},
        {"RadioMode", -1, 26},
        {"RadioMode", 0, 27},
        {"RadioMode", 1, 28},
        {"GroupAlm1", -1, 29},
        {"GroupAlm2", -1, 30},
        {"CheckAlm1Lo", -1, 31},
        {"CheckAlm1Hi", -1, 32},
        {"LblAlm1SP", -1, 33},
        {"CheckAlm1Rl1", -1, 34},
        {"CheckAlm1Rl2", -1, 35},
        {"CheckAlm2Lo", -1, 31},
        {"CheckAlm2Hi", -1, 32},
        {"LblAlm2SP", -1, 33},
        {"CheckAlm2Rl1", -1, 34},
        {"CheckAlm2Rl2", -1, 35},
        {"ButtonOK", -1, 36},
        {"ButtonCancel", -1, 37},
        {"ButtonApply", -1, 38},
        {"ButtonHelp", -1, 39},
        {"btnSenha", -1, 271},
        {"GroupStart", -1, 40},
        {"RadioStartTime", -1, 41},
        {"RadioStartEvent", -1, 42},
        {"RadioStartRemote", -1, 43},
        {"ButtonStartRemote", -1, 44},
        {"LblStartDay", -1, 45},
        {"LblStartMon", -1, 46},
        {"LblStartYr", -1, 47},
        {"LblStartHrs", -1, 48},
        {"LblStartMin", -1, 49},
        {"LblStartSec", -1, 50},
        {"GroupStop", -1, 51},
        {"RadioStopTime", -1, 52},
        {"RadioStopNbr", -1, 53},
        {"RadioStopWrap", -1, 54},
        {"RadioStopFull", -1, 55},
        {"ButtonStopRemote", -1, 57},
        {"LblStopDay", -1, 45},
        {"LblStopMon", -1, 46},
        {"LblStopYr", -1, 47},
        {"LblStopHrs", -1, 48},
        {"LblStopMin", -1, 49},
        {"LblStopSec", -1, 50},
        {"GroupInterv", -1, 58},
        {"LblHrsInterv", -1, 48},
        {"LblMinInterv", -1, 49},
        {"LblSecInterv", -1, 50},
        {"LblDecInterv", -1, 59},
        {"GroupMult", -1, 60},
        {"LblMult1", -1, 7},
        {"LblMult2", -1, 8},
        {"LblMult3", -1, 9},
        {"LblMult4", -1, 10},
        {"LblMult5", -1, 11},
        {"LblMult6", -1, 12},
        {"LblMult7", -1, 13},
        {"LblMult8", -1, 14},
        {"LblTitDateTimeActual", -1, 61},
        {"LblTitMemAvail", -1, 62},
        {"LblTitProgLog", -1, 63},
        {"LblTitProgInterv", -1, 64},
        {"LblTitExpectedTime", -1, 65},
        {"LblStopNbr", -1, 66},
        {"GroupHost", -1, 67},
        {"LblHostPort", -1, 69},
        {"GroupNetwork", -1, 71},
        {"LblNetBaud", -1, 68},
        {"LblNetAddr", -1, 72},
        {"ButtonNetRead", -1, 74},
        {"GroupSearch", -1, 75},
        {"LblSearchBaud", -1, 68},
        {"LblSearchAddr", -1, 72},
        {"ButtonSearch", -1, 76},
        {"LblStatusField", -1, 77},
        {"LblLog", -1, 78},
        {"LblTag", -1, 79},
        {"LblVal", -1, 80},
        {"LblUnit", -1, 81},
        {"LblAlm", -1, 82},
        {"LblStatusCh", -1, 83},
        {"LblFilt", -1, 84},
        {"LblSerial", -1, 86},
        {"LblFirmware", -1, 87},
        {"RadioPower", -1, 88},
        {"Application", -1, 90},
        {"FormMain", -1, 91},
        {"lbTitHoraVirDel", -1, 285},
        {"RadioHabDecimal", -1, 298},
        {"RadioHabDecimal", 0, 299},
        {"RadioHabDecimal", 1, 300},
        {"RadioGroupParidade", -1, 301},
        {"RadioGroupParidade", 0, 302},
        {"RadioGroupParidade", 1, 303},
        {"RadioGroupParidade", 2, 304},
        {"btSalvarOffset", -1, 292},
        {"btCarregarOffset", -1, 293},
        {"LblOfs", -1, 294},
    };
    return lines;
}

const std::vector<CaptionCopy>& CaptionCopies()
{
    static const std::vector<CaptionCopy> copies = {
        {"Label29", "LblTag"}, {"Label30", "LblVal"}, {"Label31", "LblUnit"}, {"Label32", "LblStatusCh"}};
    return copies;
}

const std::vector<EntryLine>& EntryLines()
{
    static const std::vector<EntryLine> lines = {
        {0, 92}, {1, 93}, {2, 94}, {3, 95}, {4, 96}, {5, 97},
        {6, 98}, {7, 99}, {8, 100}, {9, 101}, {10, 102}, {11, 103},
        {12, 104}, {13, 105}, {14, 106}, {15, 107}, {16, 108}, {17, 109},
        {18, 110}, {19, 111}, {20, 112}, {21, 113}, {22, 114}, {23, 115},
        {24, 116}, {25, 117}, {26, 118}, {27, 119}, {28, 120}, {29, 121},
        {30, 122}, {31, 123}, {32, 124}, {33, 125}, {34, 126}, {35, 127},
        {36, 128}, {37, 129}, {38, 130}, {39, 131}, {40, 132}, {41, 133},
        {42, 134}, {43, 135}, {44, 136}, {45, 137}, {46, 16}, {47, 15},
        {48, 138}, {49, 139}, {50, 140}, {51, 141}, {52, 142}, {53, 143},
        {54, 144}, {55, 145}, {56, 146}, {57, 147}, {58, 148}, {59, 149},
        {60, 150}, {61, 151}, {62, 152}, {63, 153}, {64, 154}, {65, 155},
        {66, 156}, {67, 157}, {68, 158}, {69, 159}, {70, 160}, {71, 161},
        {72, 162}, {73, 163}, {74, 164}, {75, 165}, {76, 166}, {77, 167},
        {78, 168}, {79, 169}, {80, 170}, {81, 171}, {82, 172}, {83, 173},
        {84, 174}, {85, 175}, {86, 176}, {87, 177}, {88, 178}, {89, 179},
        {90, 180}, {91, 181}, {92, 182}, {93, 183}, {94, 184}, {95, 185},
        {96, 186}, {97, 187}, {98, 188}, {99, 189}, {100, 190}, {101, 191},
        {102, 192}, {103, 193}, {104, 194}, {105, 195}, {106, 196}, {107, 197},
        {108, 198}, {109, 199}, {110, 200}, {111, 201}, {112, 202}, {113, 203},
        {114, 204}, {115, 205}, {116, 206}, {117, 207}, {118, 208}, {119, 209},
        {120, 210}, {121, 211}, {122, 212}, {123, 213}, {124, 214}, {125, 215},
        {126, 216}, {127, 217}, {128, 218}, {129, 219}, {130, 220}, {131, 221},
        {132, 222}, {133, 223}, {134, 224}, {135, 225}, {136, 226}, {137, 227},
        {138, 228}, {139, 229}, {140, 230}, {141, 234}, {142, 235}, {143, 236},
        {144, 237}, {145, 238}, {146, 239}, {147, 240}, {148, 241}, {149, 242},
        {150, 243}, {151, 244}, {152, 245}, {153, 246}, {154, 247}, {155, 248},
        {156, 249}, {157, 250}, {158, 251}, {159, 252}, {160, 253}, {161, 254},
        {162, 255}, {163, 256}, {164, 257}, {165, 258}, {166, 259}, {167, 260},
        {168, 261}, {169, 262}, {170, 263}, {171, 264}, {172, 265}, {173, 2},
        {174, 89}, {175, 266}, {176, 267}, {177, 268}, {178, 269}, {179, 270},
        {180, 90}, {181, 282}, {182, 283}, {183, 284}, {192, 286}, {194, 73},
        {195, 38}, {196, 287}, {197, 288}, {198, 289}, {199, 290}, {200, 291},
        {201, 295}, {202, 296}, {203, 297}, {206, 305},
    };
    return lines;
}

std::optional<LanguageList> LoadConfiguratorTranslation()
{
    // An empty path means no file: nothing is returned and the caller keeps every built-in text.
    const auto path = AppPaths::FindReadableFile(AppProgram::Vironde, TranslationFileName);
    if (!path)
        return std::nullopt;
    return LanguageList::FromFile(*path);
}

std::string TranslatedLine(const LanguageList& lines, int line, const std::string& builtin)
{
    // Has decides, not the text: a line present but empty returns the empty string, blanking the
    // text instead of falling back to builtin.
    return lines.Has(line) ? lines.Line(line) : builtin;
}

void TranslateEntries(StringTable& table, const LanguageList& lines)
{
    // Only entries listed in EntryLines can change; an entry left out, or whose line the file
    // lacks, keeps what the table already holds, so a second call with another file replaces only
    // the entries that file has.
    for (const EntryLine& e : EntryLines())
        if (lines.Has(e.Line))
            table.Replace(e.Entry, lines.Line(e.Line));
}

void TranslateCaptions(const LanguageList& lines, const CaptionSetter& setCaption)
{
    // Rows are visited in table order, so a control's own caption (item -1) is set before its
    // items; the setter receives the Control name as a std::string built from the const char*.
    for (const CaptionLine& c : CaptionLines())
        if (lines.Has(c.Line))
            setCaption(c.Control, c.Item, lines.Line(c.Line));
}

}  // namespace vironde
