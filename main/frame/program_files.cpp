/*
 * Small helpers for the main program. One finds a read-only program file through the application
 * paths. One builds a UTF-8 notice for a chosen program path that cp1252 settings cannot keep. One
 * reads a whole number strictly and throws otherwise.
 */
#include "main/frame/program_files.h"

#include "platform/app_paths.h"
#include "platform/number_text.h"
#include "platform/path_text.h"
#include "platform/quoted_text.h"

#include <stdexcept>

std::string FindProgramFile(const std::string& fileName) {
    // A file found nowhere becomes an empty string, so callers test for emptiness rather than for
    // an optional.
    return AppPaths::FindReadableFile(AppProgram::Plotmira, fileName).value_or(std::string());
}

std::optional<std::string> UnrememberedProgramText(const std::string& path) {
    if (PathText::FitsCp1252(path))
        return std::nullopt;
    return "O configurador \"" + path +
           "\" é usado enquanto o programa estiver aberto, mas não será lembrado: as configurações não "
           "podem guardar o seu nome.";
}

int WholeNumber(const std::string& text) {
    if (const auto number = NumberText::ParseDelphiInteger(text))
        return *number;
    throw std::invalid_argument(QuotedText::NotInteger(text));
}
