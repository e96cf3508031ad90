#include "main/history/file_format.h"

#include "main/history/hst_layout.h"

#include <fstream>

HistoryGeneration GenerationOfHeader(std::string_view firstBytes) {
    const std::string_view mark = firstBytes.substr(0, hst::CurrentMark.size());
    if (mark == hst::CurrentMark)
        return GenerationCurrent;
    if (mark == hst::V181Mark)
        return GenerationV181;
    return GenerationOldest;
}

std::optional<HistoryGeneration> GenerationOfFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    char bytes[GenerationProbeSize];
    file.read(bytes, sizeof bytes);
    if (file.bad())
        return std::nullopt;
    return GenerationOfHeader(std::string_view(bytes, static_cast<size_t>(file.gcount())));
}
