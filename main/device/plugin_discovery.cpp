/*
 * Lists the plug-in folder and keeps each file that ends in the plug-in suffix, leaves a bare
 * model name once the suffix is stripped, and whose plug-in answers the marker with a nonzero
 * byte. A directory error ends the scan quietly with the names found so far, which are then
 * sorted.
 */
#include "main/device/plugin_discovery.h"

#include "main/device/plugin_loader.h"

#include <algorithm>
#include <filesystem>

namespace {

// The marker's low byte is what counts, whatever the rest of the register holds.
using MarkerFn = unsigned char (*)();

bool IsPlotmiraPlugin(const std::string& model) {
    const Library* plugin = LoadPlugin(model);
    auto marker = plugin ? plugin->Function<MarkerFn>("DV_IsPlotmiraDLL") : nullptr;
    return marker && marker() != 0;
}

}  // namespace

std::vector<std::string> DiscoverModels() {
    std::vector<std::string> models;
    std::error_code error;
    std::filesystem::directory_iterator entry(PluginFolder(), error);
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        const std::string file = entry->path().filename().string();
        // A file named only the suffix would give an empty model, so it is skipped.
        if (file.size() <= PluginSuffix.size() || !file.ends_with(PluginSuffix))
            continue;
        const std::string model = file.substr(0, file.size() - PluginSuffix.size());
        if (IsBareModelName(model) && IsPlotmiraPlugin(model))
            models.push_back(model);
    }
    std::sort(models.begin(), models.end());
    return models;
}
