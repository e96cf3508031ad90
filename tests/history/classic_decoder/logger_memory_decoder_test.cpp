#include "main/history/logger_memory_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <numeric>
#include <span>
#include <vector>

namespace {

constexpr float M = CDevice::MissingValue;
constexpr double Second = 1.0 / 86400.0;
constexpr CalendarMonth Today{2026, 6};

TDateTime At(int mo, int d, int h, int mi, int s, int tenths = 0) {
    return *DelphiTime::EncodeDateTime({Today.Year, mo, d, h, mi, s, tenths * 100});
}

std::vector<int16_t> Stamp(int mo, int d, int h, int mi, int s, int tenths = 0) {
    return {MemoryStampMarker, static_cast<int16_t>(tenths << 8 | s), static_cast<int16_t>(mi << 8 | h),
            static_cast<int16_t>(d << 8 | mo)};
}

std::vector<int16_t> Words(std::initializer_list<std::vector<int16_t>> parts) {
    std::vector<int16_t> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

struct Entry {
    TDateTime time;
    float value;
};

// A logger with raw-valued channels (input type 20) and a base interval of one second.
class ClassicDecoder : public ::testing::Test {
protected:
    ClassicDecoder() : rec(DEV_ID{}) {
        rec.BaseInterval = Second;
        rec.FirstTime = At(6, 1, 8, 0, 0);
        rec.InputTypes.fill(20);
    }
    void Enable(int channel, uint16_t multiplier) {
        plan.Enabled[channel] = true;
        plan.Multipliers[channel] = multiplier;
    }
    void ExpectChannel(int channel, const std::vector<Entry>& expected) {
        ASSERT_EQ(rec.SampleCounts[channel], static_cast<int32_t>(expected.size())) << "channel " << channel;
        for (size_t k = 0; k < expected.size(); ++k) {
            EXPECT_NEAR(rec.Times[channel][k], expected[k].time, 1e-9) << "channel " << channel << " entry " << k;
            EXPECT_FLOAT_EQ(rec.Values[channel][k], expected[k].value) << "channel " << channel << " entry " << k;
            EXPECT_FLOAT_EQ(rec.States[channel][k], expected[k].value == M ? M : 0.0f);
        }
    }
    int Decode200(const std::vector<int16_t>& words, uint32_t size, uint32_t pointer,
                  std::optional<LoggerClockReading> clock = std::nullopt) {
        return DecodeMemoryFrom200(rec, plan, LoggerMemoryImage{words, size, pointer, clock}, Today);
    }

    CDevice rec;
    LoggerChannelPlan plan;
};

// The tick model as the logger runs it, sample by sample, jumping only over ticks at which no
// channel samples and over whole repeats of the sampling pattern: where the memory's words begin
// once `overwritten` samples from a restart are gone. The first tick the memory holds whole, the
// words of the cut tick before it, then each kept word's tick and channel.
struct KeptSample {
    uint64_t tick;
    int channel;
};
struct KeptWords {
    uint64_t firstTick = 0;
    size_t cutWords = 0;
    std::vector<KeptSample> samples;
};
KeptWords WalkTheLogger(const LoggerChannelPlan& plan, uint64_t overwritten, size_t words) {
    uint64_t period = 1, perPeriod = 0;
    for (int ch = 0; ch < LoggerChannels; ++ch)
        if (plan.Enabled[ch])
            period = std::lcm(period, uint64_t{plan.Multipliers[ch]});
    for (int ch = 0; ch < LoggerChannels; ++ch)
        if (plan.Enabled[ch])
            perPeriod += period / plan.Multipliers[ch];
    const uint64_t periods = overwritten == 0 ? 0 : (overwritten - 1) / perPeriod;
    uint64_t taken = periods * perPeriod;
    std::array<uint64_t, LoggerChannels> next{};
    next.fill(periods * period);
    KeptWords kept;
    bool cut = overwritten == 0;
    std::optional<uint64_t> cutTick;
    while (kept.cutWords + kept.samples.size() < words) {
        uint64_t tick = UINT64_MAX;
        for (int ch = 0; ch < LoggerChannels; ++ch)
            if (plan.Enabled[ch])
                tick = std::min(tick, next[ch]);
        for (int ch = 0; ch < LoggerChannels && kept.cutWords + kept.samples.size() < words; ++ch) {
            if (!plan.Enabled[ch] || next[ch] != tick)
                continue;
            next[ch] += plan.Multipliers[ch];
            if (!cut) {
                cut = ++taken == overwritten;
                kept.firstTick = tick + 1;
                cutTick = tick;
            } else if (cutTick == tick) {
                ++kept.cutWords;
            } else {
                kept.samples.push_back({tick, ch});
            }
        }
    }
    return kept;
}

}  // namespace

TEST(LoggerPointers, WritePointerIsLimitedByThePointerReadBeforeTheBlocks) {
    struct Case {
        uint32_t pointer, size, before, limited;
    } const cases[] = {
        {500, 1000, 450, 500},     // within 100 words of the earlier pointer
        {551, 1000, 450, 546},     // further: the earlier pointer + 96
        {1000, 1000, 450, 450},    // at the size: the earlier pointer
        {1500, 1000, 1400, 1400},  // wrapped before the blocks
        {1500, 1000, 800, 896},    // wrapped during the blocks
        {0xFFFFFFFF, 1000, 0xFFFFFF00, 0xFFFFFF00},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LimitWritePointer(c.pointer, c.size, c.before), c.limited) << c.pointer << " " << c.before;
}

TEST_F(ClassicDecoder, ChannelsWithMultipliersAlternateValuesAndMissingValues) {
    Enable(0, 1);
    Enable(1, 2);
    const TDateTime f = rec.FirstTime;
    ASSERT_EQ(Decode200({10, 20, 11, 12, 21, 13, 99, 99}, 4096, 6), DownloadOk);
    ExpectChannel(0, {{f, 10}, {f + Second, 11}, {f + 2 * Second, 12}, {f + 3 * Second, 13}});
    ExpectChannel(1, {{f, 20}, {f + Second, M}, {f + 2 * Second, 21}, {f + 3 * Second, M}});
    EXPECT_EQ(rec.SampleCounts[2], 0);
    EXPECT_EQ(rec.Values.size(), 16u);
    EXPECT_NEAR(rec.LastTime, f + 3 * Second, 1e-9);
}

TEST_F(ClassicDecoder, TimeStampInsideATickClosesTheAcquisitionAndOpensTheNext) {
    Enable(0, 1);
    Enable(2, 1);
    const TDateTime f = rec.FirstTime;
    const TDateTime s = At(6, 2, 9, 30, 5, 4);
    const auto words = Words({{1, 2, 3}, Stamp(6, 2, 9, 30, 5, 4), {4, 5, 6}});
    ASSERT_EQ(Decode200(words, 4096, static_cast<uint32_t>(words.size())), DownloadOk);
    // Channel 3 of the second tick meets the record: it gets 0 at the tick; every channel repeats
    // its last time with 0, then 0 at the stamp, and the next tick starts at the stamp.
    ExpectChannel(0, {{f, 1}, {f + Second, 3}, {f + Second, 0}, {s, 0}, {s, 4}, {s + Second, 6}});
    ExpectChannel(2, {{f, 2}, {f + Second, 0}, {f + Second, 0}, {s, 0}, {s, 5}, {s + Second, M}});
    EXPECT_NEAR(rec.LastTime, s + Second, 1e-9);
}

// A time-stamp record met before the first enabled channel of a tick: channel 1 has no tick to
// close; any later first channel gets 0 at the tick's time before the record's rows, also when the
// record opens an unwrapped memory (which then only sets the time).
TEST_F(ClassicDecoder, TimeStampAtTheStartOfATick) {
    const TDateTime f = rec.FirstTime;
    const TDateTime s = At(6, 3, 0, 0, 0);
    struct Case {
        const char* name;
        int channel;
        std::vector<int16_t> words;
        std::vector<Entry> expected;
    };
    const Case cases[] = {
        {"channel 1, inside the memory", 0, Words({{1, 2}, Stamp(6, 3, 0, 0, 0), {3}}),
         {{f, 1}, {f + Second, 2}, {f + Second, 0}, {s, 0}, {s, 3}}},
        {"channel 2 first, inside the memory", 1, Words({{1, 2}, Stamp(6, 3, 0, 0, 0), {3}}),
         {{f, 1}, {f + Second, 2}, {f + 2 * Second, 0}, {f + 2 * Second, 0}, {s, 0}, {s, 3}}},
        {"channel 1, first word", 0, Words({Stamp(6, 3, 0, 0, 0), {7, 8}}), {{s, 7}, {s + Second, 8}}},
        {"channel 2 first, first word", 1, Words({Stamp(6, 3, 0, 0, 0), {7, 8}}), {{f, 0}, {s, 7}, {s + Second, 8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plan = LoggerChannelPlan{};
        Enable(c.channel, 1);
        ASSERT_EQ(Decode200(c.words, 4096, static_cast<uint32_t>(c.words.size())), DownloadOk);
        ExpectChannel(c.channel, c.expected);
    }
}

TEST_F(ClassicDecoder, WrappedMemoryStartsFromTheLoggerClockWalkedToTheOldestWord) {
    Enable(0, 1);
    Enable(1, 3);
    // Memory of 6 words; 10 written: positions 4..9 remain. The clock says position 0 was at T.
    // Ticks from 0: t0 takes 2 words (0,1), t1 one (2), t2 one (3), t3 two (4,5), t4 one (6)...
    const TDateTime t = At(5, 31, 23, 59, 58);
    const std::vector<int16_t> memory = {40, 41, 50, 60, 70, 71};  // positions 4..9
    ASSERT_EQ(Decode200(memory, 6, 10, LoggerClockReading{t, 0}), DownloadOk);
    EXPECT_NEAR(rec.FirstTime, t + 3 * Second, 1e-9);
    ExpectChannel(0, {{t + 3 * Second, 40}, {t + 4 * Second, 50}, {t + 5 * Second, 60}, {t + 6 * Second, 70}});
    ExpectChannel(1, {{t + 3 * Second, 41}, {t + 4 * Second, M}, {t + 5 * Second, M}, {t + 6 * Second, 71}});
}

TEST_F(ClassicDecoder, AClockFarBehindTheKeptWordsIsWalkedByWholePeriods) {
    Enable(0, 1);
    Enable(1, 3);  // every 3 ticks: 4 samples
    const TDateTime t = At(1, 1, 0, 0, 0);
    const uint32_t base = 3000000004u;  // 750000001 periods from the clock's position 0
    const std::vector<int16_t> memory = {1, 2, 3, 4, 5, 6};
    ASSERT_EQ(Decode200(memory, 6, base + 6, LoggerClockReading{t, 0}), DownloadOk);
    const TDateTime first = t + 2250000003.0 * Second;
    EXPECT_NEAR(rec.FirstTime, first, 1e-6);
    ASSERT_EQ(rec.SampleCounts[0], 4);
    EXPECT_FLOAT_EQ(rec.Values[0][3], 5);
    EXPECT_FLOAT_EQ(rec.Values[1][3], 6);
    EXPECT_FLOAT_EQ(rec.Values[1][1], M);
}

TEST_F(ClassicDecoder, WrappedMemoryWithTheClockInsideStartsAtTheClock) {
    Enable(0, 1);
    const TDateTime t = At(6, 5, 12, 0, 0);
    const TDateTime s = At(6, 5, 13, 0, 0);
    // Positions 100..107 remain; the clock belongs to position 102.
    const auto memory = Words({{-7, -7, 1, 2}, Stamp(6, 5, 13, 0, 0), {}});
    ASSERT_EQ(Decode200(memory, 8, 108, LoggerClockReading{t, 102}), DownloadOk);
    // A wrapped memory always marks the new stamp with a zero row.
    ExpectChannel(0, {{t, 1}, {t + Second, 2}, {t + Second, 0}, {s, 0}});
    EXPECT_NEAR(rec.FirstTime, t, 1e-9);
}

TEST_F(ClassicDecoder, WrappedMemoryStartingWithATimeStampHasNoRowToRepeat) {
    Enable(0, 1);
    const TDateTime s = At(6, 5, 13, 0, 0);
    const auto memory = Words({Stamp(6, 5, 13, 0, 0), {5, 6}});
    ASSERT_EQ(Decode200(memory, 6, 60, LoggerClockReading{At(6, 5, 12, 0, 0), 54}), DownloadOk);
    ExpectChannel(0, {{s, 0}, {s, 5}, {s + Second, 6}});
}

TEST_F(ClassicDecoder, DamagedPointersAndStampsEndWithACollectErrorInsteadOfReadingOutside) {
    Enable(0, 1);
    const std::vector<int16_t> four = {1, 2, 3, 4};
    EXPECT_EQ(Decode200(four, 4096, 5), DownloadCollectFailed);  // pointer past the words received
    EXPECT_EQ(Decode200(four, 5, 9), DownloadCollectFailed);     // memory larger than received
    EXPECT_EQ(Decode200(four, 4, 9), DownloadCollectFailed);     // wrapped without the clock
    EXPECT_EQ(Decode200(four, 4, 9, LoggerClockReading{0, 10}), DownloadCollectFailed);  // clock past P
    const auto badStamp = Words({{1}, Stamp(13, 1, 0, 0, 0), {2}});
    EXPECT_EQ(Decode200(badStamp, 4096, 6), DownloadCollectFailed);
    const auto nothingEnabled = LoggerChannelPlan{};
    EXPECT_EQ(DecodeMemoryFrom200(rec, nothingEnabled, LoggerMemoryImage{four, 4096, 4, {}}, Today),
              DownloadNothingToCollect);
}

TEST_F(ClassicDecoder, PointerInsideATimeStampEndsTheData) {
    Enable(0, 1);
    const TDateTime f = rec.FirstTime;
    const auto words = Words({{1, 2}, Stamp(6, 3, 0, 0, 0)});
    ASSERT_EQ(Decode200(words, 4096, 4), DownloadOk);
    ExpectChannel(0, {{f, 1}, {f + Second, 2}});
}

TEST_F(ClassicDecoder, EmptyPointerRangeGivesAnEmptyRecording) {
    Enable(0, 1);
    ASSERT_EQ(Decode200({}, 4096, 0), DownloadOk);
    ExpectChannel(0, {});
}

TEST_F(ClassicDecoder, MarkedMemoryDecodesEachRunFromItsStamp) {
    Enable(0, 1);
    Enable(1, 2);
    const TDateTime a = At(3, 1, 10, 0, 0);  // tenths are dropped in the marked mode
    const TDateTime b = At(3, 1, 11, 0, 0);
    const auto words = Words({{55, 55}, Stamp(3, 1, 10, 0, 0, 9), {1, 2, 3, 4}, Stamp(3, 1, 11, 0, 0), {5, 6}});
    ASSERT_EQ(DecodeMarkedMemory(rec, plan, words, Today), DownloadOk);
    // Run 1: t0 (1, 2), t1 (3, -), t2 (4, 0 after the last sample). Then the repeat row, the
    // second stamp's row, and run 2: t0 (5, 6).
    ExpectChannel(0, {{a, 1}, {a + Second, 3}, {a + 2 * Second, 4}, {a + 2 * Second, 0}, {b, 0}, {b, 5}});
    ExpectChannel(1, {{a, 2}, {a + Second, M}, {a + 2 * Second, 0}, {a + 2 * Second, 0}, {b, 0}, {b, 6}});
    EXPECT_NEAR(rec.FirstTime, a, 1e-9);
    EXPECT_NEAR(rec.LastTime, b + Second, 1e-9);
}

TEST_F(ClassicDecoder, MarkedMemoryWithoutAnyStampIsDamaged) {
    Enable(0, 1);
    EXPECT_EQ(DecodeMarkedMemory(rec, plan, std::vector<int16_t>{1, 2, 3}, Today), DownloadCollectFailed);
    EXPECT_EQ(rec.SampleCounts[0], 0);
    EXPECT_EQ(DecodeMarkedMemory(rec, plan, std::vector<int16_t>{}, Today), DownloadNothingToCollect);
    const auto badStamp = Words({Stamp(0, 1, 10, 0, 0), {1}});
    EXPECT_EQ(DecodeMarkedMemory(rec, plan, badStamp, Today), DownloadCollectFailed);
}

TEST_F(ClassicDecoder, PeriodicMemoryDecodesFromTheFirstAcquisition) {
    Enable(0, 1);
    Enable(3, 2);
    const TDateTime f = rec.FirstTime;
    ASSERT_EQ(DecodePeriodicMemory(rec, plan, std::vector<int16_t>{1, 2, 3, 4, 5}, 5, 100), DownloadOk);
    ExpectChannel(0, {{f, 1}, {f + Second, 3}, {f + 2 * Second, 4}});
    ExpectChannel(3, {{f, 2}, {f + Second, M}, {f + 2 * Second, 5}});
}

TEST_F(ClassicDecoder, WrappedPeriodicMemorySkipsTheSamplesOfTheCutTick) {
    Enable(0, 1);
    Enable(3, 2);
    const TDateTime f = rec.FirstTime;
    // 8 words written: t0 (0,1) t1 (2) t2 (3,4) t3 (5) t4 (6,7); memory of 4 holds positions 4..7.
    // Position 4 is the second sample of t2, so decoding resumes at t3 from word 1.
    ASSERT_EQ(DecodePeriodicMemory(rec, plan, std::vector<int16_t>{4, 5, 6, 7}, 8, 4), DownloadOk);
    EXPECT_NEAR(rec.FirstTime, f + 3 * Second, 1e-9);
    ExpectChannel(0, {{f + 3 * Second, 5}, {f + 4 * Second, 6}});
    ExpectChannel(3, {{f + 3 * Second, M}, {f + 4 * Second, 7}});
}

TEST_F(ClassicDecoder, WrappedPeriodicMemorySmallerThanOneTickEndsTheWalk) {
    Enable(0, 1);
    Enable(1, 1);
    Enable(2, 1);
    const TDateTime f = rec.FirstTime;
    // 8 words written: t0 (1,2,3) t1 (4,5,6) t2 (7,8); a memory of 1 word holds the second sample
    // of t2, so the walk ends inside t2 and decoding resumes at t3, with no word left.
    ASSERT_EQ(DecodePeriodicMemory(rec, plan, std::vector<int16_t>{8}, 8, 1), DownloadOk);
    EXPECT_NEAR(rec.FirstTime, f + 3 * Second, 1e-9);
    ExpectChannel(0, {});
    // A memory size of 0 with words written keeps nothing.
    ASSERT_EQ(DecodePeriodicMemory(rec, plan, std::vector<int16_t>{}, 5, 0), DownloadOk);
    ExpectChannel(0, {});
}

// A damaged or hostile count of words written (or a logger clock billions of words behind the
// memory) with channels whose sampling pattern repeats only every 4 * 10^9 ticks: the decoders
// find where the kept words begin without walking the overwritten ones, and give the words the
// ticks and channels the logger gave them.
TEST_F(ClassicDecoder, HostileWordCountsEndWhereTheLoggerWould) {
    const uint16_t multipliers[] = {251, 253, 254, 255};
    for (int ch = 0; ch < 4; ++ch)
        Enable(ch, multipliers[ch]);
    std::vector<int16_t> memory(64);
    std::iota(memory.begin(), memory.end(), int16_t{1});
    const TDateTime f = rec.FirstTime;
    const uint32_t written = 0xFFFFFFFF;
    const uint32_t size = static_cast<uint32_t>(memory.size());
    struct Case {
        const char* name;
        std::function<int()> decode;
        size_t words;  // the memory's size
    };
    const Case cases[] = {
        {"periodic memory of firmware below 2.00", [&] { return DecodePeriodicMemory(rec, plan, memory, written, size); },
         memory.size()},
        {"wrapped memory of firmware 2.00", [&] { return Decode200(memory, size, written, LoggerClockReading{f, 0}); },
         memory.size()},
        {"wrapped memory of 3 words of firmware 2.00", [&] { return Decode200(memory, 3, written, LoggerClockReading{f, 0}); },
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rec.FirstTime = f;
        ASSERT_EQ(c.decode(), DownloadOk);
        const KeptWords kept = WalkTheLogger(plan, written - c.words, c.words);
        EXPECT_NEAR(rec.FirstTime, f + static_cast<double>(kept.firstTick) * Second, 1e-6);
        const size_t rows = kept.samples.empty() ? 0 : static_cast<size_t>(kept.samples.back().tick - kept.firstTick + 1);
        std::vector<size_t> samples(4);
        for (int ch = 0; ch < 4; ++ch)
            ASSERT_EQ(rec.SampleCounts[ch], static_cast<int32_t>(rows)) << "channel " << ch;
        for (size_t k = 0; k < kept.samples.size(); ++k) {
            const KeptSample& sample = kept.samples[k];
            const size_t row = static_cast<size_t>(sample.tick - kept.firstTick);
            EXPECT_FLOAT_EQ(rec.Values[sample.channel][row], memory[kept.cutWords + k]) << "word " << kept.cutWords + k;
            ++samples[static_cast<size_t>(sample.channel)];
        }
        for (int ch = 0; ch < 4; ++ch) {
            const auto values = std::span(rec.Values[ch]).first(rows);
            EXPECT_EQ(static_cast<size_t>(std::count_if(values.begin(), values.end(), [](float v) { return v != M; })),
                      samples[static_cast<size_t>(ch)]);
        }
    }
}
