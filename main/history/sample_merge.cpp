/*
 * Merges sorted sample lists one key at a time. Each step finds the least (millisecond, extra) key
 * among the lists' next samples. It then gives each list's first sample at that key and moves past
 * all of that list's samples with the same key.
 */
#include "main/history/sample_merge.h"

#include "main/history/stringutils.h"

#include <optional>
#include <utility>

SampleMerge::SampleMerge(std::vector<const List*> lists) : lists_(std::move(lists)), next_(lists_.size(), 0) {}

SampleMerge::Key SampleMerge::KeyOf(const VsSampleRecord& record) {
    return {WholeMilliseconds(record.time), record.extraCount};
}

bool SampleMerge::Before(const Key& a, const Key& b) {
    return a.ms < b.ms || (a.ms == b.ms && a.extra < b.extra);
}

bool SampleMerge::Next(std::vector<const VsSampleRecord*>& samples) {
    std::optional<Key> least;
    for (size_t i = 0; i < lists_.size(); ++i)
        if (next_[i] < lists_[i]->size()) {
            const Key key = KeyOf(*(*lists_[i])[next_[i]]);
            if (!least || Before(key, *least))
                least = key;
        }
    if (!least)
        return false;
    // Example: with A = (1,0),(1,0),(2,0) and B = (2,0), the first step gives A's first sample and
    // null for B, and passes two samples. The second step gives both lists' samples, so Passed
    // becomes 4.
    samples.assign(lists_.size(), nullptr);
    for (size_t i = 0; i < lists_.size(); ++i) {
        const List& list = *lists_[i];
        const auto atKey = [&] {
            if (next_[i] >= list.size())
                return false;
            const Key key = KeyOf(*list[next_[i]]);
            return key.ms == least->ms && key.extra == least->extra;
        };
        if (!atKey())
            continue;
        samples[i] = list[next_[i]];
        for (; atKey(); ++next_[i])
            ++passed_;
    }
    return true;
}
