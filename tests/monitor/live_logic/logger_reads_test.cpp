/*
 * Tests ReadLoggerPenTags, ReadLoggerTitle and ReadLoggerChannelFlags, which read a logger through
 * a LoggerReader of four callbacks: input type per channel, tag, unit and decimal field per
 * channel, title, and enabled flags. FakeLogger supplies those callbacks and counts the calls, so
 * each test checks both the result and how many reads were made. Failures show a message through
 * the scripted UI, which ScriptedUiScope records. A LoggerPen carries the model, the device label,
 * a check of whether the link opens and an optional Cancelled check.
 */
#include "live_devices.h"
#include "main/monitor/logger_pen_reads.h"
#include "platform/cp1252.h"
#include "scripted_ui_scope.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A classic logger's answers: per channel an input type and a decimal field; tags "T<n>".
struct FakeLogger {
    // Per-channel answers for the logger's 8 channels.
    std::array<uint8_t, 8> types{};
    std::array<uint8_t, 8> fields{};
    std::array<uint8_t, 8> enables{};
    bool fails = false;
    int reads = 0;     // of the input type
    int allReads = 0;  // of any kind

    LoggerReader Reader() {
        return {[this](CDevice*, uint8_t c, uint8_t& type) {
                    ++reads;
                    ++allReads;
                    type = types[c];
                    return fails ? 1 : 0;
                },
                [this](CDevice*, int c, std::string& tag, std::string& unit, uint8_t& field) {
                    ++allReads;
                    // The tag is padded with NUL bytes so the test can check that the reader
                    // strips them.
                    tag = std::string("T") + std::to_string(c) + std::string(6, '\0');
                    unit = "C";
                    field = fields[static_cast<std::size_t>(c)];
                    return 0;
                },
                [this](CDevice*, std::string& title) {
                    ++allReads;
                    title = std::string("Forno") + std::string(11, '\0');
                    // Failing makes the title read report an error.
                    return fails ? 1 : 0;
                },
                [this](CDevice*, uint8_t flags[8]) {
                    ++allReads;
                    std::memcpy(flags, enables.data(), 8);
                    return 1;
                }};
    }
};

class LoggerReadsTest : public ::testing::Test {
protected:
    // The pens look up a listed device "L" with 8 channels.
    LoggerReadsTest() { devices.Add("L", 8); }
    LoggerPen Pen(const std::string& model = "Vireon", const std::string& label = "L") {
        // The link check reads linkOpens when it is called, so each case can change it beforehand.
        return {model, label, [this] { return linkOpens; }};
    }

    ScriptedUiScope ui;
    LiveDevices devices;
    FakeLogger logger;
    LoggerReadTexts texts = BuiltinLoggerReadTexts();
    bool linkOpens = true;
};

TEST_F(LoggerReadsTest, DecimalPlacesFollowTheInputType) {
    // Decimals depend on both input type and field. Channel 0 (type 18, field 2) gives "2", but
    // channel 4 (type 18, field 0) gives none. Types 8 and 17 give "1" whatever the field, and
    // type 3 gives none.
    logger.types = {18, 8, 3, 17, 18};
    logger.fields = {2, 0, 2, 0, 0};
    const char* expected[] = {"2", "1", nullptr, "1", nullptr};
    for (int c = 0; c < 5; ++c) {
        const auto read = ReadLoggerPenTags(Pen(), c, logger.Reader(), texts);
        ASSERT_TRUE(read) << c;
        EXPECT_EQ(read->Tag, "T" + std::to_string(c));  // without the logger's padding
        EXPECT_EQ(read->Unit, "C");
        EXPECT_EQ(read->Decimals.has_value(), expected[c] != nullptr) << c;
        if (expected[c]) {
            EXPECT_EQ(*read->Decimals, expected[c]);
        }
    }
    // A successful read shows nothing.
    EXPECT_TRUE(ui.Calls().empty());
}

