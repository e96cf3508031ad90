/*
 * Keeps catalogue entries for newer data loggers, each filled by one enabled-channel search, and
 * answers queries for a label. NextOffer prefers any loaded entry, then the user's single recorded
 * answer. SearchEnabledChannels always appends, so lookups take the newest entry for a label by
 * scanning from the back. EachChannel walks the analog, digital, remote and virtual arrays in that
 * order and lets its visitor stop early; AnyTag, EnabledChannels and LookupCatalogChannel are
 * built on it. ClearChannelCatalog drops the entries and the answer together.
 */
#include "main/monitor/channel_catalog.h"

#include <algorithm>

namespace {

// Written for any element type that has tag, name, unit and decimals members, so it serves all
// four channel arrays.
CatalogChannel ItemOf(const auto& channel) {
    return {channel.tag, channel.name, channel.unit, channel.decimals};
}

// Calls visit(channel) for the entry's channels in catalogue order; stops when it returns true.
template <class Visit>
void EachChannel(const T_canais_VIRN2& entry, Visit visit) {
    for (const auto& c : entry.analog)
        if (visit(ItemOf(c), c.enabled))
            return;
    for (const auto& c : entry.digital)
        if (visit(ItemOf(c), c.enabled))
            return;
    for (const auto& c : entry.remote)
        if (visit(ItemOf(c), c.enabled))
            return;
    for (const auto& c : entry.virtual_)
        if (visit(ItemOf(c), c.enabled))
            return;
}

bool AnyTag(const T_canais_VIRN2& entry) {
    bool found = false;
    // The visitor returns the result of the assignment, so the walk stops at the first non-empty
    // tag with found true. If no channel has a tag, or the entry has no channels at all, found
    // ends false.
    EachChannel(entry, [&](const CatalogChannel& channel, bool) { return found = !channel.Tag.empty(); });
    return found;
}

}  // namespace

EnabledChannelSearch SearchOverOwnConnection(const ChannelSearchLink& link) {
    // The link is captured by value, so the returned search keeps its own copy of the settings.
    return [link](const CDevice& device, T_canais_VIRN2& entry) {
        CPesquisaCanaisHabilitados search;
        // A failed connection or Open returns false before any array is filled, and Close is
        // reached only after a successful Open.
        if (!search.CreateConnection(device, link) || !search.Open())
            return false;
        search.SearchAnalog(entry.analog);
        search.SearchDigital(entry.digital);
        search.SearchRemote(entry.remote);
        search.SearchVirtual(entry.virtual_);
        search.Close();
        return true;
    };
}

ChannelCatalog::Offer ChannelCatalog::NextOffer(const std::string& label) const {
    // Any loaded entry for the label counts, not only the latest one, so a later failed search
    // does not take away FromCatalog.
    const bool loaded = std::any_of(entries_.begin(), entries_.end(),
                                    [&](const T_canais_VIRN2& e) { return e.label == label && e.Loaded; });
    if (loaded)
        return Offer::FromCatalog;
    if (!asked_)
        return Offer::Ask;
    return accepted_ ? Offer::Search : Offer::FromPlugin;
}

void ChannelCatalog::Answer(bool search) {
    asked_ = true;
    accepted_ = search;
}

bool ChannelCatalog::SearchEnabledChannels(const EnabledChannelSearch& search, const CDevice& device,
                                           const std::string& label) {
    T_canais_VIRN2 entry;
    entry.label = label;
    const bool reached = search(device, entry);
    // hasEnabled is set even after a failed search. Loaded needs both a reached logger and at
    // least one tag.
    entry.hasEnabled = AnyChannelEnabled(entry);
    entry.Loaded = reached && AnyTag(entry);
    entries_.push_back(std::move(entry));
    return entries_.back().Loaded;
}

const T_canais_VIRN2* ChannelCatalog::Latest(const std::string& label) const {
    // The scan runs from the back, so the newest entry wins when a logger was searched more than
    // once.
    const auto found = std::find_if(entries_.rbegin(), entries_.rend(),
                                    [&](const T_canais_VIRN2& e) { return e.label == label; });
    return found == entries_.rend() ? nullptr : &*found;
}

std::optional<std::vector<CatalogChannel>> ChannelCatalog::EnabledChannels(const std::string& label) const {
    const T_canais_VIRN2* entry = Latest(label);
    // A failed latest entry hides older loaded ones here, unlike in NextOffer.
    if (!entry || !entry->Loaded)
        return std::nullopt;
    std::vector<CatalogChannel> channels;
    EachChannel(*entry, [&](const CatalogChannel& channel, bool enabled) {
        if (enabled)
            channels.push_back(channel);
        return false;
    });
    return channels;
}

std::optional<CatalogChannel> ChannelCatalog::LookupCatalogChannel(const std::string& label,
                                                                   const std::string& tag) const {
    // Unlike EnabledChannels, this lookup does not require the entry to be loaded.
    const T_canais_VIRN2* entry = Latest(label);
    if (!entry)
        return std::nullopt;
    std::optional<CatalogChannel> found;
    EachChannel(*entry, [&](const CatalogChannel& channel, bool) {
        if (channel.Tag == tag)
            found = channel;
        return found.has_value();
    });
    return found;
}

void ChannelCatalog::ClearChannelCatalog() {
    entries_.clear();
    asked_ = false;
    accepted_ = false;
}
