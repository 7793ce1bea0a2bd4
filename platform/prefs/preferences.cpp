/*
 * Keeps preferences in a map in memory and moves them to and from one file through the text format
 * functions. The constructor loads the file, setters change the map and raise unflushed_, and
 * Flush does work only while that flag is up. The helpers that touch files return an empty string
 * for success and a reason otherwise, so Flush can chain its steps and stop at the first failure.
 * A file that cannot be used is renamed away before anything new is written under its name.
 */
#include "platform/prefs/preferences.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/prefs/browser_storage.h"
#include "platform/prefs/preferences_format.h"

namespace eng {
namespace {

// Must be called right after the failing call, since a later system call may overwrite errno.
std::string ErrnoText() { return std::strerror(errno); }

// A bare file name has no parent path, so "preferences.txt" gives "." and SyncFolder still has a
// folder to open.
std::string FolderOf(const std::string& filePath) {
    std::string folder = std::filesystem::path(filePath).parent_path().string();
    return folder.empty() ? "." : folder;
}

// lstat does not follow links, so a dangling symbolic link also counts as a taken name and the
// set-aside rename cannot replace it.
bool PathExists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// "<file>.damaged-20240131-235959", with "-2", "-3", ... when that name is taken.
std::string UnusedSetAsideName(const std::string& filePath) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string base = filePath + ".damaged-" + stamp;
    std::string name = base;
    // With the plain name and "-2" both taken, the loop stops at "-3".
    for (int n = 2; PathExists(name); ++n) name = base + "-" + std::to_string(n);
    return name;
}

// Reads a whole regular file. Returns "" on success, else what went wrong.
std::string ReadWholeFile(int fd, std::string& text) {
    struct stat st;
    if (::fstat(fd, &st) != 0) return ErrnoText();
    // Opening a folder read-only succeeds on POSIX systems, so the type is checked here before any
    // read.
    if (!S_ISREG(st.st_mode)) return "not a regular file";
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) return "";
        if (n < 0) {
            // A signal interrupted the read before any data arrived; the same read is tried again.
            if (errno == EINTR) continue;
            return ErrnoText();
        }
        text.append(buffer, static_cast<size_t>(n));
    }
}

// Creates or truncates `path`, writes `text` and syncs it to the disk.
// Returns "" on success, else which step failed and why.
std::string WriteFileSynced(const std::string& path, std::string_view text) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fmt::format("cannot create {}: {}", path, ErrnoText());
    std::string failure;
    // write may accept fewer bytes than asked. If 4 of 10 are taken, the view shrinks to the last
    // 6 and the loop goes round again; an empty text skips it.
    while (!text.empty() && failure.empty()) {
        ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
            failure = fmt::format("writing {} failed: {}", path, ErrnoText());
        else
            text.remove_prefix(static_cast<size_t>(n));
    }
    if (failure.empty() && ::fsync(fd) != 0) failure = fmt::format("syncing {} failed: {}", path, ErrnoText());
    // The descriptor is closed even after a failed write or sync, but the earlier failure is the
    // one reported.
    if (::close(fd) != 0 && failure.empty()) failure = fmt::format("closing {} failed: {}", path, ErrnoText());
    return failure;
}

// Makes a rename inside `folder` durable.
std::string SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return fmt::format("cannot open folder {}: {}", folder, ErrnoText());
    std::string failure;
    if (::fsync(fd) != 0) failure = fmt::format("syncing folder {} failed: {}", folder, ErrnoText());
    ::close(fd);
    return failure;
}

}  // namespace

PreferencesStore::PreferencesStore(std::string filePath, Logger& log) : filePath_(std::move(filePath)), log_(log) {
    Load();
}

PreferencesStore::~PreferencesStore() {
    if (unflushed_) Flush();
}

int32_t PreferencesStore::GetInt(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return 0;
    // get_if gives null when the key holds the other type, which ends in the same default as a
    // missing key.
    const int32_t* number = std::get_if<int32_t>(&it->second);
    return number ? *number : 0;
}

