/*
 * Finds a sample row from its time text by binary search over the pair (whole milliseconds, extra
 * count).
 */
#include "main/history/stringgridcontrol.h"

#include "main/history/stringutils.h"

int FindSampleByTimeText(const std::vector<const VsSampleRecord*>& records, const std::string& text) {
    const auto wanted = ParseSampleTimeText(text);
    if (!wanted)
        return -1;
    const int64_t wantedMs = WholeMilliseconds(wanted->time);
    int low = 0;
    int high = static_cast<int>(records.size()) - 1;
    while (low <= high) {
        const int mid = (low + high) / 2;
        const int64_t midMs = WholeMilliseconds(records[static_cast<size_t>(mid)]->time);
        const int16_t midExtra = records[static_cast<size_t>(mid)]->extraCount;
        // Comparing whole milliseconds rather than raw TDateTime keeps two times that print alike
        // from comparing unequal because of rounding in their last bits.
        if (midMs < wantedMs || (midMs == wantedMs && midExtra < wanted->extraCount))
            low = mid + 1;
        else if (midMs > wantedMs || midExtra > wanted->extraCount)
            high = mid - 1;
        else
            return mid;
    }
    return -1;
}
