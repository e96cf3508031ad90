/*
 * Each of the three chart window classes of stored recordings gets its fixed design from a
 * function-local static built on the first call. It lives for the whole program, so callers may
 * keep the returned reference. The two newer generations share one colour table and window size,
 * while the oldest has its own.
 */
#include "main/views/forms/file_window_policies.h"

namespace {
// Windows colour values (0x00BBGGRR) of the named colours of the designs.
constexpr std::uint32_t Blue = 0xFF0000, Lime = 0x00FF00, Yellow = 0x00FFFF, Aqua = 0xFFFF00, Navy = 0x800000,
                        Fuchsia = 0xFF00FF, Gray = 0x808080, Purple = 0x800080, Olive = 0x008080, Silver = 0xC0C0C0,
                        Teal = 0x808000, Black = 0x000000;

constexpr std::array<std::uint32_t, 20> kNewerColours = {
    4227327, Blue, Lime, Yellow, Aqua, Navy, Fuchsia, 4210816, 12615680, 12615680,
    Gray, 4210816, Black, 8421631, Purple, Olive, 8421631, Gray, 12615680, 12615680};

// The last four entries only fill the array past the oldest generation's 16 series.
constexpr std::array<std::uint32_t, 20> kOldestColours = {
    33023, Blue, Lime, Yellow, Aqua, Silver, Fuchsia, Teal, 4227072, 4210816,
    Gray, 4210816, Black, 16744448, 16711808, Olive, 0, 0, 0, 0};
}  // namespace

const FileWindowPolicy& CurrentFileWindowPolicy() {
    static const FileWindowPolicy policy{ChildKind::File, "FormFile", 11, GenerationCurrent, 20, 10, kNewerColours,
                                         QSize(841, 579), false};
    return policy;
}

// Differs from the current policy only in kind, name prefix and generation.
const FileWindowPolicy& V181FileWindowPolicy() {
    static const FileWindowPolicy policy{ChildKind::FileOLD2, "FormFileOLD2", 11, GenerationV181, 20, 10,
                                         kNewerColours, QSize(841, 579), false};
    return policy;
}

const FileWindowPolicy& OldestFileWindowPolicy() {
    static const FileWindowPolicy policy{ChildKind::FileOld, "FormFileOld", 10, GenerationOldest, 16, 8,
                                         kOldestColours, QSize(924, 569), true};
    return policy;
}