std::string PreferencesStore::GetString(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return {};
    const std::string* text = std::get_if<std::string>(&it->second);
    return text ? *text : std::string();
}

void PreferencesStore::SetInt(std::string_view key, int32_t value) {
    // The map's transparent comparison looks up the string_view directly; a std::string key is
    // built only for a new entry.
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), value);
    else
        it->second = value;
    // Raised even when the new value equals the old one, so the next Flush rewrites the file.
    unflushed_ = true;
}

void PreferencesStore::SetString(std::string_view key, std::string_view value) {
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), std::string(value));
    else
        it->second = std::string(value);
    unflushed_ = true;
}

bool PreferencesStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PreferencesStore::DeleteAll() {
    values_.clear();
    unflushed_ = true;
}

std::vector<std::string> PreferencesStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& entry : values_) keys.push_back(entry.first);
    return keys;
}

// The order is what protects the old file: the temporary file is complete and synced before the
// rename, and the folder is synced after it. unflushed_ drops only when every step has succeeded,
// so a failed save is tried again by the next call.
bool PreferencesStore::Flush() {
    if (!unflushed_) return true;
    // Being beside the target keeps both names in one folder, as an atomic rename needs.
    const std::string tempPath = filePath_ + ".tmp";
    std::string failure = WriteFileSynced(tempPath, FormatPreferences(values_));
    if (failure.empty() && ::rename(tempPath.c_str(), filePath_.c_str()) != 0)
        failure = fmt::format("renaming {} over it failed: {}", tempPath, ErrnoText());
    if (!failure.empty()) {
        ::unlink(tempPath.c_str());  // the old file stays as it was
    } else {
        failure = SyncFolder(FolderOf(filePath_));
    }
    if (!failure.empty()) {
        // said once while the store keeps failing (every scene change and the exit try again)
        if (!saveFailing_) log_.Error("Could not save preferences to {}: {}", filePath_, failure);
        saveFailing_ = true;
        return false;
    }
    unflushed_ = false;
    saveFailing_ = false;
    PersistDataFolder();
    return true;
}

void PreferencesStore::Load() {
    int fd = ::open(filePath_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A missing file is the normal first start and stays silent; any other reason, such as
        // denied permission, sets the file aside.
        if (errno != ENOENT) SetAside(fmt::format("cannot be read ({})", ErrnoText()));
        return;
    }
    std::string text;
    std::string readFailure = ReadWholeFile(fd, text);
    ::close(fd);
    if (!readFailure.empty()) {
        SetAside(fmt::format("cannot be read ({})", readFailure));
        return;
    }
    std::string parseError;
    // On failure values_ may still hold the good entries, which SetAside counts in its warning.
    if (!ParsePreferences(text, values_, parseError)) {
        SetAside(fmt::format("is damaged ({})", parseError));
        // the entries kept go back on disk at once, so they do not hang on this run ending well
        unflushed_ = !values_.empty();
        // Has to follow SetAside, since the rename inside Flush would otherwise replace the
        // damaged original. With no entries kept, the flag is down and no new file is written.
        Flush();
    }
}

// Reads values_.size() for the log line, so it runs after parsing; when the file could not be
// read, the map is still empty and the count is 0.
void PreferencesStore::SetAside(const std::string& problem) {
    std::string target = UnusedSetAsideName(filePath_);
    if (::rename(filePath_.c_str(), target.c_str()) == 0) {
        log_.Warn("Preferences file {} {}; moved it to {} and kept the {} entries that could be read", filePath_,
                  problem, target, values_.size());
        PersistDataFolder();
    } else
        log_.Warn("Preferences file {} {}; could not move it aside ({}) and kept the {} entries that could be read",
                  filePath_, problem, ErrnoText(), values_.size());
}

}  // namespace eng
