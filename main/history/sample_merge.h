#pragma once

#include "main/history/vireonsulm_abi.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Walks the sample lists of several channels together, each list in ascending order of (time to
// the millisecond, extra count): one step per distinct such key among all of them, in ascending
// order, giving each list's sample at that key. A key given twice in one list yields its first
// sample; the others are passed over.
class SampleMerge {
public:
    using List = std::vector<const VsSampleRecord*>;

    explicit SampleMerge(std::vector<const List*> lists);

    // The next key's samples, one per list in the order given (null where a list has none at that
    // key); false once every list is passed.
    bool Next(std::vector<const VsSampleRecord*>& samples);
    // The samples passed so far, those given twice included.
    size_t Passed() const { return passed_; }

private:
    struct Key {
        int64_t ms;
        int16_t extra;
    };
    static Key KeyOf(const VsSampleRecord& record);
    static bool Before(const Key& a, const Key& b);

    std::vector<const List*> lists_;
    std::vector<size_t> next_;  // per list, its first sample not yet passed
    size_t passed_ = 0;
};
