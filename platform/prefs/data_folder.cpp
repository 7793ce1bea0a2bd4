/*
 * Picks folders from values passed in, so the choice itself touches neither environment nor disk;
 * DataFolder alone reads the environment and creates the folder it was given.
 */
#include "platform/prefs/data_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace eng {

DataFolderResult ChooseDataFolder(std::string_view overrideDir, const char* xdgDataHome, const char* home) {
    namespace fs = std::filesystem;
    if (!overrideDir.empty()) return {std::string(overrideDir), {}};
    // An empty path is not absolute, so this one test drops empty and relative values alike: with
    // "data" the choice falls through to $HOME.
    if (xdgDataHome && fs::path(xdgDataHome).is_absolute()) return {(fs::path(xdgDataHome) / "tankbattle").string(), {}};
    if (home && *home) return {(fs::path(home) / ".local" / "share" / "tankbattle").string(), {}};
    return {{}, "no data folder: neither --data-dir, $XDG_DATA_HOME nor $HOME is set"};
}

std::string ChooseCacheFolder(std::string_view overrideDir, const char* xdgCacheHome, const char* home) {
    namespace fs = std::filesystem;
    if (!overrideDir.empty()) return (fs::path(overrideDir) / "cache").string();
    if (xdgCacheHome && fs::path(xdgCacheHome).is_absolute()) return (fs::path(xdgCacheHome) / "tankbattle").string();
    if (home && *home) return (fs::path(home) / ".cache" / "tankbattle").string();
    return {};
}

DataFolderResult DataFolder(std::string_view overrideDir) {
    DataFolderResult result = ChooseDataFolder(overrideDir, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (!result.ok()) return result;
    std::error_code ec;
    // The return value is also false for a folder that exists already, so it is ignored; ec and
    // is_directory decide instead.
    std::filesystem::create_directories(result.path, ec);
    if (ec || !std::filesystem::is_directory(result.path, ec))
        return {{}, "cannot create data folder " + result.path + ": " + (ec ? ec.message() : "not a folder")};
    return result;
}

}  // namespace eng
