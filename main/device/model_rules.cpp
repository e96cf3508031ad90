#include "main/device/model_rules.h"

#include <array>
#include <functional>
#include <optional>

namespace {

constexpr char DataLogger[] = "Vireon(Sulmara)";
constexpr int MaxBlockWords = 0x7FFF;

uint16_t Word(const int16_t* words, int i) { return static_cast<uint16_t>(words[i]); }

uint32_t LowFirst(const int16_t* words) { return Word(words, 0) | (uint32_t{Word(words, 1)} << 16); }

uint32_t HighFirst(const int16_t* words) { return (uint32_t{Word(words, 0)} << 16) | Word(words, 1); }

// The channel's value from `word` of block `block` when the block holds all its words; missing
// otherwise (the rule names a register the block does not carry).
ChannelSource FromBlock(const ReadPlan& plan, int block, int word, WordFormat format) {
    ChannelSource source;
    if (word < 0 || word + WordsOf(format) > plan.Blocks[block].Count) {
        source.Source = ChannelSource::Missing;
        return source;
    }
    source.Source = ChannelSource::Decoded;
    source.Block = block;
    source.Word = word;
    source.Format = format;
    return source;
}

ChannelSource Unchanged() { return ChannelSource{}; }

ChannelSource Missing() {
    ChannelSource source;
    source.Source = ChannelSource::Missing;
    return source;
}

// The format a model decodes the words at offset o in; nothing for an offset it leaves alone.
using OffsetRule = std::function<std::optional<WordFormat>(int o)>;

bool Even(int o) { return o % 2 == 0; }

// One block from the first register; each channel decoded by its offset into the block.
ReadPlan OneBlockByOffset(const ModelInfo& info, int count, const OffsetRule& rule) {
    ReadPlan plan;
    plan.Blocks = {{info.FirstRegister, count}};
    for (int o : info.Offsets) {
        const std::optional<WordFormat> format = rule(o);
        plan.Channels.push_back(format ? FromBlock(plan, 0, o, *format) : Unchanged());
    }
    return plan;
}

// One block of the channel slots from the first register; channel k takes word k.
ReadPlan OneBlockByChannel(const ModelInfo& info) {
    ReadPlan plan;
    plan.Blocks = {{info.FirstRegister, info.ChannelSlots}};
    for (size_t k = 0; k < info.Offsets.size(); ++k)
        plan.Channels.push_back(FromBlock(plan, 0, static_cast<int>(k), WordFormat::Int16));
    return plan;
}

// Channels taken in order from the words of consecutive blocks, as int16; channels beyond the
// blocks' words have no register.
ReadPlan BlocksInChannelOrder(const ModelInfo& info, std::vector<RegisterBlock> blocks,
                              const std::vector<int>& wordsPerBlock) {
    ReadPlan plan;
    plan.Blocks = std::move(blocks);
    size_t k = 0;
    for (size_t b = 0; b < plan.Blocks.size(); ++b)
        for (int w = 0; w < wordsPerBlock[b] && k < info.Offsets.size(); ++w, ++k)
            plan.Channels.push_back(FromBlock(plan, static_cast<int>(b), w, WordFormat::Int16));
    while (plan.Channels.size() < info.Offsets.size())
        plan.Channels.push_back(Missing());
    return plan;
}

// One single read per channel, in channel order, at the first register plus its offset.
ReadPlan OneBlockPerChannel(const ModelInfo& info, const std::function<WordFormat(int o)>& formatOf) {
    ReadPlan plan;
    for (int o : info.Offsets) {
        const WordFormat format = formatOf(o);
        plan.Blocks.push_back({info.FirstRegister + o, WordsOf(format)});
        plan.Channels.push_back(FromBlock(plan, static_cast<int>(plan.Blocks.size()) - 1, 0, format));
    }
    return plan;
}

ReadPlan RegisterByRegister(const ModelInfo& info) {
    return OneBlockPerChannel(info, [](int) { return WordFormat::Int16; });
}

ReadPlan Pendix4C(const ModelInfo& info) {
    return OneBlockByOffset(info, info.ChannelSlots, [](int o) -> std::optional<WordFormat> {
        if (o >= 0 && o <= 3)
            return WordFormat::Int16;
        if (o >= 10 && o <= 16 && Even(o))
            return WordFormat::UInt32HighFirst;
        return std::nullopt;
    });
}

ReadPlan PendixConnect(const ModelInfo& info) {
    return OneBlockByOffset(info, info.ChannelSlots, [](int o) -> std::optional<WordFormat> {
        if (o == 14 || o == 16)
            return WordFormat::Int32LowFirst;
        if (o >= 22 && o <= 68 && Even(o))
            return WordFormat::UInt32LowFirst;
        if (o >= 70 && o <= 77)
            return WordFormat::UInt16;
        return std::nullopt;
    });
}

ReadPlan KuvClimate(const ModelInfo& info) {
    return OneBlockByOffset(info, 2 * info.ChannelSlots, [](int o) -> std::optional<WordFormat> {
        if (o >= 0 && o <= 16 && Even(o))
            return WordFormat::Int32LowFirst;
        return std::nullopt;
    });
}

ReadPlan Wd392(const ModelInfo& info) {
    return OneBlockByOffset(info, info.ChannelSlots, [](int o) -> std::optional<WordFormat> {
        if (o == 0 || o == 2 || o == 4)
            return WordFormat::Int32LowFirst;
        return std::nullopt;
    });
}

// The accumulator is two registers, low half first; the other channels one register each.
ReadPlan TesselBle(const ModelInfo& info) {
    return OneBlockPerChannel(info, [](int o) { return o == 241 ? WordFormat::Int32LowFirst : WordFormat::Int16; });
}

ReadPlan W572Kuv(const ModelInfo& info) {
    const int half = info.ChannelSlots / 2;
    return BlocksInChannelOrder(info, {{info.FirstRegister, half}, {half + 1, info.ChannelSlots}}, {2, 2});
}

ReadPlan W573Kuv(const ModelInfo& info) { return BlocksInChannelOrder(info, {{0, 3}, {3, 2}}, {3, 2}); }

ReadPlan DataLoggerRanges(const ModelInfo& info) {
    const std::vector<RegisterBlock> blocks = {{3, 8}, {14, 16}, {32, 64}, {96, 64}, {160, 64}};
    std::vector<int> words;
    for (const RegisterBlock& block : blocks)
        words.push_back(block.Count);
    return BlocksInChannelOrder(info, blocks, words);
}

ReadPlan ByOffsetAsInt16(const ModelInfo& info) {
    ReadPlan plan;
    plan.Blocks = {{info.FirstRegister, info.ChannelSlots}};
    for (int o : info.Offsets)
        plan.Channels.push_back(FromBlock(plan, 0, o, WordFormat::Int16));
    return plan;
}

struct ModelRule {
    const char* Model;
    ReadPlan (*Build)(const ModelInfo&);
    bool PauseOverTcp;  // Modbus TCP waits before each of its requests
};

// Every model is read by its own rule on both links. (Reading the block models register by
// register over Modbus TCP would take the first register twice for the models whose offsets are
// register numbers, and only the low half of their two-register values.)
constexpr std::array<ModelRule, 14> Rules = {{
    {"Pendix_4C", Pendix4C, false},
    {"Pendix_Connect", PendixConnect, false},
    {"KUV_Climate", KuvClimate, false},
    {"WD392", Wd392, true},
    {"TesselBLE", TesselBle, true},
    {"W572_KUV", W572Kuv, true},
    {"w573_kuv", W573Kuv, true},
    {DataLogger, DataLoggerRanges, true},
    {"CorvaneGPRS", OneBlockByChannel, true},
    {"W7240KR", OneBlockByChannel, true},
    {"PendixVA", OneBlockByChannel, true},
    {"W572", ByOffsetAsInt16, true},
    {"W57x_PID", ByOffsetAsInt16, true},
    {nullptr, RegisterByRegister, true},
}};

const ModelRule& RuleOf(const std::string& model) {
    for (const ModelRule& rule : Rules)
        if (rule.Model && model == rule.Model)
            return rule;
    return Rules.back();
}

bool OneBlockPerChannelRule(const ModelRule& rule) { return rule.Build == RegisterByRegister || rule.Build == TesselBle; }

}  // namespace

