/*
 * Tests ChannelCatalog, which keeps one entry per channel search of a logger, keyed by device
 * label, and tells the monitor through NextOffer where to get a pen's channels. Before Answer is
 * called NextOffer returns Ask. After Answer(true) it returns Search until a search for that label
 * loads channels, and then FromCatalog. After Answer(false) it returns FromPlugin for every label.
 * SearchEnabledChannels takes a reader that fills a T_canais_VIRN2 entry, so the fake readers here
 * and SearchOverOwnConnection against a simulated slave go through the same path.
 * ClearChannelCatalog empties the entries and brings back the Ask state.
 */
#include "devsim_process.h"

#include "main/device/device.h"
#include "main/monitor/channel_catalog.h"

#include <gtest/gtest.h>

namespace {

using Offer = ChannelCatalog::Offer;

CDevice Logger() {
    DEV_ID id;
    id.Label = "Logger";
    id.Model = id.ModelCopy = "Vireon(Sulmara)";
    id.Address = 5;
    return CDevice(id);
}

// A logger with analog 2 "T2" and digital input 1 "Porta" enabled, analog 1 tagged but disabled.
bool FoundLogger(const CDevice&, T_canais_VIRN2& entry) {
    // Analog 1 has a tag but is disabled, so EnabledChannels leaves it out while
    // LookupCatalogChannel still finds it by its tag "OFF".
    entry.analog[0] = {false, "OFF", "Analog_1", "V", 0};
    entry.analog[1] = {true, "T2", "Analog_2", "C", 1};
    entry.digital[0].enabled = true;
    entry.digital[0].tag = "Porta";
    entry.digital[0].name = "DigitalIn_1";
    // The digital channel has no unit field, so its catalogue entry carries an empty unit.
    entry.digital[0].input = true;
    entry.digital[0].decimals = 0;
    return true;
}
// A reader that fails: the search returns false but still adds an entry that is not loaded.
bool Unreachable(const CDevice&, T_canais_VIRN2&) { return false; }
// A reader that succeeds but leaves every tag empty, which the catalogue counts as not found.
bool NoTags(const CDevice&, T_canais_VIRN2&) { return true; }

TEST(ChannelCatalog, TheQuestionIsAskedOnceAndALoadedLoggerIsNotSearchedAgain) {
    const CDevice logger = Logger();
    ChannelCatalog catalog;
    EXPECT_EQ(catalog.NextOffer("Logger"), Offer::Ask);
    catalog.Answer(true);
    EXPECT_EQ(catalog.NextOffer("Logger"), Offer::Search);
    EXPECT_TRUE(catalog.SearchEnabledChannels(FoundLogger, logger, "Logger"));
    EXPECT_EQ(catalog.NextOffer("Logger"), Offer::FromCatalog);
    // "Other" has no loaded entry, so it still gets Search even though "Logger" is loaded.
    EXPECT_EQ(catalog.NextOffer("Other"), Offer::Search);

    // Clearing drops the earlier answer as well as the entries, so the question comes back.
    catalog.ClearChannelCatalog();
    EXPECT_EQ(catalog.Count(), 0u);
    EXPECT_EQ(catalog.NextOffer("Logger"), Offer::Ask);
    catalog.Answer(false);
    EXPECT_EQ(catalog.NextOffer("Logger"), Offer::FromPlugin);
    // A false answer holds for every label, searched or not.
    EXPECT_EQ(catalog.NextOffer("Other"), Offer::FromPlugin);
}

TEST(ChannelCatalog, EnabledTagsInCatalogueOrderCarryTheirChannel) {
    const CDevice logger = Logger();
    ChannelCatalog catalog;
    ASSERT_TRUE(catalog.SearchEnabledChannels(FoundLogger, logger, "Logger"));
    const auto channels = catalog.EnabledChannels("Logger");
    ASSERT_TRUE(channels);
    // Enabled analog channels come before digital ones, and each carries its tag, name, unit and
    // decimals.
    EXPECT_EQ(*channels, (std::vector<CatalogChannel>{{"T2", "Analog_2", "C", 1}, {"Porta", "DigitalIn_1", "", 0}}));
    EXPECT_EQ(catalog.LookupCatalogChannel("Logger", "OFF"), (CatalogChannel{"OFF", "Analog_1", "V", 0}));
    EXPECT_FALSE(catalog.LookupCatalogChannel("Logger", "none"));
    EXPECT_FALSE(catalog.EnabledChannels("Other"));
}

// Failed searches leave unloaded entries; the latest entry fills the list, and a logger whose
// channels have no tag counts as not found.
TEST(ChannelCatalog, FailedSearchesTakeEntriesAndTheLatestOneCounts) {
    const CDevice logger = Logger();
    ChannelCatalog catalog;
    EXPECT_FALSE(catalog.SearchEnabledChannels(Unreachable, logger, "Logger"));
    EXPECT_FALSE(catalog.SearchEnabledChannels(NoTags, logger, "Logger"));
    catalog.Answer(true);
    EXPECT_EQ(catalog.NextOffer("Logger"), Offer::Search);
    EXPECT_FALSE(catalog.EnabledChannels("Logger"));
    EXPECT_TRUE(catalog.SearchEnabledChannels(FoundLogger, logger, "Logger"));
    EXPECT_EQ(catalog.Count(), 3u);
    // Entry 0 is the one left by the Unreachable reader.
    EXPECT_FALSE(catalog.Entry(0).Loaded);
    // Only the latest entry for a label counts, so the two earlier failures do not hide its two
    // channels.
    EXPECT_EQ(catalog.EnabledChannels("Logger")->size(), 2u);
}

// The catalogue is not bounded: a long session keeps searching.
TEST(ChannelCatalog, ThreeHundredSearchesInOneRun) {
    const CDevice logger = Logger();
    ChannelCatalog catalog;
    for (int i = 0; i < 300; ++i)
        catalog.SearchEnabledChannels(i % 2 ? FoundLogger : Unreachable, logger, "L" + std::to_string(i));
    EXPECT_EQ(catalog.Count(), 300u);
    EXPECT_EQ(catalog.Entry(299).label, "L299");
    EXPECT_TRUE(catalog.EnabledChannels("L299"));
    EXPECT_FALSE(catalog.EnabledChannels("L298"));
}

TEST(ChannelCatalogOverDevsim, ASearchOfTheSimulatedLoggerOffersItsTags) {
    // A TCP-only simulator whose slave at address 5 is loaded from a register map file, matching
    // the address in Logger().
    DevsimProcess sim(DevsimProcess::Options().tcpOnly().slaveFromFile(
        5, TEST_DATA_DIR "/../../device/channel_search/newer_logger.map"));
    ASSERT_TRUE(sim.running()) << sim.error();
    ChannelSearchLink link;
    link.Ethernet = true;
    link.Ip = "127.0.0.1";
    link.TcpPort = std::to_string(sim.tcpPort());

    ChannelCatalog catalog;
    ASSERT_TRUE(catalog.SearchEnabledChannels(SearchOverOwnConnection(link), Logger(), "Logger"));
    const auto channels = catalog.EnabledChannels("Logger");
    ASSERT_TRUE(channels);
    ASSERT_FALSE(channels->empty());
    // The first enabled channel comes from the map with 2 decimal places.
    EXPECT_EQ(channels->front(), (CatalogChannel{"TEMP", "Analog_1", "C", 2}));
    EXPECT_EQ(catalog.LookupCatalogChannel("Logger", "UMIDADE")->Name, "Remote_17");

    // The slave now answers with an exception, so the new search fails and adds a newer unloaded
    // entry, which hides the loaded one.
    ASSERT_TRUE(sim.fault(5, "exception 2"));
    EXPECT_FALSE(catalog.SearchEnabledChannels(SearchOverOwnConnection(link), Logger(), "Logger"));
    EXPECT_FALSE(catalog.EnabledChannels("Logger"));
}

}  // namespace
