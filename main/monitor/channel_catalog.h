#pragma once

#include "main/device/canais_habilitados.h"
#include "main/device/pesquisa_canais_habilitados.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class CDevice;

// A channel a pen can take from a newer data logger's catalogue: the tag the pen's channel list
// shows, and what the tag stands for. The list keeps the whole item, so the channel a pen records
// is the one the user picked even when two searches of one logger differ.
struct CatalogChannel {
    std::string Tag;
    std::string Name;  // the channel name the live reads use ("DigitalIn_1")
    std::string Unit;
    int Decimals = 0;
    bool operator==(const CatalogChannel&) const = default;
};

// Asks the logger behind `device` which channels are enabled, into the four arrays of `entry`;
// false when no connection to it could be opened.
using EnabledChannelSearch = std::function<bool(const CDevice& device, T_canais_VIRN2& entry)>;

// The search over a connection of its own to the logger (CPesquisaCanaisHabilitados), with the
// link settings the communication dialogs hold; the main link is closed meanwhile and restored.
EnabledChannelSearch SearchOverOwnConnection(const ChannelSearchLink& link);

// The catalogues of the newer data loggers of the monitor configuration, in the order of the
// searches. Every search appends an entry, also a failed one and also for a logger searched
// before; entries go only all together. The question whether to search is asked once until then.
class ChannelCatalog {
public:
    // What a device change offers a logger's pen.
    enum class Offer {
        FromCatalog,  // a loaded entry exists: fill the list from it
        Search,       // the user accepted searching: search now
        Ask,          // ask the user first (then Answer)
        FromPlugin,   // the user declined: the plug-in's channel names
    };
    Offer NextOffer(const std::string& label) const;
    // The user's answer to the search question.
    void Answer(bool search);

    // Runs a search and appends its entry; true when it is loaded.
    bool SearchEnabledChannels(const EnabledChannelSearch& search, const CDevice& device, const std::string& label);

    // The enabled channels of the logger's latest entry, analog, digital, remote, virtual, each in
    // channel order; nothing when that entry is not loaded or there is none.
    std::optional<std::vector<CatalogChannel>> EnabledChannels(const std::string& label) const;
    // The channel with that tag (enabled or not) in the latest entry of the logger.
    std::optional<CatalogChannel> LookupCatalogChannel(const std::string& label, const std::string& tag) const;

    void ClearChannelCatalog();

    size_t Count() const { return entries_.size(); }
    const T_canais_VIRN2& Entry(size_t index) const { return entries_.at(index); }

private:
    const T_canais_VIRN2* Latest(const std::string& label) const;

    std::vector<T_canais_VIRN2> entries_;
    bool asked_ = false;
    bool accepted_ = false;
};