int WordsOf(WordFormat format) {
    switch (format) {
    case WordFormat::Int16:
    case WordFormat::UInt16:
        return 1;
    default:
        return 2;
    }
}

float DecodeWords(const int16_t* words, WordFormat format) {
    switch (format) {
    case WordFormat::Int16:
        return static_cast<float>(words[0]);
    case WordFormat::UInt16:
        return static_cast<float>(Word(words, 0));
    case WordFormat::Int32LowFirst:
        return static_cast<float>(static_cast<int32_t>(LowFirst(words)));
    case WordFormat::UInt32LowFirst:
        return static_cast<float>(LowFirst(words));
    case WordFormat::UInt32HighFirst:
        return static_cast<float>(HighFirst(words));
    }
    return 0.0f;
}

bool IsReadableBlock(const RegisterBlock& block) {
    return block.Count >= 1 && block.Count <= MaxBlockWords && block.Start >= 0 && block.Start <= 0xFFFF &&
           block.Count <= 0x10000 - block.Start;
}

ReadPlan BuildReadPlan(const ModelInfo& info, ReadLink link) {
    const ModelRule& rule = RuleOf(info.Model);
    ReadPlan plan = rule.Build(info);
    if (link == ReadLink::Serial) {
        plan.OnFailure = OneBlockPerChannelRule(rule) ? FailureRule::FromFailedBlockOn : FailureRule::WholeRead;
        plan.Result = ResultRule::AnyBlock;
    } else {
        plan.OnFailure = FailureRule::FailedBlockOnly;
        plan.Result = info.Model == DataLogger ? ResultRule::AllBlocks : ResultRule::LastBlock;
        plan.PauseBeforeRequests = rule.PauseOverTcp;
    }
    return plan;
}
