// The preferences store: the game's only persistent data.
//
// A map from text keys to 32-bit integers or texts, answered from memory and kept
// in one file. Flush() writes the file atomically: a temporary file in the same
// folder is written and synced, renamed over the old file, and the folder is
// synced, so a crash at any moment leaves either the old or the new content.
// Writes between two flushes live only in memory; the destructor flushes them.
//
// Opening never fails. A missing file gives an empty store. A damaged or
// unreadable file is moved aside to "<file>.damaged-<time>" (an earlier set-aside
// file is never replaced) and one warning line names the file, the reason and the
// new name. The store keeps every entry of a damaged file that still reads (see
// ParsePreferences), and starts empty when the file could not be read at all.
//
// File format (UTF-8 text, one key a line, sorted by key):
//   tankbattle-preferences 1
//   int "Coins" 1200
//   text "PlayerName" "Anna \"Tiger\"\n"
// Keys and texts are quoted; inside quotes \\ \" \n \r \t and \xHH (for other
// control bytes) are escaped, every other byte is written as it is.
//
// Dependencies: platform/core/log.h; POSIX file calls.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/log.h"

namespace eng {

/// File name of the store inside the data folder (see data_folder.h).
inline constexpr std::string_view kPreferencesFileName = "preferences.txt";

/// What the store holds: each key maps to an integer or a text.
using PreferenceValue = std::variant<int32_t, std::string>;
using PreferenceValues = std::map<std::string, PreferenceValue, std::less<>>;

class PreferencesStore {
public:
    /// Loads the store from `filePath` (see above for missing or damaged files).
    PreferencesStore(std::string filePath, Logger& log);
    /// Flushes writes that have not been flushed yet.
    ~PreferencesStore();
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    /// The integer under `key`; 0 when the key is absent or holds text.
    int32_t GetInt(std::string_view key) const;
    /// The text under `key`; "" when the key is absent or holds an integer.
    std::string GetString(std::string_view key) const;
    /// Stores an integer; a key that held text now holds the integer.
    void SetInt(std::string_view key, int32_t value);
    /// Stores a text; a key that held an integer now holds the text.
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    /// Erases every key (in memory; the next Flush writes the empty store).
    void DeleteAll();
    /// All keys, sorted.
    std::vector<std::string> Keys() const;

    /// Writes the store to its file atomically when something changed since the
    /// last successful flush. Returns false when the file could not be written; the
    /// old file is then left as it was and the writes stay pending. The first failure
    /// logs why; further failures are quiet until a flush succeeds again.
    bool Flush();
    /// The last flush failed: progress is not being saved.
    bool saveFailing() const { return saveFailing_; }

    const std::string& FilePath() const { return filePath_; }

private:
    void Load();
    void SetAside(const std::string& reason);

    std::string filePath_;
    Logger& log_;
    PreferenceValues values_;
    bool unflushed_ = false;
    bool saveFailing_ = false;
};

}  // namespace eng
