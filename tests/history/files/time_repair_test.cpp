#include "main/history/time_repair.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TDateTime At(const char* text) {
    return DelphiTime::StrToDateTime(text).value();
}

}  // namespace

TEST(TimeRepair, AYearThatWentBackOrANewYearTheClockMissedIsRepairedAndNothingElse) {
    struct Case {
        const char* previous;
        const char* read;
        const char* stored;
    };
    const Case cases[] = {
        {"31/12/2009 23:59:59", "01/01/2008 00:00:10", "01/01/2010 00:00:10"},
        {"10/03/2009", "05/03/2008", "05/03/2010"},
        {"10/03/2009", "20/03/2008", "20/03/2009"},
        {"10/03/2009", "10/03/2008", "10/03/2009"},
        {"31/12/2009", "01/01/2009", "01/01/2010"},  // the clock did not advance the year
        {"31/12/2013 23:59:58", "01/01/2013 00:00:03", "01/01/2014 00:00:03"},
        {"15/06/2013", "14/06/2013 08:00:00", "14/06/2013 08:00:00"},  // a clock set back: left alone
        {"15/06/2013 10:00:00", "15/06/2013 09:00:00", "15/06/2013 09:00:00"},  // same day: left alone
        {"17/02/2013 00:00:00", "16/02/2013 23:10:00", "16/02/2013 23:10:00"},  // back across midnight
        {"20/12/2013", "05/11/2013", "05/11/2013"},  // December, then not January: left alone
        {"30/11/2013", "01/01/2013", "01/01/2013"},  // January, but not after December: left alone
        {"15/06/2013", "20/06/2012", "20/06/2013"},
        {"01/03/2009", "29/02/2008 06:00:00", "28/02/2010 06:00:00"},
        {"01/01/2010", "31/12/2012", "31/12/2012"},  // forward in time: left alone
        // A clock set back across New Year: left alone.
        {"01/01/2014 00:00:10", "31/12/2013 23:59:50", "31/12/2013 23:59:50"},
        {"10/01/2014", "30/12/2013 12:00:00", "30/12/2013 12:00:00"},
        // Further back than the December before: the year went back.
        {"10/01/2014", "30/12/2012 12:00:00", "30/12/2014 12:00:00"},
        {"10/01/2014", "30/11/2013 12:00:00", "30/11/2014 12:00:00"},
        {"05/02/2014 10:00:00", "31/12/2013 23:59:55", "31/12/2014 23:59:55"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DelphiTime::DateTimeToStr(RepairYear({At(c.previous), At(c.previous)}, At(c.read))), c.stored)
            << c.previous << " / " << c.read;
}

TEST(TimeRepair, RepairedTimesLoseTheirMilliseconds) {
    const TDateTime read = At("01/01/2008 00:00:10") + 700.0 / DelphiTime::MsecsPerDay;
    const auto after = [](const char* previous) { return PreviousStamp{At(previous), At(previous)}; };
    EXPECT_EQ(RepairYear(after("31/12/2009 23:59:59"), read), At("01/01/2010 00:00:10"));
    EXPECT_EQ(RepairYear(after("31/12/2008 23:59:59"), read), At("01/01/2009 00:00:10"));
    // An unrepaired time keeps them.
    EXPECT_EQ(RepairYear(after("31/12/2007"), read), read);
}

TEST(TimeRepair, ASequenceRepairsAgainstTheRepairedPrevious) {
    struct Sequence {
        std::vector<const char*> read;
        std::vector<const char*> stored;
    };
    const Sequence sequences[] = {
        {{"30/12/2009", "31/12/2009", "01/01/2008", "02/01/2008", "03/01/2008"},
         {"30/12/2009", "31/12/2009", "01/01/2010", "02/01/2010", "03/01/2010"}},
        {{"30/12/2013", "31/12/2013", "01/01/2013", "02/01/2013"},
         {"30/12/2013", "31/12/2013", "01/01/2014", "02/01/2014"}},
        // A logger clock set back 50 minutes across midnight.
        {{"16/02/2013 23:50:00", "17/02/2013", "16/02/2013 23:10:00", "16/02/2013 23:20:00"},
         {"16/02/2013 23:50:00", "17/02/2013", "16/02/2013 23:10:00", "16/02/2013 23:20:00"}},
        // A logger clock set back across New Year.
        {{"01/01/2014 00:00:10", "31/12/2013 23:59:50", "31/12/2013 23:59:58", "01/01/2014 00:00:06",
          "01/01/2014 00:00:20", "05/03/2014 12:00:00"},
         {"01/01/2014 00:00:10", "31/12/2013 23:59:50", "31/12/2013 23:59:58", "01/01/2014 00:00:06",
          "01/01/2014 00:00:20", "05/03/2014 12:00:00"}},
        // A recording of 10/01/2014 joined before one from 30/12/2013 to 02/01/2014.
        {{"10/01/2014 08:00:00", "10/01/2014 09:00:00", "30/12/2013 12:00:00", "31/12/2013 12:00:00",
          "01/01/2014 12:00:00", "02/01/2014 12:00:00"},
         {"10/01/2014 08:00:00", "10/01/2014 09:00:00", "30/12/2013 12:00:00", "31/12/2013 12:00:00",
          "01/01/2014 12:00:00", "02/01/2014 12:00:00"}},
        // The year went back to a December: the January after it, in the year of the first
        // stamp, stays there.
        {{"05/02/2014 10:00:00", "31/12/2013 23:59:55", "01/01/2014 00:00:05", "01/01/2014 00:00:10"},
         {"05/02/2014 10:00:00", "31/12/2014 23:59:55", "01/01/2014 00:00:05", "01/01/2014 00:00:10"}},
        // ... while one whose year lies below the repaired December's follows that December.
        {{"05/02/2014 10:00:00", "31/12/2013 23:59:55", "01/01/2013 00:00:05"},
         {"05/02/2014 10:00:00", "31/12/2014 23:59:55", "01/01/2015 00:00:05"}},
        // The New Year the clock missed, then the clock set back to the December before it.
        {{"31/12/2013 23:59:58", "01/01/2013 00:00:03", "31/12/2013 23:59:59", "01/01/2013 00:00:04"},
         {"31/12/2013 23:59:58", "01/01/2014 00:00:03", "31/12/2013 23:59:59", "01/01/2014 00:00:04"}},
    };
    for (const Sequence& s : sequences) {
        PreviousStamp previous{At(s.read[0]), At(s.read[0])};
        for (size_t i = 1; i < s.read.size(); ++i) {
            const TDateTime read = At(s.read[i]);
            previous = {read, RepairYear(previous, read)};
            EXPECT_EQ(DelphiTime::DateTimeToStr(previous.Stored), s.stored[i]) << s.read[i];
        }
    }
}