TEST_F(LoggerReadsTest, FailuresAreShownAndReadNothing) {
    struct Case {
        LoggerPen pen;
        int channel;
        bool linkOpens;
        const char* message;  // nullptr: nothing shown
    } cases[] = {
        {Pen(""), 0, true, nullptr},  // a pen without a device
        {Pen("Vireon", "Sumido"), 0, true, "Este dispositivo não existe ou não é válido!"},
        {Pen("wmoq"), 0, true, "Este dispositivo não possui tags internos!"},
        {Pen(), 0, false, "A porta está em uso ou inexistente! Não foi possível realizar leitura de tags internos!"},
        {Pen(), 8, true, "Erro na Leitura dos tipos de entrada"},   // the list is longer than the 8 channels
        {Pen(), -1, true, "Erro na Leitura dos tipos de entrada"},  // no channel chosen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        ui.Clear();
        logger.reads = 0;
        linkOpens = c.linkOpens;
        EXPECT_FALSE(ReadLoggerPenTags(c.pen, c.channel, logger.Reader(), texts));
        // Every failure here is caught before any input type is read.
        EXPECT_EQ(logger.reads, 0);
        if (c.message) {
            ASSERT_EQ(ui.MessageTexts().size(), 1u);
            EXPECT_EQ(ui.MessageTexts()[0], QString::fromUtf8(c.message));
        } else {
            EXPECT_TRUE(ui.Calls().empty());
        }
    }
    // Now the input-type read itself fails, so its own message is shown.
    logger.fails = true;
    ui.Clear();
    EXPECT_FALSE(ReadLoggerPenTags(Pen(), 0, logger.Reader(), texts));
    EXPECT_EQ(ui.MessageTexts().at(0), QString::fromUtf8("Erro na Leitura dos tipos de entrada"));
}

TEST_F(LoggerReadsTest, TitleAndEnabledChannels) {
    EXPECT_EQ(ReadLoggerTitle(Pen(), logger.Reader(), texts), "Forno");
    logger.enables = {1, 0, 1, 0, 0, 1, 0, 0};
    EXPECT_EQ(ReadLoggerChannelFlags(Pen(), logger.Reader(), texts),
              (std::array<bool, 8>{true, false, true, false, false, true, false, false}));
    // A model without internal tags gives all flags false and shows no message.
    EXPECT_EQ(ReadLoggerChannelFlags(Pen("wmoq"), logger.Reader(), texts), (std::array<bool, 8>{}));
    EXPECT_TRUE(ui.Calls().empty());
    logger.fails = true;
    EXPECT_FALSE(ReadLoggerTitle(Pen(), logger.Reader(), texts));
    // The title failure shows its own message.
    EXPECT_EQ(ui.MessageTexts().at(0), QString::fromUtf8("Erro na leitura do Título"));
}

// A Cancel given during a job of reads, seen before the next read: that read and the ones after it
// are not made, nothing is shown for them (a logger that would fail them included), and a pen gets
// nothing from a channel whose tags were not read.
TEST_F(LoggerReadsTest, ACancelStopsTheReadsStillToComeAndShowsNothing) {
    struct Case {
        const char* read;
        int cancelAtCheck;  // the look at Cancel that finds it pressed (1: the first)
        bool loggerFails;
        int readsMade;
    } const cases[] = {{"tags", 1, false, 0}, {"tags", 2, true, 0}, {"tags", 3, false, 1},
                       {"title", 1, true, 0}, {"enabled channels", 1, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.read) + " " + std::to_string(c.cancelAtCheck));
        ui.Clear();
        logger.allReads = 0;
        logger.fails = c.loggerFails;
        int checks = 0;
        LoggerPen pen = Pen();
        // Every look at Cancel is counted, and from the chosen look onward it reports pressed.
        pen.Cancelled = [&] { return ++checks >= c.cancelAtCheck; };
        const std::string what = c.read;
        if (what == "title")
            EXPECT_FALSE(ReadLoggerTitle(pen, logger.Reader(), texts));
        else if (what == "enabled channels")
            EXPECT_FALSE(ReadLoggerChannelFlags(pen, logger.Reader(), texts));
        else
            EXPECT_FALSE(ReadLoggerPenTags(pen, 0, logger.Reader(), texts));
        // Counts reads of every kind, so any read made after the cancel would show up here.
        EXPECT_EQ(logger.allReads, c.readsMade);
        EXPECT_TRUE(ui.Calls().empty());
    }
}

}  // namespace
