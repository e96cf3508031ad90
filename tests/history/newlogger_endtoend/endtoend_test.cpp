// A whole newer-logger download: the stand-in library serves a simulated logger, the controller
// downloads it, writes the temporary text file and converts it into a .hst file, and the history
// reader gives back the logger's samples, missing values included.

#include "main/device/device.h"
#include "main/history/collectfile.h"
#include "main/history/controlesupervisaocoleta.h"
#include "main/history/history.h"
#include "main/history/temptextfile.h"
#include "fake_collect_ui.h"
#include "simulated_logger.h"
#include "temp_home.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Block 1: T2 is sampled every 10 s, T1 misses 10:00:10, T3 is not chosen. Block 2 has only T1
// and T2 (T2 is again the reference). The flash also holds T9, in no block chosen.
const std::string kLogger =
    "serial;4711\nfirmware;203\nmemory;flash\n"
    "block;T1;T2;T3\n"
    "2024/03/01 10:00:00.000;0;21.25;-3.5;1\n"
    "2024/03/01 10:00:10.000;0;-;-3.25;2\n"
    "2024/03/01 10:00:20.000;0;21.75;0;3\n"
    "block;T2;T1\n"
    "2024/03/01 11:00:00.000;0;100.5;22.125\n"
    "2024/03/01 11:00:10.000;0;101;22.5\n";

struct Download {
    Download() : logger(kLogger), controller(true, ui) {
        strInterfaceDriver link;
        link.address = 1;
        link.port = "1";
        link.baudRate = 9600;
        controller.SetConnection(link);
    }
    TempHome home;
    SimulatedLogger logger;
    FakeCollectUi ui;
    CControleSupervisaoColeta controller;
    QTemporaryDir out;
    std::string Output(const char* name) const { return out.path().toStdString() + "/" + name; }
};

CDevice ReadBack(const std::string& path) {
    HIST_ID request;
    request.FilePath = path;
    CHistory reader(request, HistoryRead);
    CDevice device{DEV_ID{}};
    const HistoryResult result = reader.ReadFile(device);
    EXPECT_TRUE(result.Ok()) << result.Message;
    return device;
}

double At(int h, int m, int s) { return 45352.0 + ((h * 60.0 + m) * 60 + s) / 86400.0; }  // 2024-03-01

// The C locale a desktop gives the program (Qt takes it at start) for the scope's lifetime: under
// pt_BR, strtod and printf would read and write decimal commas.
class ProcessLocale {
public:
    explicit ProcessLocale(const char* name) : saved_(std::setlocale(LC_ALL, nullptr)) {
        if (name != nullptr) {
            EXPECT_NE(std::setlocale(LC_ALL, name), nullptr) << name;
        }
    }
    ~ProcessLocale() { std::setlocale(LC_ALL, saved_.c_str()); }
    ProcessLocale(const ProcessLocale&) = delete;
    ProcessLocale& operator=(const ProcessLocale&) = delete;

private:
    std::string saved_;
};

}  // namespace

