#pragma once

// How the live readers read and decode each instrument model: the register blocks to ask for, and
// for every channel the words (and their width, signedness and word order) its value comes from.
// The rules are keyed by the exact model name; a model without a rule of its own is read register
// by register. The links differ in what a failed block does and in the pauses of Modbus TCP.
// Pure: no link and no plug-in is touched here.

#include <cstdint>
#include <string>
#include <vector>

enum class ReadLink { Serial, Tcp };

// What a reader learns about a model from its plug-in, asked anew on every pass.
struct ModelInfo {
    std::string Model;
    int FirstRegister = 0;
    int ChannelSlots = 0;      // the plug-in's channel count (the length of most value blocks)
    std::vector<int> Offsets;  // register offset of each channel to decode, in channel order
};

enum class WordFormat {
    Int16,
    UInt16,
    Int32LowFirst,    // word o the low half, word o+1 the high half
    UInt32LowFirst,
    UInt32HighFirst,  // word o the high half, word o+1 the low half
};

int WordsOf(WordFormat format);

// The value of the words starting at `words`, as a 32-bit float.
float DecodeWords(const int16_t* words, WordFormat format);

struct RegisterBlock {
    int Start = 0;
    int Count = 0;
};

// Can be asked for at all: 1 to 32767 registers, all of them in 0..65535.
bool IsReadableBlock(const RegisterBlock& block);

struct ChannelSource {
    enum Kind {
        Unchanged,  // the rule does not decode this channel: it keeps its value, gets the new time
        Missing,    // the rule has no register for it (or its register lies outside the block)
        Decoded,    // from words of one block
    };
    Kind Source = Unchanged;
    int Block = 0;
    int Word = 0;
    WordFormat Format = WordFormat::Int16;
};

enum class FailureRule {
    // Any failed block ends the read and marks every channel missing, times untouched; the values
    // are held back until every block has arrived.
    WholeRead,
    // One block per channel, in channel order: the first failed block ends the read; its channel
    // and every later one are marked missing (times untouched), the earlier ones keep their values.
    FromFailedBlockOn,
    // Every block is tried; the channels of a failed block are marked missing, every channel gets
    // the new time.
    FailedBlockOnly,
};

enum class ResultRule {
    AnyBlock,   // the read fails when any block failed
    LastBlock,  // ... when the last block failed
    AllBlocks,  // ... only when every block failed
};

struct ReadPlan {
    std::vector<RegisterBlock> Blocks;
    std::vector<ChannelSource> Channels;  // one per channel of ModelInfo::Offsets
    FailureRule OnFailure = FailureRule::WholeRead;
    ResultRule Result = ResultRule::AnyBlock;
    bool PauseBeforeRequests = false;  // Modbus TCP: wait before each request
};

// The model's plan on the given link.
ReadPlan BuildReadPlan(const ModelInfo& info, ReadLink link);
