/*
 * Tells the generation of a .hst file from its opening bytes: the current mark first, then the
 * 1.81 mark, and anything else is the oldest generation.
 */
#include "main/history/file_format.h"

#include "main/history/hst_file.h"
#include "main/history/hst_layout.h"

#include <algorithm>

HistoryGeneration GenerationOfHeader(std::string_view firstBytes) {
    // Both marks are compared against a prefix of CurrentMark's length; a view shorter than
    // CurrentMark can never equal it.
    const std::string_view mark = firstBytes.substr(0, hst::CurrentMark.size());
    if (mark == hst::CurrentMark)
        return GenerationCurrent;
    if (mark == hst::V181Mark)
        return GenerationV181;
    return GenerationOldest;
}

std::optional<HistoryGeneration> GenerationOfFile(const std::string& path) {
    InputFile file;
    if (!file.Open(path))
        return std::nullopt;
    char bytes[GenerationProbeSize];
    // At most GenerationProbeSize bytes; a smaller file is read whole, and an empty one gives zero
    // bytes and so the oldest generation.
    const size_t wanted = static_cast<size_t>(std::min<uint64_t>(file.Size(), sizeof bytes));
    if (file.ReadAt(0, bytes, wanted) != wanted)
        return std::nullopt;  // a read that stopped short: a few bytes would tell a wrong generation
    return GenerationOfHeader(std::string_view(bytes, wanted));
}