// Whatever the desktop's locale, the library reads the logger's decimals whole and writes its
// download with '.' decimals.
TEST(NewLoggerEndToEnd, DownloadedSamplesReadBackFromTheHistoryFile) {
    for (const char* locale : {static_cast<const char*>(nullptr), "pt_BR.UTF-8"}) {
        SCOPED_TRACE(locale == nullptr ? "as started" : locale);
        const ProcessLocale desktop(locale);
        Download d;
        ASSERT_EQ(d.controller.Connect(), 1);
        std::ifstream downloaded(d.controller.SerialFolder() + "/download.txt");
        const std::string text((std::istreambuf_iterator<char>(downloaded)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find("\n45352.416666666664;0;21.25;-;-\n"), std::string::npos) << text;
        EXPECT_EQ(text.find(','), std::string::npos) << text;
        TDateTime first = 0, last = 0;
        ASSERT_TRUE(d.controller.GetInterval(first, last));
        EXPECT_NEAR(first, At(10, 0, 0), 1e-9);
        EXPECT_NEAR(last, At(11, 0, 10), 1e-9);
        std::vector<std::string> names;
        d.controller.LookForChannels(names, first, last);
        ASSERT_EQ(names, (std::vector<std::string>{"T1", "T2", "T3"}));

        const std::string file = d.Output("logger.hst");
        const CollectFileResult result = CreateCollectedFile(d.controller, {true, true, false}, file, 2);
        ASSERT_TRUE(result.created) << result.message;
        EXPECT_FALSE(std::filesystem::exists(TempTextFileName(file)));

        const CDevice device = ReadBack(file);
        EXPECT_EQ(device.SerialNumber, "4711");
        EXPECT_EQ(device.Firmware, 203);
        EXPECT_EQ(device.Title, "logger");
        EXPECT_EQ(device.Tags[0], "T1");
        EXPECT_EQ(device.Tags[1], "T2");
        EXPECT_EQ(device.Decimals[0], 2);
        const std::vector<float> t1 = {21.25f, -9999.0f, 21.75f, 22.125f, 22.5f};
        const std::vector<float> t2 = {-3.5f, -3.25f, 0.0f, 100.5f, 101.0f};
        const std::vector<double> times = {At(10, 0, 0), At(10, 0, 10), At(10, 0, 20), At(11, 0, 0), At(11, 0, 10)};
        ASSERT_EQ(device.SampleCounts[0], 5);
        ASSERT_EQ(device.SampleCounts[1], 5);
        EXPECT_EQ(device.SampleCounts[2], 0);
        for (size_t i = 0; i < t1.size(); ++i) {
            EXPECT_FLOAT_EQ(device.Values[0][i], t1[i]) << i;
            EXPECT_FLOAT_EQ(device.Values[1][i], t2[i]) << i;
            EXPECT_NEAR(device.Times[0][i], times[i], 1e-8) << i;
        }
        EXPECT_EQ(std::chrono::round<std::chrono::seconds>(
                      std::chrono::duration<double, std::ratio<86400>>(device.BaseInterval)).count(), 10);
    }
}

TEST(NewLoggerEndToEnd, ARangeWithoutSamplesGivesAFileWithoutChannels) {
    Download d;
    ASSERT_EQ(d.controller.Connect(), 1);
    std::vector<std::string> names;
    d.controller.LookForChannels(names, 1000, 1001);
    EXPECT_TRUE(names.empty());
    const std::string file = d.Output("empty.hst");
    ASSERT_TRUE(CreateCollectedFile(d.controller, {}, file, 2).created);
    EXPECT_EQ(std::filesystem::file_size(file), 2054u);
}

// The message names the kept temporary file as the file system does, so the user finds it under
// any name.
TEST(NewLoggerEndToEnd, DamagedTemporaryFileIsRefusedAndNothingIsErased) {
    for (const char* name : {"kept.hst", "Запись.hst", "データ.hst", "Medição.hst"}) {
        SCOPED_TRACE(name);
        Download d;
        ASSERT_EQ(d.controller.Connect(), 1);
        const std::string file = d.Output(name);
        std::ofstream(file) << "an older recording";
        const std::string temp = TempTextFileName(file);
        const std::string damaged = ";TIMESTAMP;T1;\n;2024/03/01 10:00:00.000000;1.000;2.000;3.000;\n";
        std::ofstream(temp, std::ios::binary) << damaged;

        const CollectFileResult result = ConvertTempTextFile(temp, file, 4711, 203, 2);
        EXPECT_FALSE(result.created);
        EXPECT_EQ(result.message, "Arquivo temporário danificado na linha 2. Os dados foram mantidos em: " + temp);
        std::ifstream keptTemp(temp, std::ios::binary), keptFile(file);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(keptTemp), {}), damaged);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(keptFile), {}), "an older recording");
        EXPECT_TRUE(std::filesystem::exists(d.controller.SerialFolder()));
    }
}

// The file name in the message is the one the user gave, in a code page or out of it.
TEST(NewLoggerEndToEnd, ATemporaryFileThatCannotBeWrittenIsNamedInTheMessage) {
    for (const char* name : {"sem pasta/medição.hst", "sem pasta/Отчёт.hst", "データ/x.hst"}) {  // no such folder
        SCOPED_TRACE(name);
        Download d;
        ASSERT_EQ(d.controller.Connect(), 1);
        std::vector<std::string> names;
        d.controller.LookForChannels(names, 0, 100000);
        const std::string file = d.Output(name);

        const CollectFileResult result = CreateCollectedFile(d.controller, {true, true, false}, file, 2);

        EXPECT_FALSE(result.created);
        EXPECT_EQ(result.message, "Erro ao gravar o arquivo temporário " + file + "temp.");
    }
}

// File names are UTF-8 on disk; the title taken from one is cp1252 in the file, cut by whole
// characters at the field's 19.
TEST(NewLoggerEndToEnd, TitleFromTheFileNameIsWrittenAsCp1252) {
    const struct {
        const char* name;
        std::string title;
    } cases[] = {
        {"C\u00e2mara", "C\xE2mara"},
        {"\u00c7\u00c7\u00c7\u00c7\u00c7\u00c7\u00c7\u00c7\u00c7\u00c7\u00c7\u00c7", std::string(12, '\xC7')},
        {"Ensaio \u00e0 press\u00e3o m\u00e1xima", "Ensaio \xE0 press\xE3o m\xE1"},
    };
    QTemporaryDir out;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const std::string file = out.path().toStdString() + "/" + c.name + ".hst";
        const std::string temp = TempTextFileName(file);
        std::ofstream(temp, std::ios::binary) << ";TIMESTAMP;T1;\n;2024/03/01 10:00:00.000000;1.000;\n";
        ASSERT_TRUE(ConvertTempTextFile(temp, file, 4711, 203, 2).created);
        EXPECT_EQ(ReadBack(file).Title, c.title);
    }
}

