#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Generation codes of .hst files; the main window opens a file in the chart window of its code.
enum HistoryGeneration : int {
    GenerationV181 = 0,     // "Versão - 1.81", with its "Versão - 1.60" variant
    GenerationOldest = 1,   // no version text: the file begins with the device name
    GenerationCurrent = 2,  // "Versão : 1.99"
};

// How many bytes of a file's start the generation test looks at.
constexpr size_t GenerationProbeSize = 94;

// The generation told by a file's first bytes (fewer than nine bytes: the oldest generation).
HistoryGeneration GenerationOfHeader(std::string_view firstBytes);
// The generation of the file at `path`; nothing when it cannot be opened (also when it is not a
// regular file) or gives fewer of its first bytes than it holds.
std::optional<HistoryGeneration> GenerationOfFile(const std::string& path);
