/*
 * Keeps one process-wide cache of loaded plug-in libraries and their folder, guarded by one mutex.
 * Unless SetPluginFolder set the folder earlier, it defaults on first use to plugins beside the
 * executable. LoadPlugin builds the path from that folder and a bare model name and loads each
 * path at most once; its pointers stay valid because entries are never removed.
 */
#include "main/device/plugin_loader.h"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

namespace {

struct PluginCache {
    std::mutex Mutex;
    std::string Folder;
    bool FolderSet = false;
    std::map<std::string, std::unique_ptr<Library>> Loaded;  // by full path; never unloaded
};

// Intentionally never destroyed: plug-ins stay loaded until the process ends, also while other
// threads still call into them during shutdown.
PluginCache& Cache() {
    static PluginCache* cache = new PluginCache;
    return *cache;
}

std::string FolderBesideExecutable() {
    std::error_code error;
    // On Linux this link names the running executable; on failure the folder stays empty and every
    // load is refused.
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    return (executable.parent_path() / "plugins").string();
}

std::string FolderLocked(PluginCache& cache) {
    if (!cache.FolderSet) {
        cache.Folder = FolderBesideExecutable();
        cache.FolderSet = true;
    }
    return cache.Folder;
}

}  // namespace

void SetPluginFolder(const std::string& folder) {
    PluginCache& cache = Cache();
    std::lock_guard lock(cache.Mutex);
    cache.Folder = folder;
    cache.FolderSet = true;
}

std::string PluginFolder() {
    PluginCache& cache = Cache();
    std::lock_guard lock(cache.Mutex);
    return FolderLocked(cache);
}

bool IsBareModelName(std::string_view model) {
    return !model.empty() && model.front() != '.' &&
           model.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

const Library* LoadPlugin(const std::string& model) {
    if (!IsBareModelName(model))
        return nullptr;
    PluginCache& cache = Cache();
    std::lock_guard lock(cache.Mutex);
    const std::string folder = FolderLocked(cache);
    // Only an absolute folder is used, so the library path never depends on the working directory.
    if (folder.empty() || folder.front() != '/')
        return nullptr;
    const std::string path = folder + "/" + model + std::string(PluginSuffix);
    if (auto found = cache.Loaded.find(path); found != cache.Loaded.end())
        return found->second.get();
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return nullptr;
    auto library = std::make_unique<Library>(path);
    // A failed load is not cached, so the next call tries the file again.
    if (!library->IsLoaded())
        return nullptr;
    return cache.Loaded.emplace(path, std::move(library)).first->second.get();
}