TEST(NewLoggerEndToEnd, TemporaryFileHasALinePerTimeOfAnyChosenChannel) {
    Download d;
    ASSERT_EQ(d.controller.Connect(), 1);
    std::vector<std::string> names;
    d.controller.LookForChannels(names, 0, 100000);
    // T1 and T3 chosen: block 1 has lines at the times of either; block 2 has no T3.
    ASSERT_EQ(d.controller.SelectChannels({true, false, true}), 1);
    const std::string temp = d.Output("lines.hsttemp");
    ASSERT_EQ(d.controller.WriteTempTextFile(temp), 1);
    std::ifstream in(temp, std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    const char sep = NumberText::SystemDecimalSeparator();
    auto v = [sep](std::string s) {
        for (char& c : s)
            if (c == '.')
                c = sep;
        return s;
    };
    EXPECT_EQ(text, ";TIMESTAMP;T1;T3;\n"
                    ";2024/03/01 10:00:00.000000;" + v("21.250") + ";" + v("1.000") + ";\n"
                    ";2024/03/01 10:00:10.000000;NAN;" + v("2.000") + ";\n"
                    ";2024/03/01 10:00:20.000000;" + v("21.750") + ";" + v("3.000") + ";\n"
                    ";2024/03/01 11:00:00.000000;" + v("22.125") + ";NAN;\n"
                    ";2024/03/01 11:00:10.000000;" + v("22.500") + ";NAN;\n");
}

// The last chosen channel (the one whose times once made the lines) has gaps: the other channels'
// samples at those times are all in the file, and the interval is the logger's. A sample whose
// time and extra count are given twice, or whose value is no number, cannot be written: the file
// says so.
TEST(NewLoggerEndToEnd, GapsInTheLastChosenChannelLoseNoSample) {
    const std::string logger =
        "serial;4711\nfirmware;203\nmemory;flash\n"
        "block;A;B\n"
        "2024/03/01 10:00:00.000;0;1;10\n"
        "2024/03/01 10:00:10.000;0;2;-\n"
        "2024/03/01 10:00:20.000;0;3;-\n"
        "2024/03/01 10:00:30.000;0;4;40\n"
        "2024/03/01 10:00:30.000;1;5;-\n"
        "block;A;B\n"
        "2024/03/01 11:00:00.000;0;6;-\n";
    constexpr float M = -9999.0f;
    struct Case {
        const char* name;
        std::string extraLine;  // appended to the last block
        std::vector<float> a, b;
        int64_t unwritten;
    };
    const Case cases[] = {
        {"gaps only", "", {1, 2, 3, 4, 5, 6}, {10, M, M, 40, M, M}, 0},
        {"a time given twice", "2024/03/01 11:00:00.000;0;7;-\n", {1, 2, 3, 4, 5, 6}, {10, M, M, 40, M, M}, 1},
        {"a value that is no number", "2024/03/01 11:00:10.000;0;nan;70\n", {1, 2, 3, 4, 5, 6, M},
         {10, M, M, 40, M, M, 70}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempHome home;
        SimulatedLogger simulated(logger + c.extraLine);
        FakeCollectUi ui;
        CControleSupervisaoColeta controller(true, ui);
        strInterfaceDriver link;
        link.address = 1;
        link.port = "1";
        controller.SetConnection(link);
        ASSERT_EQ(controller.Connect(), 1);
        std::vector<std::string> names;
        controller.LookForChannels(names, 0, 100000);
        ASSERT_EQ(names, (std::vector<std::string>{"A", "B"}));
        QTemporaryDir out;
        const std::string file = out.path().toStdString() + "/gaps.hst";

        const CollectFileResult result = CreateCollectedFile(controller, {true, true}, file, 1);

        ASSERT_TRUE(result.created) << result.message;
        EXPECT_EQ(controller.UnwrittenSamples(), c.unwritten);
        EXPECT_EQ(controller.SamplesLeftOut(), c.unwritten > 0);
        EXPECT_EQ(result.message.empty(), c.unwritten == 0) << result.message;
        const CDevice device = ReadBack(file);
        ASSERT_EQ(device.SampleCounts[0], static_cast<int32_t>(c.a.size()));
        ASSERT_EQ(device.SampleCounts[1], static_cast<int32_t>(c.b.size()));
        for (size_t i = 0; i < c.a.size(); ++i) {
            EXPECT_FLOAT_EQ(device.Values[0][i], c.a[i]) << i;
            EXPECT_FLOAT_EQ(device.Values[1][i], c.b[i]) << i;
        }
        EXPECT_NEAR(device.Times[0][4], At(10, 0, 30), 1e-8);  // the second sample at 10:00:30
        EXPECT_NEAR(device.BaseInterval * 86400.0, 10.0, 1e-6);
    }
}
