// Where the game keeps the user's data (preferences, game-service records).
//
// The folder is, in this order of preference: the override directory given on
// the command line (--data-dir), $XDG_DATA_HOME/tankbattle, or
// $HOME/.local/share/tankbattle. A relative or empty $XDG_DATA_HOME is ignored,
// as the XDG base-directory rules ask.
#pragma once

#include <string>
#include <string_view>

namespace eng {

struct DataFolderResult {
    std::string path;   ///< the folder; empty on failure
    std::string error;  ///< what went wrong; empty on success
    bool ok() const { return error.empty(); }
};

/// Picks the folder from the override and the two environment values (either may be
/// null) without touching the disk. Fails only when no folder can be named.
DataFolderResult ChooseDataFolder(std::string_view overrideDir, const char* xdgDataHome, const char* home);

/// Picks the folder from the override and the process environment and creates it
/// (with its parents) when missing.
DataFolderResult DataFolder(std::string_view overrideDir = {});

/// Where the game keeps what it can make again (compiled shader programs), without touching the
/// disk: `cache` inside the override directory, so that a run on a folder of its own leaves
/// nothing elsewhere; else $XDG_CACHE_HOME/tankbattle or $HOME/.cache/tankbattle. Empty when
/// none can be named.
std::string ChooseCacheFolder(std::string_view overrideDir, const char* xdgCacheHome, const char* home);

}  // namespace eng
